#include "tests/support/capture_module.h"

#include "tests/support/slot_settings_reset.h"

namespace testing_support {

ComModule& CaptureModule() {
  static ComModule module(L"TarnCapture.ax");
  return module;
}

void CaptureFilterTest::SetUp() {
  SimTest::SetUp();
  ClearSlotSettings();
  ASSERT_NE(CaptureModule().Handle(), nullptr) << "TarnCapture.ax not found beside the test";
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
}

void CaptureFilterTest::TearDown() {
  EXPECT_EQ(CaptureModule().CanUnloadNow(), S_OK) << "an object of the module outlived its test";
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
  // Whatever the test did, the driver never did what the camera library forbids while live.
  char violation[256] = "";
  EXPECT_EQ(simctl_GetProtocolViolations(0, violation, sizeof(violation)), 0) << violation;
  CoUninitialize();
  ClearSlotSettings();
  SimTest::TearDown();
}

}  // namespace testing_support
