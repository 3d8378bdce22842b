#include "tests/sensor_interfaces/sensor_fixture.h"

#include <cstdio>
#include <regex>

namespace sensor_interfaces_test {

std::string Shown(UINT value) { return value == kSentinel ? "-" : std::to_string(value); }
std::string Shown(INT value) { return std::to_string(value); }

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

std::string LoggedCalls() {
  static const std::regex address("([ (])0x[0-9a-fA-F]+");
  std::string calls;
  for (const std::string& line : testing_support::CallLog()) {
    const std::string call = line.substr(0, line.find(" -> "));
    calls += (calls.empty() ? "" : "; ") + std::regex_replace(call, address, "$1p");
  }
  return calls;
}

void SensorInterfacesTest::TearDown() {
  awb.Reset();
  contrast.Reset();
  backlight.Reset();
  flicker.Reset();
  scene.Reset();
  stabilization.Reset();
  faces.Reset();
  filter.Reset();
  CaptureFilterTest::TearDown();
}

void SensorInterfacesTest::Create(const std::string& cameraKeys) {
  LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys);
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter.As(&awb), S_OK);
  ASSERT_EQ(filter.As(&contrast), S_OK);
  ASSERT_EQ(filter.As(&backlight), S_OK);
  ASSERT_EQ(filter.As(&flicker), S_OK);
  ASSERT_EQ(filter.As(&scene), S_OK);
  ASSERT_EQ(filter.As(&stabilization), S_OK);
  ASSERT_EQ(filter.As(&faces), S_OK);
  simctl_ClearCallLog();
}

}  // namespace sensor_interfaces_test
