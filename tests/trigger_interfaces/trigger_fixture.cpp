#include "tests/trigger_interfaces/trigger_fixture.h"

#include <cctype>
#include <cstdio>

namespace trigger_interfaces_test {

std::string Shown(long value) { return value == kSentinel ? "-" : std::to_string(value); }
std::string Shown(UINT value) { return value == static_cast<UINT>(kSentinel) ? "-" : std::to_string(value); }

std::string Shown(double value) {
  if (value == static_cast<double>(kSentinel)) return "-";
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

std::string Shown(const unsigned char (&flag)[2]) {
  if (flag[1] != kFlagSentinel) return "overrun";
  return flag[0] == kFlagSentinel ? "-" : std::to_string(flag[0]);
}

namespace {

// The line without its result, addresses replaced by "p".
std::string Normalised(const std::string& line) {
  const std::string call = line.substr(0, line.find(" -> "));
  std::string out;
  for (size_t i = 0; i < call.size(); ++i) {
    const bool address = call.compare(i, 2, "0x") == 0 && i > 0 && (call[i - 1] == ' ' || call[i - 1] == '(');
    if (!address) {
      out += call[i];
      continue;
    }
    out += 'p';
    i += 2;
    while (i < call.size() && std::isxdigit(static_cast<unsigned char>(call[i]))) ++i;
    --i;
  }
  return out;
}

}  // namespace

std::string LoggedCalls() {
  std::string calls;
  for (const std::string& line : testing_support::CallLog()) calls += (calls.empty() ? "" : "; ") + Normalised(line);
  return calls;
}

void TriggerInterfacesTest::TearDown() {
  trigger.Reset();
  debounce.Reset();
  flash.Reset();
  io.Reset();
  event.Reset();
  filter.Reset();
  CaptureFilterTest::TearDown();
}

void TriggerInterfacesTest::Create(const std::string& cameraKeys) {
  LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys);
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter.As(&trigger), S_OK);
  ASSERT_EQ(filter.As(&debounce), S_OK);
  ASSERT_EQ(filter.As(&flash), S_OK);
  ASSERT_EQ(filter.As(&io), S_OK);
  ASSERT_EQ(filter.As(&event), S_OK);
  simctl_ClearCallLog();
}

}  // namespace trigger_interfaces_test
