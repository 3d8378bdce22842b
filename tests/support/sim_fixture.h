// Test support: a fresh simulator scenario per test, and readers of its call log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/simctl.h"

namespace testing_support {

// The simulator's call log as lines.
std::vector<std::string> CallLog();
// Lines of the call log that begin with the given entry point name.
std::vector<std::string> CallsOf(const std::string& entryPoint);
// How many calls of the entry point have returned (their log line carries the result).
int ReturnedCallCount(const std::string& entryPoint);
// Index of the first line at or after `from` that starts with `prefix`, or -1.
int FindCall(const std::vector<std::string>& log, const std::string& prefix, int from = 0);
// The camera's state in the simulator (a failed read fails the test and gives zeros).
SimCameraState CameraState(DWORD cameraId = 1);
// Lines of the call log of the camera calls that change its configuration: colour mode, AOI and
// image format commands that set, frame rate and exposure sets.
std::vector<std::string> ConfigurationCalls();

// Each test starts from the default scenario, with empty call counts and log.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads a scenario text and fails the test when the simulator refuses it.
  void LoadScenario(const std::string& text);
};

}  // namespace testing_support
