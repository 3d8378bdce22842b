/*
 * Creates the filter on one simulated camera and queries its interfaces, then releases them all
 * before the base fixture's teardown.
 */
#include "tests/gain_interfaces/gain_fixture.h"

namespace gain_interfaces_test {

void GainInterfacesTest::TearDown() {
  gain.Reset();
  features.Reset();
  photometry.Reset();
  framerate.Reset();
  capture.Reset();
  filter.Reset();
  CaptureFilterTest::TearDown();
}

void GainInterfacesTest::Create(const std::string& cameraKeys) {
  LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys);
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter.As(&gain), S_OK);
  ASSERT_EQ(filter.As(&features), S_OK);
  ASSERT_EQ(filter.As(&photometry), S_OK);
  ASSERT_EQ(filter.As(&framerate), S_OK);
  ASSERT_EQ(filter.As(&capture), S_OK);
  // Drops the calls made during creation, so the log a test reads begins with its own.
  simctl_ClearCallLog();
}

}  // namespace gain_interfaces_test
