// The SDK header serves C and C++ alike: a C translation unit reaches the pin's custom interface
// through its vtable and lands on the camera call of the slot it names.
#include "TarnCapture.h"
#include "tests/stream_config/sdk_from_c.h"
#include "tests/stream_config/stream_config_fixture.h"

namespace stream_config_test {
namespace {

TEST_F(StreamConfigTest, CCallersReachThePinsInterfaceByItsSlots) {
  CreateFilter();
  simctl_ClearCallLog();
  long readBack = 0;
  ASSERT_EQ(SdkFromCSetExposure(pin.Get(), 4000, &readBack), S_OK);
  EXPECT_NEAR(readBack, 4000, 50);
  EXPECT_FALSE(testing_support::CallsOf("tn_SetExposureTime").empty());
  long mode = 0;
  ASSERT_EQ(SdkFromCRgb8ColorMode(pin.Get(), &mode), S_OK);
  EXPECT_EQ(mode, 6);
}

TEST_F(StreamConfigTest, TheSlotIdentifiersAreTheFactories) {
  const CLSID* const slots[] = {&CLSID_TarnCaptureSlot1, &CLSID_TarnCaptureSlot12, &CLSID_TarnCaptureSlot24};
  const int numbers[] = {1, 12, 24};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(SlotOfClassId(*slots[i]), numbers[i]);
  EXPECT_EQ(SlotOfClassId(IID_ITarnCapturePin), 0);
}

}  // namespace
}  // namespace stream_config_test
