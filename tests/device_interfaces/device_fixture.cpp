/*
 * Implements the fixture that opens a simulated camera with its filter and interfaces, and the
 * text form of a pixel list.
 */
#include "tests/device_interfaces/device_fixture.h"

namespace device_interfaces_test {

std::string ShownList(const WORD (&list)[1 + 2 * kListPixels + 1]) {
  if (list[0] == kWordSentinel) return "-";
  std::string text = std::to_string(list[0]) + ":";
  // Bounded by the buffer as well, so a wrong count cannot read past it.
  for (UINT i = 0; i < list[0] && i < kListPixels; ++i)
    text += " " + std::to_string(list[1 + 2 * i]) + "," + std::to_string(list[2 + 2 * i]);
  if (list[1 + 2 * kListPixels] != kWordSentinel) text += " overrun";
  return text;
}

void DeviceInterfacesTest::TearDown() {
  // The pointers are released before the base class tears down what they came from.
  feature.Reset();
  hotPixel.Reset();
  filter.Reset();
  CaptureFilterTest::TearDown();
}

void DeviceInterfacesTest::Create(const std::string& cameraKeys) {
  LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys);
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter.As(&feature), S_OK);
  ASSERT_EQ(filter.As(&hotPixel), S_OK);
  // Leaves only the test's own calls in the log.
  simctl_ClearCallLog();
}

}  // namespace device_interfaces_test
