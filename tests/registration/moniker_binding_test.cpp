// A registered slot's moniker, as a capture application binds it: the slot's filter, which opens
// the camera the slot was registered for.
#include <gtest/gtest.h>

#include <dshow.h>
#include <wrl/client.h>

#include "filter/slot_ids.h"
#include "tests/registration/registration_names.h"
#include "tests/support/sim_fixture.h"

using Microsoft::WRL::ComPtr;

namespace registration_test {
namespace {

class MonikerBinding : public RegistrationTest {};

// The library lists device 12 (camera id 2) first, so slot 1 stands for device 12 and opens it by
// device id, whatever its camera id.
TEST_F(MonikerBinding, EachSlotsFilterOpensTheDeviceRegisteredForIt) {
  LoadScenario(Scenario({{2, 12, "SN-TWELVE"}, {1, 11, "SN-ELEVEN"}}));
  ASSERT_EQ(TarnModule::Get().RegisterServer(), S_OK);

  ComPtr<ICreateDevEnum> devices;
  ASSERT_EQ(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices)), S_OK);
  ComPtr<IEnumMoniker> monikers;
  ASSERT_EQ(devices->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &monikers, 0), S_OK);
  std::map<int, std::string> openedBySlot;
  ComPtr<IMoniker> moniker;
  while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IBaseFilter> filter;
    simctl_ClearCallLog();
    if (FAILED(moniker->BindToObject(nullptr, nullptr, IID_PPV_ARGS(&filter)))) continue;
    CLSID clsid = {};
    ASSERT_EQ(filter->GetClassID(&clsid), S_OK);
    int slot = SlotOfClassId(clsid);
    if (slot == 0) continue;
    auto opened = testing_support::CallsOf("tn_InitCamera");
    ASSERT_EQ(opened.size(), 1u) << "slot " << slot;
    openedBySlot[slot] = opened[0].substr(0, opened[0].find(','));
  }
  const std::map<int, std::string> expected = {{1, "tn_InitCamera([0x800c]"}, {2, "tn_InitCamera([0x800b]"}};
  EXPECT_EQ(openedBySlot, expected);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0) << "each filter closed its camera when released";
}

}  // namespace
}  // namespace registration_test
