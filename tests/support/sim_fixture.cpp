#include "tests/support/sim_fixture.h"

#include <sstream>

namespace testing_support {

std::vector<std::string> CallLog() {
  int needed = simctl_GetCallLog(nullptr, 0);
  std::string text(static_cast<size_t>(needed), '\0');
  simctl_GetCallLog(&text[0], needed);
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
  for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < log.size(); ++i)
    if (log[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
  return -1;
}

void SimTest::SetUp() { ASSERT_EQ(0, simctl_ResetScenario()) << simctl_GetLastError(); }

void SimTest::TearDown() { simctl_ResetScenario(); }

void SimTest::LoadScenario(const std::string& text) {
  ASSERT_EQ(0, simctl_LoadScenario(text.c_str())) << simctl_GetLastError();
}

}  // namespace testing_support
