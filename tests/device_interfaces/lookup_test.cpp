// The two interfaces as applications find them: on the filter and on its pin with the filter's
// identity, and every slot in order from C.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/device_interfaces/device_fixture.h"
#include "tests/device_interfaces/device_from_c.h"
#include "tools/graphkit/graph_helpers.h"

namespace device_interfaces_test {
namespace {

// Checks how applications find the two interfaces and that the C header's slot order matches the
// real vtables. The first test compares identifiers and the pointers obtained through the filter
// and through its output pin; Identity supports it, since COM defines two interfaces as one object
// only when both give the same IUnknown pointer. The second runs DeviceFromC and compares the
// camera commands in the log with the expected order, which CommandsOf extracts from the logged
// text.
ComPtr<IUnknown> Identity(IUnknown* object) {
  ComPtr<IUnknown> identity;
  EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&identity)), S_OK);
  return identity;
}

// The command (second argument) of each logged call of the entry point, in order.
std::vector<UINT> CommandsOf(const char* entry) {
  std::vector<UINT> commands;
  // The first ", " ends the first argument, and the number after it is read up to the next comma:
  // "tn_HotPixel(1, 33026, p, 42)" gives 33026.
  for (const std::string& line : testing_support::CallsOf(entry))
    commands.push_back(static_cast<UINT>(std::strtoul(line.c_str() + line.find(", ") + 2, nullptr, 10)));
  return commands;
}

TEST_F(DeviceInterfacesTest, BothHaveIdentifiersOfTheirOwnAndTheFiltersIdentityOnFilterAndPin) {
  Create();
  EXPECT_FALSE(IsEqualIID(IID_ITarnDeviceFeature, IID_ITarnHotPixel));
  for (const IID* known : {&IID_ITarnCapture, &IID_ITarnCaptureEx, &IID_ITarnCapturePin, &IID_ITarnGain,
                           &IID_ITarnScaler, &IID_ITarnImageFormat}) {
    EXPECT_FALSE(IsEqualIID(*known, IID_ITarnDeviceFeature));
    EXPECT_FALSE(IsEqualIID(*known, IID_ITarnHotPixel));
  }
  ComPtr<IPin> pin;
  ASSERT_EQ(graphkit::FindPin(filter.Get(), PINDIR_OUTPUT, pin.GetAddressOf()), S_OK);
  ComPtr<ITarnDeviceFeature> pinFeature;
  ComPtr<ITarnHotPixel> pinHotPixel;
  ASSERT_EQ(pin.As(&pinFeature), S_OK);
  ASSERT_EQ(pin.As(&pinHotPixel), S_OK);
  // This is stricter than a shared identity: the pin must hand out the very same interface
  // pointers as the filter, not wrappers of its own.
  EXPECT_EQ(pinFeature.Get(), feature.Get());
  EXPECT_EQ(pinHotPixel.Get(), hotPixel.Get());
  EXPECT_EQ(Identity(pinFeature.Get()).Get(), Identity(filter.Get()).Get());
  EXPECT_EQ(Identity(hotPixel.Get()).Get(), Identity(filter.Get()).Get());
  ComPtr<IBaseFilter> back;
  EXPECT_EQ(pinHotPixel.As(&back), S_OK);
}

// Each slot sends the command of its own row; only the byte 1 switches the sensor's correction on.
TEST_F(DeviceInterfacesTest, ACallerInCReachesEverySlotInOrder) {
  Create();
  DevicePassFromC pass;
  DeviceFromC(filter.Get(), &pass);
  EXPECT_EQ(pass.found[0], S_OK);
  EXPECT_EQ(pass.found[1], S_OK);
  // The order is that of the slots, not of the numbers: slot 14, SetLogMode, sends 0xD and slot
  // 15, GetLogMode, sends 0xC. Comparing whole vectors also catches a slot that sends nothing or
  // sends two commands, so the lists hold 50 and 25 entries, one for each slot.
  const std::vector<UINT> featureCommands = {
      0x1,  0x2,  0x3,  0x4,  0x5,  0x6,  0x7,  0x8,  0x9,  0xA,  0xB,  0xD,  0xC,  0xE,  0xF,  0x11, 0x10,
      0x12, 0x13, 0x15, 0x14, 0x17, 0x18, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x25, 0x26,
      0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x43, 0x42, 0x41, 0x31, 0x30, 0x2E, 0x2F, 0x34, 0x32, 0x33};
  const std::vector<UINT> hotPixelCommands = {0x0,    0x2,    0x4,    0x8,    0x8000, 0x8001, 0x8100, 0x8101, 0x8102,
                                              0x8103, 0x8104, 0x8105, 0x8111, 0x8112, 0x8106, 0x8107, 0x8108, 0x8109,
                                              0x810A, 0x810B, 0x810C, 0x810E, 0x810D, 0x810F, 0x8110};
  EXPECT_EQ(CommandsOf("tn_DeviceFeature"), featureCommands);
  EXPECT_EQ(CommandsOf("tn_HotPixel"), hotPixelCommands);
  EXPECT_EQ(pass.feature[3 - 3], S_OK);
  EXPECT_EQ(pass.values[3 - 3], 0x7FFFu) << "every simulated feature";
  EXPECT_EQ(pass.hotPixel[6 - 3], S_OK) << "sensor correction off";
  EXPECT_EQ(pass.hotPixel[12 - 3], S_OK) << "a one-pixel software user list";
  EXPECT_EQ(pass.hotPixel[11 - 3], S_OK) << "the empty software user list, before slot 12 sets it";
  EXPECT_EQ(pass.hotPixel[13 - 3], E_FAIL) << "a file in a missing folder";
}

}  // namespace
}  // namespace device_interfaces_test
