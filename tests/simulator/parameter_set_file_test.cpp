// Parameter files (tn_ParameterSet 2 load, 4 save): the file a command names or the default file,
// what a missing, unreadable or malformed file answers, a save and a load that give back what was
// saved, and loading while live.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "tests/simulator/simulator_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_directory.h"

namespace simulator_test {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempDirectory;
using testing_support::Utf8;

// Parameter files are saved and loaded through tn_ParameterSet, and the outcome is judged by the
// status, the error text, the call log and state records taken before and after. A table combines
// the command with the file named, the size passed, the default file in force and the file's
// content, and one test runs all its rows. Other tests save a configuration, change every setting
// and load it back, load values that do not fit the camera's grid or limits, and load into a live
// camera. Files are written before the command that reads them, inside a temporary directory.
constexpr UINT kLoadFile = 2, kSaveFile = 4;
const wchar_t kSetFile[] = L"parameter set \u00e4.ini";  // a name the log must convert from UTF-16

// The entry point takes a plain void pointer, so the const of the name is cast away here, in two
// steps because one cast cannot change both type and constness. The size counts bytes, not
// characters, and a null name asks for the default file.
int ParameterSet(CTarn& camera, UINT command, const wchar_t* name, UINT size) {
  return CallEntry<PFN_tn_ParameterSet>("tn_ParameterSet", camera.Handle(), command,
                                        const_cast<void*>(static_cast<const void*>(name)), size);
}

// The enumerators serve as indices into the array of paths in the test below, so a new one needs
// its path at the same position there.
enum class FileName { kSetFile, kNull, kMissing, kDirectory, kInMissingDirectory };
// Likewise the index into the array of sizes. A size of zero is accepted along with a file name,
// so it does not mean an empty name.
enum class NameSize { kZero, kHoldingIt, kShortOfIt };
// In the last case the camera's key names the set file and the environment a file that does not
// exist, so the load succeeds only if the key is preferred.
enum class DefaultFile { kNone, kCameraKey, kEnvironment, kCameraKeyAndMissingEnvironment };

// The test picks its checks by whether error is null, so a row with a non-zero status must give an
// error text and a row with status 0 must not.
struct FileCase {
  const char* name;
  UINT command;
  FileName file;
  NameSize size;
  DefaultFile defaultFile;
  const char* content;  // of the set file before the command; null: there is none
  int status;
  const char* error;  // part of the text tn_GetError then reports; null for a success
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

// Opens with a comment line and ends its lines with CRLF, so every load of it covers both. The
// value differs from the camera's initial 100.
const char kGamma150[] = "# the camera's gamma\r\ngamma = 150\r\n";

// In these rows -1 answers a file that cannot be found, opened, created or parsed, and 125 a size
// or a value that is refused. Several malformed files start with a good gamma line: if lines were
// applied as they were read, gamma would be 150 by the time the bad line is met, and the check for
// an unchanged state would fail.
const FileCase kFileCases[] = {
    {"LoadNamedFile", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone, kGamma150, 0, nullptr},
    {"LoadNamedFileWithASizeThatHoldsIt", kLoadFile, FileName::kSetFile, NameSize::kHoldingIt, DefaultFile::kNone,
     kGamma150, 0, nullptr},
    {"LoadNamedFileWithASizeShortOfIt", kLoadFile, FileName::kSetFile, NameSize::kShortOfIt, DefaultFile::kNone,
     kGamma150, 125, "does not hold the file name"},
    {"LoadDefaultOfTheCameraKey", kLoadFile, FileName::kNull, NameSize::kZero, DefaultFile::kCameraKey, kGamma150, 0,
     nullptr},
    {"LoadDefaultOfTheEnvironment", kLoadFile, FileName::kNull, NameSize::kZero, DefaultFile::kEnvironment, kGamma150,
     0, nullptr},
    {"LoadDefaultOfTheCameraKeyBeforeTheEnvironment", kLoadFile, FileName::kNull, NameSize::kZero,
     DefaultFile::kCameraKeyAndMissingEnvironment, kGamma150, 0, nullptr},
    {"LoadWithoutAnyDefault", kLoadFile, FileName::kNull, NameSize::kZero, DefaultFile::kNone, kGamma150, -1,
     "no file name and no default parameter file"},
    {"LoadMissingFile", kLoadFile, FileName::kMissing, NameSize::kZero, DefaultFile::kNone, nullptr, -1,
     "missing.ini: cannot open"},
    {"LoadDirectory", kLoadFile, FileName::kDirectory, NameSize::kZero, DefaultFile::kNone, nullptr, -1,
     ": cannot open"},
    {"LoadFileWithAByteOrderMark", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone,
     "\xEF\xBB\xBFgamma = 150\n", 0, nullptr},
    {"LoadUnknownKey", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone, "gamma = 150\ncolour = 1\n",
     -1, ".ini: line 2: unknown key colour"},
    {"LoadRepeatedKey", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone,
     "gamma = 150\ngamma = 120\n", -1, "line 2: repeated key gamma"},
    {"LoadValueOfTheWrongForm", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone,
     "gamma = 150\nimage_aoi = 0, 0, 640\n", -1, "line 2: bad value for image_aoi (x, y, width, height"},
    {"LoadFractionForAWholeNumber", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone, "gamma = 1.5\n",
     -1, "line 1: bad value for gamma"},
    {"LoadLineWithoutAValue", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone, "gamma 150\n", -1,
     "line 1: expected key = value"},
    {"LoadTextWithoutParameters", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone,
     "# nothing but a comment\n\n", -1, "no parameters"},
    {"LoadValueTheSetterRefusesAfterOthersItTook", kLoadFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone,
     "gamma = 150\ncolor_mode = 1\npixel_clock = 500\n", 125,
     ".ini: pixel_clock: pixel clock 500 MHz outside 5 to 86 MHz"},
    {"SaveNamedFile", kSaveFile, FileName::kSetFile, NameSize::kZero, DefaultFile::kNone, nullptr, 0, nullptr},
    {"SaveNamedFileOverAnOldOne", kSaveFile, FileName::kSetFile, NameSize::kHoldingIt, DefaultFile::kNone, kGamma150, 0,
     nullptr},
    {"SaveDefaultOfTheCameraKey", kSaveFile, FileName::kNull, NameSize::kZero, DefaultFile::kCameraKey, nullptr, 0,
     nullptr},
    {"SaveDefaultOfTheEnvironment", kSaveFile, FileName::kNull, NameSize::kZero, DefaultFile::kEnvironment, nullptr, 0,
     nullptr},
    {"SaveWithoutAnyDefault", kSaveFile, FileName::kNull, NameSize::kZero, DefaultFile::kNone, nullptr, -1,
     "no file name and no default parameter file"},
    {"SaveIntoAMissingDirectory", kSaveFile, FileName::kInMissingDirectory, NameSize::kZero, DefaultFile::kNone,
     nullptr, -1, "set.ini: cannot create"},
    {"SaveWithASizeShortOfTheName", kSaveFile, FileName::kSetFile, NameSize::kShortOfIt, DefaultFile::kNone, nullptr,
     125, "does not hold the file name"},
};

class ParameterFile : public SimulatorTest, public ::testing::WithParamInterface<FileCase> {
 protected:
  // As a member the directory outlives the test body and TearDown, and so the last camera call the
  // body makes.
  TempDirectory directory;
};

TEST_P(ParameterFile, AnswersAndLogsTheFileCommand) {
  const FileCase& c = GetParam();
  const std::wstring setFile = directory.File(kSetFile);
  if (c.content != nullptr) directory.Write(kSetFile, c.content);
  const bool cameraKey =
      c.defaultFile == DefaultFile::kCameraKey || c.defaultFile == DefaultFile::kCameraKeyAndMissingEnvironment;
  const bool environment = c.defaultFile != DefaultFile::kNone && c.defaultFile != DefaultFile::kCameraKey;
  // Made for every row, also for those that want no default from the environment; otherwise a
  // value set outside the test could serve as the default and LoadWithoutAnyDefault would depend
  // on the machine.
  ScopedEnvironment variable(L"TARN_SIM_PARAMETER_FILE", !environment ? std::wstring()
                                                         : c.defaultFile == DefaultFile::kEnvironment
                                                             ? setFile
                                                             : directory.File(L"missing.ini"));
  // The scenario is narrow text, so the wide path goes into it as UTF-8.
  Open(OneCamera(cameraKey ? "parameter_file = " + Utf8(setFile) : std::string()));

  const std::wstring named[] = {setFile, std::wstring(), directory.File(L"missing.ini"), directory.Path(),
                                directory.File(L"no such directory\\set.ini")};
  const std::wstring& path = named[static_cast<int>(c.file)];
  const wchar_t* name = c.file == FileName::kNull ? nullptr : path.c_str();
  // Bytes including the terminating NUL. With the two-byte wchar_t of Windows a path of 30
  // characters needs 62, and the size that falls short of it is 60, which leaves out just the NUL.
  const UINT holding = static_cast<UINT>((path.size() + 1) * sizeof(wchar_t));
  const UINT sizes[] = {0, holding, holding - static_cast<UINT>(sizeof(wchar_t))};
  const UINT size = sizes[static_cast<int>(c.size)];

  const SimCameraState before = StateOf(1);
  // The checks for 100 after a save and 150 after a load mean something only if gamma starts at
  // 100.
  ASSERT_EQ(before.gamma, 100);
  EXPECT_EQ(ParameterSet(*camera, c.command, name, size), c.status);
  const SimCameraState after = StateOf(1);

  if (c.error != nullptr) {
    const std::string error = LastError(camera->Handle());
    // The text has to start with the status, a colon and a space: for 125 the first 3 + 2
    // characters must be "125: ".
    EXPECT_EQ(error.compare(0, Str(c.status).size() + 2, Str(c.status) + ": "), 0) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // For the row with a pixel clock of 500 this demands that earlier changes are undone: gamma
    // 150 and colour mode 1 come before the refused value, and neither may remain.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0) << "a failed command changed the camera";
  } else if (c.command == kLoadFile) {
    EXPECT_EQ(after.gamma, 150);
  } else {
    // The line breaks on both sides make this match a whole line and not the tail of a longer key,
    // and 100 tells the saved value from the 150 of an older file.
    EXPECT_NE(directory.Read(kSetFile).find("\r\ngamma = 100\r\n"), std::string::npos) << directory.Read(kSetFile);
  }

  // A size short of the name's NUL shows the name as far as the size reaches, and that it goes on.
  const std::string shown =
      c.file == FileName::kNull ? "null" : "\"" + Utf8(path) + (c.size == NameSize::kShortOfIt ? "...\"" : "\"");
  const std::string line = "tn_ParameterSet(" + Str(static_cast<int>(camera->Handle())) + ", " +
                           Str(static_cast<int>(c.command)) + ", " + shown + ", " + Str(static_cast<int>(size)) +
                           ") -> " + Str(c.status);
  // Compares the complete list, so the command must be logged exactly once, whether it succeeds or
  // fails.
  EXPECT_EQ(testing_support::CallsOf("tn_ParameterSet"), std::vector<std::string>{line});
}

INSTANTIATE_TEST_SUITE_P(Cases, ParameterFile, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

// Two configurations that differ in every setting a parameter set holds.
struct Settings {
  int colorMode, binning;
  // Each area is x, y, width, height.
  int aoi[4], brightnessAoi[4], whiteBalanceAoi[4];
  int pixelClock;
  double frameRate, exposureMs;
  // Master, red, green and blue, in the order SetGains takes them.
  int gains[4];
  int gamma, verticalMirror, autoGain;
};

// Rate and exposure are exact in binary and short in decimal, so they can pass through text
// without rounding. The exposure also fits its frame time: 20.125 ms in the 80 ms of a frame at
// 12.5 frames per second.
const Settings kSaved = {
    1, 0x3, {16, 8, 320, 240}, {16, 8, 160, 120}, {32, 16, 64, 32}, 30, 12.5, 20.125, {10, 20, 30, 40}, 180, 1, 1};
// Each field must differ from its counterpart in kSaved. The exposure of 7.5 ms fits the 50 ms of
// a frame at 20 frames per second, and both measurement areas lie inside the 640 by 480 image.
const Settings kChanged = {
    0, 0, {0, 0, 640, 480}, {0, 0, 640, 480}, {100, 100, 200, 200}, 50, 20.0, 7.5, {50, 5, 6, 7}, 90, 0, 0};

// A failing ASSERT returns from this function only, which is why it must be void and why callers
// wrap it in ASSERT_NO_FATAL_FAILURE. The image area is set before the measurement areas that have
// to lie within it, and the frame rate before the exposure it limits.
void Apply(CTarn& camera, const Settings& s) {
  ASSERT_EQ(camera.SetColorMode(s.colorMode), 0);
  ASSERT_EQ(camera.SetBinning(s.binning), 0);
  ASSERT_EQ(camera.SetImageAOI(s.aoi[0], s.aoi[1], s.aoi[2], s.aoi[3]), 0);
  ASSERT_EQ(camera.SetAutoBrightnessAoi(s.brightnessAoi[0], s.brightnessAoi[1], s.brightnessAoi[2], s.brightnessAoi[3]),
            0);
  ASSERT_EQ(camera.SetAutoWbAoi(s.whiteBalanceAoi[0], s.whiteBalanceAoi[1], s.whiteBalanceAoi[2], s.whiteBalanceAoi[3]),
            0);
  ASSERT_EQ(camera.SetPixelClock(s.pixelClock), 0);
  ASSERT_EQ(SetFrameRate(camera, s.frameRate), 0);
  ASSERT_EQ(SetExposure(camera, s.exposureMs), 0);
  ASSERT_EQ(camera.SetGains(s.gains[0], s.gains[1], s.gains[2], s.gains[3]), 0);
  ASSERT_EQ(camera.SetGamma(s.gamma), 0);
  ASSERT_EQ(camera.SetRopEffect(8, s.verticalMirror), 0);
  ASSERT_EQ(camera.SetAutoGainEnabled(s.autoGain != 0), 0);
}

// Each field of the state a parameter set restores, as text.
const std::pair<const char*, std::string (*)(const SimCameraState&)> kRestoredFields[] = {
    {"colour mode", [](const SimCameraState& s) { return Str(s.colorMode); }},
    {"binning", [](const SimCameraState& s) { return Str(s.binning); }},
    {"image AOI", [](const SimCameraState& s) { return Str(s.imageAoi); }},
    {"auto brightness AOI", [](const SimCameraState& s) { return Str(s.autoBrightnessAoi); }},
    {"auto white balance AOI", [](const SimCameraState& s) { return Str(s.autoWbAoi); }},
    {"pixel clock", [](const SimCameraState& s) { return Str(s.pixelClock); }},
    {"frame rate", [](const SimCameraState& s) { return Str(s.frameRate); }},
    {"exposure", [](const SimCameraState& s) { return Str(s.exposureMs); }},
    {"gains",
     [](const SimCameraState& s) { return Str(s.masterGain, s.redGain) + "," + Str(s.greenGain, s.blueGain); }},
    {"gamma", [](const SimCameraState& s) { return Str(s.gamma); }},
    {"mirrors", [](const SimCameraState& s) { return Str(s.ropEffects); }},
    {"auto gain", [](const SimCameraState& s) { return Str(s.autoGain); }},
};

TEST_F(SimulatorTest, ASavedFileLoadedAfterChangesGivesBackWhatWasSaved) {
  TempDirectory directory;
  const std::wstring file = directory.File(kSetFile);
  Open();
  ASSERT_NO_FATAL_FAILURE(Apply(*camera, kSaved));
  // Taken from the camera and not from kSaved, so a value the camera adjusts when it is set does
  // not count as a difference later.
  const SimCameraState saved = StateOf(1);
  ASSERT_EQ(ParameterSet(*camera, kSaveFile, file.c_str(), 0), 0) << LastError(camera->Handle());
  ASSERT_NO_FATAL_FAILURE(Apply(*camera, kChanged));
  const SimCameraState changed = StateOf(1);
  // A field with the same value in both configurations would pass below even if the load skipped
  // it.
  for (const auto& field : kRestoredFields)
    ASSERT_NE(field.second(changed), field.second(saved)) << field.first << " would show nothing";

  ASSERT_EQ(ParameterSet(*camera, kLoadFile, file.c_str(), 0), 0) << LastError(camera->Handle());
  const SimCameraState loaded = StateOf(1);
  for (const auto& field : kRestoredFields) EXPECT_EQ(field.second(loaded), field.second(saved)) << field.first;
  EXPECT_EQ(std::memcmp(&loaded, &saved, sizeof(saved)), 0) << "the load changed more than the save held";
  EXPECT_NE(directory.Read(kSetFile).find("\r\nimage_aoi = 16, 8, 320, 240\r\n"), std::string::npos)
      << directory.Read(kSetFile);
}

TEST_F(SimulatorTest, AFileOfAnotherGridIsSnappedAndClampedToThisCamerasOne) {
  TempDirectory directory;
  const std::wstring file = directory.Write(
      kSetFile, "image_aoi = 13, 7, 645, 483\nauto_brightness_aoi = 600, 400, 500, 500\nframe_rate = 5000\n");
  Open();
  ASSERT_EQ(ParameterSet(*camera, kLoadFile, file.c_str(), 0), 0) << LastError(camera->Handle());
  const SimCameraState state = StateOf(1);
  // Each number is snapped downwards: 13 to 12, 7 to 6, 645 to 640 and 483 to 482.
  EXPECT_EQ(Str(state.imageAoi), "12,6,640,482");
  // The image ends at 12 + 640 = 652 and at 6 + 482 = 488, so an area that starts at 600, 400
  // keeps 52 by 88 of its 500 by 500.
  EXPECT_EQ(Str(state.autoBrightnessAoi), "600,400,52,88");
  // The exact limit is left open: the rate must rise above the initial 25 and be held below the
  // 5000 asked for.
  EXPECT_GT(state.frameRate, 25.0);
  EXPECT_LT(state.frameRate, 5000.0);
}

// Loading a colour mode or an image size into a live camera is a change the setters count or
// refuse as well.
class LiveParameterFile : public SimulatorTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LiveParameterFile, CountsOrRefusesTheChangesALiveCameraMustNotMake) {
  const bool refuse = GetParam();
  TempDirectory directory;
  // Gamma comes first and is no violation on its own, so an unchanged gamma in the refused case
  // shows that the whole file is turned down and not just its colour mode.
  const std::wstring file = directory.Write(kSetFile, "gamma = 150\ncolor_mode = 1\n");
  OpenWithRing(refuse ? "live_reconfigure = refuse" : "live_reconfigure = count");
  StartLive();
  const SimCameraState before = StateOf(1);
  const int status = ParameterSet(*camera, kLoadFile, file.c_str(), 0);
  const SimCameraState after = StateOf(1);
  char last[256] = "";
  // The attempt counts as one violation in both modes, also when the load is refused.
  EXPECT_EQ(simctl_GetProtocolViolations(1, last, sizeof(last)), 1);
  EXPECT_NE(std::string(last).find("camera 1: tn_ParameterSet: colour mode 0 to 1 while live"), std::string::npos)
      << last;
  EXPECT_EQ(after.live, 1);
  if (refuse) {
    EXPECT_EQ(status, -1);
    // The camera stays live between the two records, so this holds only as long as no field of the
    // state changes with arriving frames.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0) << "a refused load changed the camera";
    EXPECT_NE(LastError(camera->Handle()).find("-1: not allowed while live"), std::string::npos)
        << LastError(camera->Handle());
  } else {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Str(after.colorMode, after.gamma), "1,150");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveParameterFile, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "Refused" : "Counted");
});

}  // namespace
}  // namespace simulator_test
