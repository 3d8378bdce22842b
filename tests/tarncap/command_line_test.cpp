// tarncap's command line and error paths: each mistake gets its message and its exit code.
#include <gtest/gtest.h>

#include "tests/tarncap/tarncap_fixture.h"
#include "tools/tarncap/exit_codes.h"

namespace tarncap_test {
namespace {

using namespace tarncap;

// One command line that must fail. The name becomes the last part of the gtest name, so it must be
// unique within its table and made of letters, digits or underscores.
struct ErrorCase {
  const char* name;
  // Passed to RunTarncap as one string, so a device name with spaces needs its own quotes.
  const char* arguments;
  int exitCode;
  // A part of the output is enough, as ExpectRun searches for it as a substring.
  const char* message;
};

// Checks the exit code and the message independently, and prints the whole output if either is
// wrong, so one run shows both failures.
void ExpectRun(const ToolRun& run, int exitCode, const char* message) {
  EXPECT_EQ(run.exitCode, exitCode) << run.output;
  EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
}

// Mistakes the tool finds before it looks at any device.
const ErrorCase kUsageCases[] = {
    {"UnknownCommand", "record -o x.avi", kExitUsage, "unknown command \"record\""},
    {"UnknownOption", "capture --fast -o x.avi", kExitUsage, "unknown option: --fast"},
    {"NoOutput", "capture -n 5", kExitUsage, "capture needs one output"},
    {"TwoOutputs", "capture -o x.avi --bmp x", kExitUsage, "capture needs one output"},
    {"FileAndDiscard", "capture -o x.avi --discard", kExitUsage, "capture needs one output"},
    {"SnapshotDiscarded", "snapshot --discard -o x.bmp", kExitUsage, "snapshot takes one output file"},
    {"CountAndDuration", "capture -n 5 -t 2 -o x.avi", kExitUsage, "not both"},
    {"ZeroFrames", "capture -n 0 -o x.avi", kExitUsage, "bad value for -n: \"0\""},
    {"NegativeDuration", "capture -t -1 -o x.avi", kExitUsage, "bad value for -t"},
    {"SnapshotWithoutFile", "snapshot", kExitUsage, "snapshot needs an output file"},
    {"SnapshotWithCount", "snapshot -n 3 -o x.bmp", kExitUsage, "snapshot takes one output file"},
    {"ListWithDevice", "list -d 1", kExitUsage, "list takes no options"},
    {"ControlsWithFormat", "controls -d 1 -f 1", kExitUsage, "controls takes only -d DEVICE"},
    {"ControlsWithSetting", "controls --set gain=1", kExitUsage, "unknown option: --set"},
    {"SetWithoutSettings", "set -d 1", kExitUsage, "set needs at least one setting"},
    {"SetWithOutput", "set -o x.avi gain=1", kExitUsage, "set takes only -d DEVICE and NAME=VALUE settings"},
    {"SetOptionWithoutSetting", "capture --discard --set", kExitUsage, "unknown option or missing value: --set"},
};

// Uses no device fixture: these command lines must fail before any device is looked for, so
// nothing is set up for them.
class TarncapUsage : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TarncapUsage, NamesTheMistakeAndShowsTheUsage) {
  ToolRun run = RunTarncap(GetParam().arguments);
  ExpectRun(run, GetParam().exitCode, GetParam().message);
  // A usage mistake must also print the usage text, which the device cases further down do not
  // check.
  EXPECT_NE(run.output.find("usage:"), std::string::npos);
}

// Names each test after its case, for example
// Mistakes/TarncapUsage.NamesTheMistakeAndShowsTheUsage/ZeroFrames.
INSTANTIATE_TEST_SUITE_P(Mistakes, TarncapUsage, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TarncapHelp, ListsTheCommandsAndEveryExitCode) {
  ToolRun run = RunTarncap("--help");
  EXPECT_EQ(run.exitCode, 0);
  // Each fragment is searched for by itself, so their order is not checked. The spaces matter:
  // codes are right-aligned, with two spaces before 9 and one before 10. A new exit code needs its
  // line added here to be covered.
  for (const char* text :
       {"tarncap list", "tarncap controls", "tarncap set", "tarncap capture", "[--set SETTING]...", "tarncap snapshot",
        "SETTING  NAME=VALUE", "exit codes:", "  0  success", "  1  bad command line", "  2  no such device",
        "  3  the pin does not offer", "  4  capture failed", "  5  the camera was lost", "  6  a setting names no",
        "  7  a setting's value is malformed", "  8  a setting's value is outside", "  9  the device does not offer",
        " 10  the device refused"})
    EXPECT_NE(run.output.find(text), std::string::npos) << text;
}

// Both tests on this fixture expect the tool to find zero devices, so it does not derive from
// TarncapTest as the other device tests do.
class TarncapWithoutDevices : public testing_support::RegistrationTest {};

TEST_F(TarncapWithoutDevices, ListSaysThereIsNone) {
  ToolRun run = RunTarncap("list");
  // An empty list is a success, while capture below answers the same situation with kExitNoDevice.
  ExpectRun(run, kExitOk, "0 video input device(s)");
}

TEST_F(TarncapWithoutDevices, CaptureFindsNoDevice) {
  ToolRun run = RunTarncap("capture -n 5 -o " + Narrow(ArtefactPath(L"none.avi")));
  ExpectRun(run, kExitNoDevice, "no video input device (0 video input device(s)");
}

// Mistakes about the devices and formats that are there.
const ErrorCase kDeviceCases[] = {
    {"DeviceNumberTooHigh", "capture -d 3 -n 5 --bmp x", kExitNoDevice, "no video input device \"3\""},
    {"UnknownDeviceName", "snapshot -d \"Webcam\" -o x.bmp", kExitNoDevice, "no video input device \"Webcam\""},
    {"AmbiguousDeviceName", "snapshot -d \"Tarn\" -o x.bmp", kExitNoDevice, "no video input device \"Tarn\""},
    {"SubtypeNotOffered", "snapshot -d \"Tarn Capture Device 1\" -f MJPG -o x.bmp", kExitFormatRefused,
     "format \"MJPG\" is not offered by device"},
    {"SizeNotOffered", "snapshot -d \"Tarn Capture Device 1\" -f RGB24/1600x1200 -o x.bmp", kExitFormatRefused,
     "it offers:"},
    {"FormatNumberTooHigh", "snapshot -d \"Tarn Capture Device 2\" -f 99 -o x.bmp", kExitFormatRefused,
     "format \"99\" is not offered"},
    // Inside RGB32's range of sizes, but off its width steps of 8: SetFormat refuses it.
    {"SizeOffTheSteps", "capture -d 1 -f RGB32/644x480 -n 5 --discard", kExitFormatRefused,
     "device 1 \"Tarn Capture Device 1\" refused the format RGB32 644x480 25.00 fps (32 bit): "
     "IAMStreamConfig::SetFormat answered 0x80040200"},
    {"HeightOffTheSteps", "snapshot -d 2 -f RGB8/640x481 -o x.bmp", kExitFormatRefused,
     "device 2 \"Tarn Capture Device 2\" refused the format RGB8 640x481"},
};

// TarncapTest already is a gtest fixture, so only WithParamInterface is added; TestWithParam would
// bring in a second ::testing::Test base.
class TarncapDeviceErrors : public TarncapTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TarncapDeviceErrors, NamesTheMistake) {
  ToolRun run = RunTarncap(GetParam().arguments);
  ExpectRun(run, GetParam().exitCode, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Mistakes, TarncapDeviceErrors, ::testing::ValuesIn(kDeviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TarncapTest, RefusedFormatLeavesNoAviFile) {
  const std::wstring path = ArtefactPath(L"refused.avi");
  ToolRun run = RunTarncap("capture -d \"Tarn Capture Device 1\" -f MJPG -n 5 -o " + Narrow(path));
  EXPECT_EQ(run.exitCode, kExitFormatRefused) << run.output;
  // After the refusal nothing may be left at the output path: GetFileAttributesW answers
  // INVALID_FILE_ATTRIBUTES for a path that does not exist.
  EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace tarncap_test
