// `tarncap set` and `capture --set`: the settings reach the camera (read back from the simulator
// the tool's filter worked on, in this process), capture makes them before the camera goes live,
// and every mistake and refusal has its exit code and its message.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/scoped_environment.h"
#include "tests/tarncap/tarncap_fixture.h"
#include "tools/tarncap/exit_codes.h"

namespace tarncap_test {
namespace {

using namespace tarncap;

constexpr int kMirrorLeftRight = 64;  // the camera's raster-operation effects
constexpr int kMirrorUpDown = 8;
// Works as a marker because no case expects a gain or an exposure of -1; it converts to exactly
// -1.0 for the comparison with exposureMs.
constexpr int kUnchanged = -1;
// Frames of the automatics the test runs after the tool is done: enough for an automatic gain
// to reach its target, and none for a gain set by hand to move.
constexpr int kAutomaticFrames = 100;
constexpr int kAutoTargetGain = 40;  // the simulator's default target of the automatic gain

using testing_support::CameraState;

struct StateCase {
  const char* name;
  std::vector<std::string> settings;
  int exitCode;
  int masterGain;     // kUnchanged: as before the run
  double exposureMs;  // kUnchanged: as before the run
  // There is no kUnchanged here: it is the exact state expected of the two mirror bits, so 0 means
  // both off.
  int mirrors;        // of the raster-operation effects
};

const StateCase kStateCases[] = {
    {"ByHand", {"gain=63", "exposure=-5", "flip-horizontal=1"}, kExitOk, 63, 31.25, kMirrorLeftRight},
    {"AutomaticGain", {"gain=auto", "flip-vertical=1"}, kExitOk, kAutoTargetGain, kUnchanged, kMirrorUpDown},
    {"ModeBitsOneAtATime",
     {"flip-horizontal=1", "flip-vertical=1", "flip-horizontal=0"},
     kExitOk,
     kUnchanged,
     kUnchanged,
     kMirrorUpDown},
    // Every setting is checked before the first is made.
    {"NoneAfterOneOutOfRange",
     {"gain=63", "flip-vertical=1", "focus=5000"},
     kExitOutOfRange,
     kUnchanged,
     kUnchanged,
     0},
};

// TarncapTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TarncapSetState : public TarncapTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(TarncapSetState, ReachesTheCamera) {
  const StateCase& testCase = GetParam();
  const SimCameraState before = CameraState(1);
  std::vector<std::string> arguments = {"set", "-d", "1"};
  arguments.insert(arguments.end(), testCase.settings.begin(), testCase.settings.end());
  EXPECT_EQ(RunTarncapHere(arguments), testCase.exitCode);
  // Has to come before the second reading, or gain=auto could be read on its way to 40.
  ASSERT_EQ(simctl_StepAutomatics(1, kAutomaticFrames), 0);
  const SimCameraState after = CameraState(1);
  EXPECT_EQ(after.masterGain, testCase.masterGain == kUnchanged ? before.masterGain : testCase.masterGain);
  EXPECT_NEAR(after.exposureMs, testCase.exposureMs == kUnchanged ? before.exposureMs : testCase.exposureMs, 0.001);
  // Other raster-operation effects are masked out, but both mirrors are compared, so one that was
  // set without being asked for fails the case.
  EXPECT_EQ(after.ropEffects & (kMirrorLeftRight | kMirrorUpDown), testCase.mirrors);
}

INSTANTIATE_TEST_SUITE_P(Settings, TarncapSetState, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each geometry setting works on what the one before it left: binning halves the AOI just set.
TEST_F(TarncapTest, SetMakesTheImageGeometryInOrder) {
  EXPECT_EQ(RunTarncapHere({"set", "-d", "1", "aoi=64,32,640,480", "binning=2"}), kExitOk);
  const SimCameraState state = CameraState(1);
  // Bit 0x1 alone is binning in one direction, as in the case BinningOneWayOnly; 0x3 is by 2 in
  // both.
  EXPECT_EQ(state.binning, 0x3);
  // The position is halved along with the size: 64,32 becomes 32,16 and 640x480 becomes 320x240.
  EXPECT_EQ(state.imageAoi.x, 32);
  EXPECT_EQ(state.imageAoi.y, 16);
  EXPECT_EQ(state.imageAoi.width, 320);
  EXPECT_EQ(state.imageAoi.height, 240);
}

TEST_F(TarncapTest, CaptureMakesItsSettingsBeforeTheCameraGoesLive) {
  simctl_SetCallLogEnabled(1);
  // Drops what was logged earlier, so that the calls searched below are those of this run alone.
  simctl_ClearCallLog();
  EXPECT_EQ(RunTarncapHere({"capture", "-d", "1", "-n", "3", "-q", "--discard", "--set", "gain=63", "--set",
                            "flip-horizontal=1", "--set", "exposure=-5"}),
            kExitOk);
  // Read after the capture has ended, so the settings must also have outlasted the live video.
  const SimCameraState state = CameraState(1);
  EXPECT_EQ(state.masterGain, 63);
  EXPECT_NEAR(state.exposureMs, 31.25, 0.001);
  EXPECT_NE(state.ropEffects & kMirrorLeftRight, 0);

  // The last call that set each of them comes before the first start of live video.
  const std::vector<std::string> log = testing_support::CallLog();
  // A negative index means no live video was started; the order checked below would have no
  // meaning then.
  const int live = testing_support::FindCall(log, "tn_CaptureVideo(");
  ASSERT_GE(live, 0);
  // Gain, mirror and exposure, in that order; -1 stays where no matching call is found and fails
  // the check against 0.
  int lastSetting[3] = {-1, -1, -1};
  for (int i = 0; i < static_cast<int>(log.size()); ++i) {
    // rfind with position 0 tests only the start of the entry. The value is matched too, so calls
    // that set another gain do not count, and the commas keep 63 from matching in 163 or 630. Each
    // later match overwrites the index, so a setting repeated after the start of live video fails
    // the test.
    if (log[i].rfind("tn_SetHardwareGain(", 0) == 0 && log[i].find(", 63,") != std::string::npos) lastSetting[0] = i;
    if (log[i].rfind("tn_SetRopEffect(", 0) == 0 && log[i].find(", 64, 1,") != std::string::npos) lastSetting[1] = i;
    // Has no closing comma, so further decimals such as 31.250000 also match.
    if (log[i].rfind("tn_SetExposureTime(", 0) == 0 && log[i].find(", 31.25") != std::string::npos) lastSetting[2] = i;
  }
  for (int index : lastSetting) {
    // Two checks, since the -1 of a missing call would pass the comparison with live.
    EXPECT_GE(index, 0);
    EXPECT_LT(index, live);
  }
}

struct OutcomeCase {
  const char* name;
  const char* scenario;  // keys of camera 1 in the tool's simulator; null: the default cameras
  const char* arguments;
  int exitCode;
  // Looked for anywhere in the output, so a case may give only the part that tells it from other
  // outcomes.
  const char* message;
  // Shows how far the tool got: "capturing from" must be absent where a setting is turned down
  // before the capture starts, "the camera took" where no setting may have been made.
  const char* absent;  // a text the output must not hold; null: none
};

// The exit codes separate the causes: kExitBadControlValue for text not of the setting's form
// (gain=12.5), kExitOutOfRange for a well-formed value outside the range or between its steps
// (2050 with steps of 100 from 2000), kExitControlNotOffered for what the camera lacks,
// kExitControlRefused for a call that answered with a failure. Binning by 2 takes the 1280x1024
// image to 640x512, subsampling by 4 to 320x256. Names are matched with regard to case, so Gain is
// unknown. The message for flash-duration also shows the mode and delay set before it.
const OutcomeCase kOutcomeCases[] = {
    {"Took", nullptr, "set -d 1 gain=63 flip-vertical=1", kExitOk, "gain=63: the camera took 63 (manual)", nullptr},
    {"ModeBitTook", nullptr, "set -d 1 flip-vertical=1", kExitOk, "flip-vertical=1: the camera took 1", nullptr},
    {"CaptureSays", nullptr, "capture -d 1 -n 3 --discard --set gain=63", kExitOk,
     "gain=63: the camera took 63 (manual)", nullptr},
    {"UnknownName", nullptr, "set -d 1 shine=3", kExitUnknownControl,
     "unknown property \"shine\" in \"shine=3\"; the properties are brightness, contrast, hue,", nullptr},
    {"UnknownNameInCapture", nullptr, "capture -d 1 -n 3 --discard --set Gain=3", kExitUnknownControl,
     "unknown property \"Gain\"", "capturing from"},
    {"NoValue", nullptr, "set -d 1 gain", kExitBadControlValue,
     "malformed setting \"gain\": it takes the form gain=VALUE (a whole number), gain=auto or gain=VALUE,auto",
     nullptr},
    {"WordForValue", nullptr, "set -d 1 gain=high", kExitBadControlValue, "malformed setting \"gain=high\"", nullptr},
    {"FractionForValue", nullptr, "set -d 1 gain=12.5", kExitBadControlValue, "malformed setting \"gain=12.5\"",
     nullptr},
    {"AutoForAModeBit", nullptr, "set -d 1 flip-vertical=auto", kExitBadControlValue,
     "it takes the form flip-vertical=0 or flip-vertical=1", nullptr},
    {"AboveTheRange", nullptr, "set -d 1 gain=101", kExitOutOfRange,
     "\"gain=101\" is out of range for device 1 \"Tarn Capture Device 1\": gain takes 0..100 in steps of 1",
     "the camera took"},
    {"BelowTheRange", nullptr, "set -d 1 exposure=-40", kExitOutOfRange, "\"exposure=-40\" is out of range", nullptr},
    {"OffTheSteps", nullptr, "set -d 1 white-balance=2050", kExitOutOfRange,
     "white-balance takes 2000..10000 in steps of 100", nullptr},
    {"ModeBitOfTwo", nullptr, "set -d 1 flip-horizontal=2", kExitOutOfRange, "flip-horizontal takes 0..1", nullptr},
    {"CaptureOutOfRange", nullptr, "capture -d 1 -n 3 --discard --set gain=101", kExitOutOfRange,
     "\"gain=101\" is out of range", "capturing from"},
    {"NotOffered", nullptr, "set -d 1 hue=0", kExitControlNotOffered,
     "device 1 \"Tarn Capture Device 1\" does not offer hue (IAMVideoProcAmp::GetRange answered 0x80070490", nullptr},
    {"NoGains", "gains = none", "set -d 1 gain=10", kExitControlNotOffered,
     "device 1 \"Tarn Capture Device 1\" does not offer gain", nullptr},
    {"NoFocus", "focus = none", "set -d 1 focus=auto", kExitControlNotOffered,
     "does not offer focus (IAMCameraControl::GetRange answered 0x80070490", nullptr},
    {"NoAutomatic", nullptr, "set -d 1 sharpness=auto", kExitControlNotOffered,
     "does not offer sharpness as auto; it offers it as manual", nullptr},
    // The sensor has a left-right mirror, the camera does not.
    {"Refused", "rop_effects = 8", "set -d 1 flip-horizontal=1", kExitControlRefused,
     "device 1 \"Tarn Capture Device 1\" refused \"flip-horizontal=1\": IAMVideoControl::SetMode answered 0x80004005",
     nullptr},
    // The image geometry, through the Tarn filter's own interfaces.
    {"AoiTook", nullptr, "set -d 1 aoi=64,32,640,480", kExitOk,
     "aoi=64,32,640,480: the camera took 64,32,640,480; the pin's format is RGB32 640x480 25.00 fps (32 bit)", nullptr},
    {"BinningTook", nullptr, "set -d 1 binning=2", kExitOk,
     "binning=2: the camera took 2x2 (mode 0x3); the pin's format is RGB32 640x512 25.00 fps (32 bit)", nullptr},
    {"SubsamplingTook", nullptr, "set -d 1 subsampling=4", kExitOk,
     "subsampling=4: the camera took 4x4 (mode 0xc); the pin's format is RGB32 320x256 25.00 fps (32 bit)", nullptr},
    {"NoResampling", nullptr, "set -d 1 binning=2 binning=1", kExitOk, "binning=1: the camera took 1x1 (mode 0x0)",
     nullptr},
    {"AoiOfThreeNumbers", nullptr, "set -d 1 aoi=1,2,3", kExitBadControlValue,
     "malformed setting \"aoi=1,2,3\": it takes the form aoi=X,Y,W,H (whole numbers: position and size in pixels)",
     nullptr},
    {"AoiOfFiveNumbers", nullptr, "set -d 1 aoi=1,2,3,4,5", kExitBadControlValue, "malformed setting \"aoi=1,2,3,4,5\"",
     nullptr},
    {"NoBinningFactor", nullptr, "set -d 1 binning=5", kExitBadControlValue,
     "it takes the form binning=N, N one of 1 (none), 2, 3, 4 or 6", nullptr},
    {"BinningOneWayOnly", "binning_modes = 0x1", "set -d 1 binning=2", kExitControlNotOffered,
     "device 1 \"Tarn Capture Device 1\" does not offer \"binning=2\": its camera has no binning by 2 in both "
     "directions",
     nullptr},
    {"AoiRefused", nullptr, "set -d 1 aoi=0,0,2000,2000", kExitControlRefused,
     "device 1 \"Tarn Capture Device 1\" refused \"aoi=0,0,2000,2000\": ITarnAOI::AOI_SetImageAOI answered 0x80004005",
     "the camera took"},
    {"GeometryIsNotForCapture", nullptr, "capture -d 1 -n 3 --discard --set binning=2", kExitUsage,
     "\"binning=2\" is a setting of tarncap set only; capture and snapshot take the size of -f FORMAT",
     "capturing from"},
    // The trigger and flash, through ITarnTrigger, IAMVideoControl and ITarnFlash.
    {"TriggerTook", nullptr, "set -d 1 trigger=falling", kExitOk,
     "trigger=falling: the camera took falling (mode 0x1001)", nullptr},
    {"TriggerOffTook", nullptr, "set -d 1 trigger=software trigger=off", kExitOk,
     "trigger=off: the camera took off (mode 0x0)", nullptr},
    {"NoRisingEdge", "trigger_modes = 0x1009", "set -d 1 trigger=rising", kExitControlNotOffered,
     "device 1 \"Tarn Capture Device 1\" does not offer \"trigger=rising\": its camera has no rising-edge trigger "
     "(ITarnTrigger::Trigger_IsRisingEdgeSupported answered no)",
     "the camera took"},
    {"TriggerWord", nullptr, "set -d 1 trigger=sometimes", kExitBadControlValue,
     "malformed setting \"trigger=sometimes\": it takes the form trigger=off, trigger=software, trigger=rising or "
     "trigger=falling",
     nullptr},
    {"TriggerIsNotForCapture", nullptr, "capture -d 1 -n 3 --discard --set trigger=software", kExitUsage,
     "\"trigger=software\" is a setting of tarncap set only; capture and snapshot run the camera free",
     "capturing from"},
    {"FlashTook", nullptr, "set -d 1 flash=high flash-delay=100 flash-duration=2000", kExitOk,
     "flash-duration=2000: the camera took high (strobe mode 0x2), delay 100 us, duration 2000 us", nullptr},
    {"FlashInCapture", nullptr, "capture -d 1 -n 3 --discard --set flash=high-free-run", kExitOk,
     "flash=high-free-run: the camera took high-free-run (strobe mode 0x6)", nullptr},
    {"FlashWord", nullptr, "set -d 1 flash=bright", kExitBadControlValue,
     "it takes the form flash=off, flash=low, flash=high, flash=low-free-run or flash=high-free-run", nullptr},
    {"NegativeFlashTime", nullptr, "set -d 1 flash-duration=-1", kExitBadControlValue,
     "it takes the form flash-duration=US (a whole number of microseconds)", nullptr},
    {"FlashDelayAboveTheRange", nullptr, "set -d 1 flash=high flash-delay=2000000", kExitOutOfRange,
     "\"flash-delay=2000000\" is out of range for device 1 \"Tarn Capture Device 1\": flash-delay takes "
     "0..1000000 in steps of 1 us",
     "the camera took"},
    // `trigger` chooses its mode as `set` does.
    {"NoSoftwareTrigger", "trigger_modes = 0x1033", "trigger -d 1", kExitControlNotOffered,
     "does not offer \"trigger=software\": its camera has no software trigger", "captured"},
    {"TriggerTakesNoFormat", nullptr, "trigger -d 1 -f 1", kExitUsage,
     "trigger takes only -d DEVICE, -n FRAMES and -o OUT", nullptr},
};

class TarncapSetOutcome : public TarncapTest, public ::testing::WithParamInterface<OutcomeCase> {};

// RunTarncap is used here instead of RunTarncapHere because it hands back the output as well as
// the exit code; the camera's own state is not read in this test.
TEST_P(TarncapSetOutcome, HasItsExitCodeAndMessage) {
  const OutcomeCase& testCase = GetParam();
  ToolRun run;
  if (testCase.scenario != nullptr) {
    // The key goes into the section of camera 1, ahead of the next [camera] line. With "gains =
    // none" the file holds the version, camera 1 without gains and camera 2 in mono; camera 2 is
    // written out because the scenario replaces the default cameras.
    const std::wstring scenario =
        WriteArtefact(L"set_scenario.txt", std::string("version = 4.0.0\n[camera]\ncamera_id = 1\n") +
                                               testCase.scenario + "\n[camera]\ncamera_id = 2\ncolor = mono\n");
    // The variable holds only while this object exists, so the run has to stay in the same block.
    testing_support::ScopedEnvironment variable(L"TARN_SIM_SCENARIO", scenario);
    run = RunTarncap(testCase.arguments);
  } else {
    run = RunTarncap(testCase.arguments);
  }
  EXPECT_EQ(run.exitCode, testCase.exitCode) << run.output;
  EXPECT_NE(run.output.find(testCase.message), std::string::npos) << testCase.message << "\n" << run.output;
  if (testCase.absent != nullptr) {
    EXPECT_EQ(run.output.find(testCase.absent), std::string::npos) << run.output;
  }
}

// GoogleTest takes the case's name as the test's suffix, so the names in the table must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Settings, TarncapSetOutcome, ::testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarncap_test
