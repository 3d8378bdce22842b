// The camera settings of a slot outlive the process that made them: a capture in a chosen format
// leaves it for the slot's next capture in a new process, until the slot's settings are deleted;
// so does a flash that `set` made.
// The restored capture's AVI file is read back by ffprobe in tarncap_avi_settings_restored
// (area.cmake).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/slot_settings_reset.h"
#include "tests/tarncap/tarncap_fixture.h"

namespace tarncap_test {
namespace {

const char kCapturing[] = "capturing from device 1 \"Tarn Capture Device 1\": ";

TEST_F(TarncapTest, AChosenFormatIsTheNextProcessesFormatUntilTheSettingsAreDeleted) {
  ToolRun chosen = RunTarncap("capture -d 1 -f RGB24/640x480 -n 5 --discard");
  ASSERT_EQ(chosen.exitCode, 0) << chosen.output;
  ASSERT_NE(chosen.output.find(std::string(kCapturing) + "RGB24 640x480 "), std::string::npos) << chosen.output;

  const std::wstring path = ArtefactPath(L"settings_restored.avi");
  ToolRun restored = RunTarncap("capture -d 1 -n 5 -o " + Narrow(path));
  ASSERT_EQ(restored.exitCode, 0) << restored.output;
  EXPECT_NE(restored.output.find(std::string(kCapturing) + "RGB24 640x480 "), std::string::npos) << restored.output;
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);

  testing_support::ClearSlotSettings();
  ToolRun fresh = RunTarncap("capture -d 1 -n 1 --discard");
  ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
  EXPECT_NE(fresh.output.find(std::string(kCapturing) + "RGB32 1280x1024 "), std::string::npos) << fresh.output;
}

// The flash is among the slot's settings; the trigger mode is the filter's and goes with it.
TEST_F(TarncapTest, TheFlashSetInOneProcessIsTheNextProcessesFlash) {
  ToolRun first = RunTarncap("set -d 1 flash=high flash-delay=100 trigger=software");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ToolRun next = RunTarncap("set -d 1 flash-duration=5");
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_NE(next.output.find("flash-duration=5: the camera took high (strobe mode 0x2), delay 100 us, duration 5 us"),
            std::string::npos)
      << next.output;
}

}  // namespace
}  // namespace tarncap_test
