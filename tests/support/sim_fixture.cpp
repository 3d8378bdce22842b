/*
 * Reads the simulator's call log for tests and gives each test a fresh scenario. CallLog fetches
 * the whole log and splits it into lines; CallsOf, ReturnedCallCount and ConfigurationCalls filter
 * a new copy of it at each call, so results taken at different moments can differ while other
 * threads still call the camera. FindCall works on a copy the caller holds, so its indexes stay
 * comparable. SimTest resets the scenario before and after each test.
 */
#include "tests/support/sim_fixture.h"

#include <cstdlib>
#include <sstream>

namespace testing_support {
namespace {

// A set of the camera's configuration: the query arguments of these entry points are values
// above 0x8000 (frame rate and exposure take a double, which the log prints as a number).
bool IsConfigurationCall(const std::string& line) {
  static const char* const kSetters[] = {"tn_SetColorMode(", "tn_SetFrameRate(", "tn_SetExposureTime(",
                                         "tn_ImageFormat("};
  const size_t open = line.find('(');
  if (open == std::string::npos) return false;
  // Keeps the parenthesis, so a name matches whole and not as a prefix.
  const std::string name = line.substr(0, open + 1);
  if (name == "tn_AOI(") {
    const size_t comma = line.find(',', open);
    if (comma == std::string::npos) return false;
    // The command is the second argument; base 0 reads it in decimal or 0x form.
    const long command = std::strtol(line.c_str() + comma + 1, nullptr, 0);
    return command == 1 || command == 3 || command == 5 || command == 48 || command == 50;
  }
  for (const char* setter : kSetters) {
    if (name != setter) continue;
    const size_t comma = line.find(',', open);
    if (comma == std::string::npos) return false;
    const double value = std::strtod(line.c_str() + comma + 1, nullptr);
    // For this entry point command 3 alone counts as a set.
    if (name == "tn_ImageFormat(") return value == 3;
    return value < 0x8000;
  }
  return false;
}

}  // namespace

std::vector<std::string> CallLog() {
  int needed = simctl_GetCallLog(nullptr, 0);
  std::string text(static_cast<size_t>(needed), '\0');
  simctl_GetCallLog(&text[0], needed);
  // needed counts the terminating null, which is dropped here.
  text.resize(static_cast<size_t>(needed - 1));
  std::vector<std::string> lines;
  std::stringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) lines.push_back(line);
  return lines;
}

std::vector<std::string> CallsOf(const std::string& entryPoint) {
  std::vector<std::string> calls;
  for (const std::string& line : CallLog())
    if (line.compare(0, entryPoint.size() + 1, entryPoint + "(") == 0) calls.push_back(line);
  return calls;
}

int ReturnedCallCount(const std::string& entryPoint) {
  int returned = 0;
  for (const std::string& line : CallsOf(entryPoint))
    if (line.find(" -> ") != std::string::npos) ++returned;
  return returned;
}

int FindCall(const std::vector<std::string>& log, const std::string& prefix, int from) {
  // A negative from starts at 0; one past the end finds nothing.
  for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < log.size(); ++i)
    if (log[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> ConfigurationCalls() {
  std::vector<std::string> calls;
  for (const std::string& line : CallLog())
    if (IsConfigurationCall(line)) calls.push_back(line);
  return calls;
}

SimCameraState CameraState(DWORD cameraId) {
  SimCameraState state = {};
  state.size = sizeof(state);
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(simctl_GetCameraState(cameraId, &state), 0) << simctl_GetLastError();
  return state;
}

void SimTest::SetUp() { ASSERT_EQ(0, simctl_ResetScenario()) << simctl_GetLastError(); }

void SimTest::TearDown() { simctl_ResetScenario(); }

void SimTest::LoadScenario(const std::string& text) {
  ASSERT_EQ(0, simctl_LoadScenario(text.c_str())) << simctl_GetLastError();
}

}  // namespace testing_support
