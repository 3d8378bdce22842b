// tn_ResetToDefault: every family of the camera's configuration goes back to what the scenario
// gave it, while the handle, the image memories, the sequence, the events and the stored parameter
// set stay; while live, the changes a live camera must not make are counted or refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

// Defaults of the scenario's own, so that a reset to built-in values would show.
const char kScenarioDefaults[] =
    "default_gains = 5,10,15,20\npixel_clock = 30\nframe_rate = 12.5\nexposure = 7\nblack_level_offset = 3";

// Calls the entry point directly and returns its raw status, which is -1 for a reset refused while
// live.
int ResetToDefault(CTarn& camera) { return CallEntry<PFN_tn_ResetToDefault>("tn_ResetToDefault", camera.Handle()); }

// Pairs a change with a reader that turns the same settings into text, so that one test body can
// compare families of different types.
struct FamilyCase {
  const char* name;
  int (*change)(CTarn& camera);  // a status
  // Many readers ignore the camera and use StateOf(1); the parameter is there for settings read
  // through a getter, such as hardware gamma or zoom.
  std::string (*read)(CTarn& camera);
};

void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

// Value is deduced from the getter's pointer parameter, so one template serves getters of
// different types.
template <class Value>
std::string Read(int (CTarn::*get)(Value*) const, CTarn& camera) {
  Value value = {};
  // A getter that fails throughout gives "unread" before and after the change, and ResetFamily's
  // check that the two differ then fails. A broken getter cannot pass unnoticed.
  return (camera.*get)(&value) == 0 ? Str(value) : "unread";
}

// Used one family at a time by ResetFamily and in a row by the whole-state test, so a change must
// work both alone and after the ones before it. Each must also move away from kScenarioDefaults,
// as pixel clock 50 does from 30 and exposure 30 from 7. The measurement areas fit the 640x480
// image AOI set just before them: 16 + 320 = 336 and 64 + 256 = 320 in width.
const FamilyCase kFamilies[] = {
    {"ColorMode", [](CTarn& c) { return c.SetColorMode(1); }, [](CTarn&) { return Str(StateOf(1).colorMode); }},
    {"ImageAoi", [](CTarn& c) { return c.SetImageAOI(16, 8, 640, 480); },
     [](CTarn&) { return Str(StateOf(1).imageAoi); }},
    {"MeasurementAreas",
     [](CTarn& c) { return c.SetAutoBrightnessAoi(16, 8, 320, 240) != 0 ? -1 : c.SetAutoWbAoi(64, 32, 256, 128); },
     [](CTarn&) { return Str(StateOf(1).autoBrightnessAoi) + " " + Str(StateOf(1).autoWbAoi); }},
    {"PixelClock", [](CTarn& c) { return c.SetPixelClock(50); }, [](CTarn&) { return Str(StateOf(1).pixelClock); }},
    {"FrameRate", [](CTarn& c) { return SetFrameRate(c, 20.0); }, [](CTarn&) { return Str(StateOf(1).frameRate); }},
    {"Exposure", [](CTarn& c) { return SetExposure(c, 30.0); }, [](CTarn&) { return Str(StateOf(1).exposureMs); }},
    {"Gains", [](CTarn& c) { return c.SetGains(50, 60, 70, 80); },
     [](CTarn&) {
       // Takes one snapshot so that the four gains come from the same moment; after the change
       // they read "50,60,70,80".
       const SimCameraState s = StateOf(1);
       return Str(s.masterGain, s.redGain) + "," + Str(s.greenGain, s.blueGain);
     }},
    {"BlackLevel", [](CTarn& c) { return c.SetBlackLevel(0, 40); },
     [](CTarn&) { return Str(StateOf(1).blackLevelMode, StateOf(1).blackLevelOffset); }},
    {"Gamma", [](CTarn& c) { return c.SetGamma(220); }, [](CTarn&) { return Str(StateOf(1).gamma); }},
    {"HardwareGamma", [](CTarn& c) { return c.SetHardwareGamma(1); },
     [](CTarn& c) { return Str(c.GetHardwareGamma()); }},
    {"EdgeEnhancement", [](CTarn& c) { return c.SetEdgeEnhancement(5); },
     [](CTarn& c) { return Str(c.GetEdgeEnhancement()); }},
    {"Mirrors", [](CTarn& c) { return c.SetRopEffect(8, 1) != 0 ? -1 : c.SetRopEffect(64, 1); },
     [](CTarn&) { return Str(StateOf(1).ropEffects); }},
    {"TriggerMode", [](CTarn& c) { return c.SetExternalTrigger(0x1008); },
     [](CTarn&) { return Str(StateOf(1).triggerMode); }},
    {"Automatics", [](CTarn& c) { return c.SetAutoGainEnabled(true) != 0 ? -1 : c.SetAutoShutterEnabled(true); },
     [](CTarn&) { return Str(StateOf(1).autoGain, StateOf(1).autoShutter); }},
    {"Zoom", [](CTarn& c) { return c.SetZoomFactor(2.5); }, [](CTarn& c) { return Read(&CTarn::GetZoomFactor, c); }},
    {"Sharpness", [](CTarn& c) { return c.SetSharpness(7); }, [](CTarn& c) { return Read(&CTarn::GetSharpness, c); }},
    {"ManualFocus", [](CTarn& c) { return c.SetManualFocus(800); },
     [](CTarn& c) { return Read(&CTarn::GetManualFocus, c); }},
    // Last, so that all the changes in a row keep the measurement areas inside the image AOI.
    {"Resampling", [](CTarn& c) { return c.SetSubsampling(0x3) != 0 ? -1 : c.SetBinning(0x3); },
     [](CTarn&) { return Str(StateOf(1).subsampling, StateOf(1).binning) + " " + Str(StateOf(1).imageAoi); }},
};

