/*
 * Builds slot 1's filter from a one-camera scenario and fetches its seven interfaces, clearing the
 * call log last so that tests see only their own calls; teardown releases all of these before the
 * base class's own teardown runs.
 */
#include "tests/sensor_interfaces/sensor_fixture.h"

namespace sensor_interfaces_test {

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
