/*
 * Backs the table tests with prepared values, their text form and a live filter. Outputs start as
 * sentinels, so a value that a call left alone can be told from one it wrote, and the Shown
 * overloads turn both into text for comparison. Create builds the filter on a one-camera scenario
 * and must run before With returns usable pointers.
 */
#include "tests/colour_interfaces/colour_fixture.h"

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
  // The ramp divides by the full length, so it starts at 0 and stays just below 1.
  for (int channel = 0; channel < 3; ++channel)
    for (int i = 0; i < kLutLength; ++i) o.lut[channel][i] = i / static_cast<double>(kLutLength);
  return o;
}

std::string Shown(const RECT& r) { return Text(r.left, r.top, r.right, r.bottom); }
std::string Shown(const POINT& p) { return Text(p.x, p.y); }
std::string Shown(const SIZE& s) { return Text(s.cx, s.cy); }

namespace {

template <class T>
std::string ShownList(const T* list, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i == 0 ? "" : " ") + Shown(list[i]);
  // This reads one element past count, so the array must hold count + 1. Weights 1, 2, 3 with a
  // count of 2 give "1 2|3".
  return text + "|" + Shown(list[count]);
}

}  // namespace

std::string Shown(const long* list, int count) { return ShownList(list, count); }
std::string Shown(const double* list, int count) { return ShownList(list, count); }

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
  // The keys are appended inside the [camera] section, so they must be lines of that section.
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
