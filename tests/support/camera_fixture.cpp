/*
 * Gives each test its own CTarn object, created after the simulator is set up and destroyed before
 * it is torn down.
 */
#include "tests/support/camera_fixture.h"

#include <cstdio>

namespace testing_support {

void CameraTest::SetUp() {
  SimTest::SetUp();
  camera = std::make_unique<CTarn>();
  ASSERT_TRUE(camera->IsLoaded());
}

void CameraTest::TearDown() {
  camera.reset();
  SimTest::TearDown();
}

void CameraTest::Open(const std::string& scenario) {
  if (!scenario.empty()) LoadScenario(scenario);
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0) << simctl_GetLastError();
  simctl_ClearCallLog();
}

std::string CameraTest::OneCamera(const std::string& keys, const std::string& library) {
  return library + "\n[camera]\ncamera_id = 1\n" + keys + "\n";
}

// The width of 10 counts the 0x prefix, so 4 << 24 | 1 gives "version = 0x04000001".
std::string CameraTest::Version(DWORD version) {
  char text[32];
  std::snprintf(text, sizeof(text), "version = %#010lx", static_cast<unsigned long>(version));
  return text;
}

}  // namespace testing_support
