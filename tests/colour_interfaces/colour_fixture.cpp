#include "tests/colour_interfaces/colour_fixture.h"

#include <cctype>
#include <cstdio>

namespace colour_interfaces_test {

Outputs::Outputs()
    : zone{kSentinel, kSentinel, kSentinel, kSentinel}, point{kSentinel, kSentinel}, size{kSentinel, kSentinel} {
  for (long& weight : weights) weight = kSentinel;
  for (double& factor : factors) factor = kSentinel;
  for (auto& table : lut)
    for (double& entry : table) entry = kSentinel;
}

Outputs Inputs() {
  Outputs o;
  for (int i = 0; i < kListLength; ++i) o.weights[i] = i + 1;
  for (int channel = 0; channel < 3; ++channel)
    for (int i = 0; i < kLutLength; ++i) o.lut[channel][i] = i / static_cast<double>(kLutLength);
  return o;
}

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

std::string Shown(const RECT& r) { return Text(r.left, r.top, r.right, r.bottom); }
std::string Shown(const POINT& p) { return Text(p.x, p.y); }
std::string Shown(const SIZE& s) { return Text(s.cx, s.cy); }

namespace {

template <class T>
std::string ShownList(const T* list, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i == 0 ? "" : " ") + Shown(list[i]);
  return text + "|" + Shown(list[count]);
}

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

std::string Shown(const long* list, int count) { return ShownList(list, count); }
std::string Shown(const double* list, int count) { return ShownList(list, count); }

std::string LoggedCalls() {
  std::string calls;
  for (const std::string& line : testing_support::CallLog()) calls += (calls.empty() ? "" : "; ") + Normalised(line);
  return calls;
}

void ColourInterfacesTest::TearDown() {
  converter.Reset();
  color.Reset();
  saturation.Reset();
  sharpness.Reset();
  edge.Reset();
  awb.Reset();
  lut.Reset();
  focus.Reset();
  zoom.Reset();
  filter.Reset();
  CaptureFilterTest::TearDown();
}

void ColourInterfacesTest::Create(const std::string& cameraKeys) {
  LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys);
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter.As(&converter), S_OK);
  ASSERT_EQ(filter.As(&color), S_OK);
  ASSERT_EQ(filter.As(&saturation), S_OK);
  ASSERT_EQ(filter.As(&sharpness), S_OK);
  ASSERT_EQ(filter.As(&edge), S_OK);
  ASSERT_EQ(filter.As(&awb), S_OK);
  ASSERT_EQ(filter.As(&lut), S_OK);
  ASSERT_EQ(filter.As(&focus), S_OK);
  ASSERT_EQ(filter.As(&zoom), S_OK);
  simctl_ClearCallLog();
}

}  // namespace colour_interfaces_test
