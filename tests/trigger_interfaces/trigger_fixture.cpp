/*
 * Builds slot 1's filter from a one-camera scenario, which must be loaded before the filter is
 * created, and keeps its five interfaces in members that are released before the base class tears
 * down.
 */
#include "tests/trigger_interfaces/trigger_fixture.h"

namespace trigger_interfaces_test {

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
  // Calls made by creating the filter would otherwise appear in every row's expected log.
  simctl_ClearCallLog();
}

}  // namespace trigger_interfaces_test