class ResetFamily : public SimulatorTest, public ::testing::WithParamInterface<FamilyCase> {};

// Reads the default from the camera, changes the family, resets, and expects the first reading
// again. No default is written into the table, so new families need just a change and a reader.
TEST_P(ResetFamily, GoesBackToTheScenariosDefault) {
  const FamilyCase& c = GetParam();
  Open(OneCamera(kScenarioDefaults));
  const std::string defaults = c.read(*camera);
  ASSERT_EQ(c.change(*camera), 0) << camera->GetLastErrorText();
  // Guards the test itself: if the change set the value that was already there, the comparison
  // after the reset would pass even with a reset that did nothing.
  ASSERT_NE(c.read(*camera), defaults) << "the change would show nothing";
  EXPECT_EQ(ResetToDefault(*camera), 0);
  EXPECT_EQ(c.read(*camera), defaults);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetFamily, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyCase>& info) { return info.param.name; });

// Stacks the changes of the whole table before a single reset, which catches families that affect
// each other and fields that no reader covers.
TEST_F(SimulatorTest, AResetAfterEveryChangeGivesBackTheWholeStateOfTheScenario) {
  Open(OneCamera(kScenarioDefaults));
  const SimCameraState defaults = StateOf(1);
  // Proves that the snapshot holds the scenario's values. Otherwise the final comparison could
  // succeed against built-in defaults.
  EXPECT_EQ(Str(defaults.pixelClock) + " " + Str(defaults.frameRate) + " " + Str(defaults.exposureMs), "30 12.5 7");
  // Stops at the first change that fails, since later ones may depend on it, and names the family.
  for (const FamilyCase& family : kFamilies) ASSERT_EQ(family.change(*camera), 0) << family.name;
  EXPECT_EQ(ResetToDefault(*camera), 0);
  const SimCameraState reset = StateOf(1);
  EXPECT_EQ(std::memcmp(&reset, &defaults, sizeof(defaults)), 0);
}

// Gives the camera one of each thing a reset must keep, resets it, and then checks them through
// the state, the call log and the entry points.
TEST_F(SimulatorTest, AResetKeepsTheHandleTheMemoriesTheEventsAndTheStoredSet) {
  Open();
  const HCAM handle = camera->Handle();
  Memory memories[2];
  for (Memory& memory : memories) ASSERT_EQ(camera->AllocImageMem(64, 48, 32, &memory.address, &memory.id), 0);
  // The first memory goes into the sequence and is locked, while the second becomes the active
  // one. Each count and id compared below therefore has something to lose.
  ASSERT_TRUE(camera->AddToSequence(static_cast<UINT>(memories[0].id), memories[0].address));
  ASSERT_TRUE(camera->LockSeqBuf(static_cast<UINT>(memories[0].id), memories[0].address));
  ASSERT_EQ(CallEntry<PFN_tn_SetImageMem>("tn_SetImageMem", handle, memories[1].address, memories[1].id), 0);
  // An unnamed auto-reset event, initially not signalled. The test owns the handle and closes it
  // at the end.
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ASSERT_EQ(camera->InitEvent(event, 2), 0);
  ASSERT_EQ(camera->EnableEvent(2), 0);
  // Command 3 stores the set. It comes before the colour mode change, which is there to give the
  // reset something visible to undo.
  ASSERT_EQ(CallEntry<PFN_tn_ParameterSet>("tn_ParameterSet", handle, 3u, nullptr, 0u), 0);
  ASSERT_EQ(camera->SetColorMode(1), 0);
  const SimCameraState before = StateOf(1);
  // Drops the setup calls from the log, so the check below sees what the reset alone logs: one
  // entry, with no setter calls of its own.
  simctl_ClearCallLog();

  EXPECT_EQ(ResetToDefault(*camera), 0);
  EXPECT_EQ(testing_support::CallLog(),
            std::vector<std::string>{"tn_ResetToDefault(" + Str(static_cast<int>(handle)) + ") -> 0"});
  const SimCameraState after = StateOf(1);
  EXPECT_EQ(after.colorMode, 0);
  // Compares six values as one text. The last is the literal 1 and not a value from before, so a
  // store that never took effect fails here as well.
  EXPECT_EQ(Str(after.open, after.imageMemoryCount) + "," + Str(after.sequenceCount, after.lockedMemoryCount) + "," +
                Str(after.activeMemoryId, after.storedParameterSet),
            Str(before.open, before.imageMemoryCount) + "," + Str(before.sequenceCount, before.lockedMemoryCount) +
                "," + Str(before.activeMemoryId, 1));
  INT width = 0;
  // The memory must still be known under its old address and id, and keep its own width of 64
  // whatever the reset does to the image size. The outputs not needed are passed as null.
  EXPECT_EQ(CallEntry<PFN_tn_InquireImageMem>("tn_InquireImageMem", handle, memories[0].address, memories[0].id, &width,
                                              nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(CallEntry<PFN_tn_DisableEvent>("tn_DisableEvent", handle, 2), 0) << "the event is no longer registered";
  // The camera is closed before the event handle, so that it never holds a registered event whose
  // handle is already closed.
  EXPECT_EQ(camera->ExitCamera(), 0);
  CloseHandle(event);
}

// A reset while live makes the image size change back: counted, or with live_reconfigure = refuse
// refused as the setters refuse it.
class LiveReset : public SimulatorTest, public ::testing::WithParamInterface<bool> {};

// Resets a live camera whose image size differs from the default, and compares the state before
// and after according to the setting.
TEST_P(LiveReset, CountsOrRefusesTheChangesALiveCameraMustNotMake) {
  const bool refuse = GetParam();
  OpenWithRing(refuse ? "live_reconfigure = refuse" : "live_reconfigure = count");
  // Gamma may change while live, so it shows how far the reset went: back to 100 when counted,
  // still 150 when refused.
  ASSERT_EQ(camera->SetGamma(150), 0);
  StartLive();
  const SimCameraState before = StateOf(1);
  const int status = ResetToDefault(*camera);
  const SimCameraState after = StateOf(1);
  char last[256] = "";
  // One violation is expected although the reset also returns gamma, because just the image size
  // change is forbidden here.
  EXPECT_EQ(simctl_GetProtocolViolations(1, last, sizeof(last)), 1);
  EXPECT_NE(std::string(last).find("camera 1: tn_ResetToDefault: image size 64x48 to 1280x1024 while live"),
            std::string::npos)
      << last;
  EXPECT_EQ(after.live, 1);
  if (refuse) {
    EXPECT_EQ(status, -1);
    // A refusal covers the whole reset: settings that may change while live, such as gamma, must
    // stay as they were too.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0) << "a refused reset changed the camera";
  } else {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Str(after.gamma) + " " + Str(after.imageAoi), "100 0,0,1280,1024");
  }
}

// Bool() supplies false and true, which become the test names Counted and Refused.
INSTANTIATE_TEST_SUITE_P(Cases, LiveReset, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "Refused" : "Counted");
});

}  // namespace
}  // namespace simulator_test
