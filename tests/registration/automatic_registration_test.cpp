// DllRegisterServer with automatic registering: the connected cameras become the slots, in the
// order the camera library lists them.
#include <gtest/gtest.h>

#include "filter/slot_ids.h"
#include "module/slot_names.h"
#include "tests/registration/registration_names.h"

namespace registration_test {
namespace {

class AutomaticRegistration : public RegistrationTest {};

// The UseCameraNames value to store, and the names then expected for slots 1 and 2.
struct NamingCase {
  DWORD useCameraNames;
  const wchar_t* first;
  const wchar_t* second;
};

// RegistrationTest is already a fixture, so only the parameter access is mixed in.
class AutomaticNaming : public AutomaticRegistration, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(AutomaticNaming, TwoCamerasBecomeTwoSlotsInLibraryOrder) {
  // The library lists camera id 2 first: the slots follow the list, not the camera ids.
  LoadScenario(Scenario({{2, 7, "4102000007"}, {1, 3, "4102000003"}}));
  SetMachineDword(kMachineKey, "UseCameraNames", GetParam().useCameraNames);
  // All 24 slots exist before registering, so the test also covers removal: the map compared below
  // must hold two entries and no others.
  ASSERT_EQ(TarnModule::Get().Install(TRUE, L"24"), S_OK);

  EXPECT_EQ(TarnModule::Get().RegisterServer(), S_OK);

  const SlotNameMap names = SlotNames();
  EXPECT_EQ(names, (SlotNameMap{{1, GetParam().first}, {2, GetParam().second}}));
  const struct {
    int slot;
    DWORD deviceId;
    const char* serial;
  } expected[] = {{1, 7, "4102000007"}, {2, 3, "4102000003"}};
  // Camera id 2 with device id 7 is listed first and must fill slot 1. Slots count from 1 and
  // kSlotClassIds from 0, hence the -1 in the lookup.
  for (const auto& slot : expected) {
    const std::string key = SlotKey(slot.slot);
    EXPECT_EQ(MachineString(key, "GUID"), InstanceName(kSlotClassIds[slot.slot - 1])) << key;
    EXPECT_EQ(WidenAnsi(MachineString(key, "Friendly Name")), names.at(slot.slot)) << key;
    EXPECT_EQ(MachineDword(key, "Id"), slot.slot) << key;
    EXPECT_EQ(MachineDword(key, "Device Id"), slot.deviceId) << key;
    EXPECT_EQ(MachineString(key, "Serialnumber"), slot.serial) << key;
  }
  for (const char* key : {kMachineKey, kWowKey}) {
    EXPECT_EQ(MachineDword(key, "NoOfCameras"), 2) << key;
    EXPECT_EQ(MachineDword(key, "UseCameraNames"), GetParam().useCameraNames) << key;
    EXPECT_EQ(MachineDword(key, "AutomaticRegister"), 1) << key;
  }
  // The keys of the slots above the count stay (DllInstall wrote them); only the entries go.
  EXPECT_EQ(MachineString(SlotKey(3), "Friendly Name"), "Tarn Capture Device 3");
}

// With camera names on, a name joins camera id and serial number, as in TN-2_4102000007. With them
// off, it carries the slot number.
INSTANTIATE_TEST_SUITE_P(Names, AutomaticNaming,
                         ::testing::Values(NamingCase{1, L"TN-2_4102000007", L"TN-1_4102000003"},
                                           NamingCase{0, L"Tarn Capture Device 1", L"Tarn Capture Device 2"}),
                         [](const ::testing::TestParamInfo<NamingCase>& info) {
                           return info.param.useCameraNames ? std::string("CameraNames") : std::string("Numbered");
                         });

// An empty list is a valid answer and returns S_OK, unlike a list that cannot be read, which gives
// S_FALSE and changes nothing.
TEST_F(AutomaticRegistration, NoCameraRemovesEverySlot) {
  LoadScenario("version = 4.0.0\n");
  ASSERT_EQ(TarnModule::Get().Install(TRUE, L"24"), S_OK);
  // Without entries beforehand, the empty list after registering would prove nothing.
  ASSERT_EQ(SlotEntries().size(), 24u);

  EXPECT_EQ(TarnModule::Get().RegisterServer(), S_OK);

  EXPECT_TRUE(SlotEntries().empty());
  for (const char* key : {kMachineKey, kWowKey}) EXPECT_EQ(MachineDword(key, "NoOfCameras"), 0) << key;
}

// Device ids equal the position in the list, so device 24 in slot 24 shows that the first 24 of 26
// cameras are kept and the last two dropped.
TEST_F(AutomaticRegistration, MoreCamerasThanSlotsRegisterTwentyFour) {
  std::string scenario = "version = 4.0.0\n";
  for (int camera = 1; camera <= 26; ++camera)
    scenario += "[camera]\ncamera_id = " + std::to_string(camera) + "\ndevice_id = " + std::to_string(camera) + "\n";
  LoadScenario(scenario);

  EXPECT_EQ(TarnModule::Get().RegisterServer(), S_OK);

  EXPECT_EQ(SlotEntries().size(), 24u);
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 24);
  EXPECT_EQ(MachineDword(SlotKey(24), "Device Id"), 24);
  EXPECT_FALSE(MachineKeyExists(SlotKey(25)));
}

// A camera list that cannot be read leaves the registration as it was.
struct ListFailure {
  const char* entryPoint;
  int status;
};

// Each parameter names the library call that fails and the status it returns.
class UnreadableCameraList : public AutomaticRegistration, public ::testing::WithParamInterface<ListFailure> {};

TEST_P(UnreadableCameraList, EndsWithSFalseAndWritesNothing) {
  // Install replaces this 5 with 2, so the 2 found at the end is Install's count. Camera names are
  // switched on as well, so a registration that went ahead would have renamed the slots.
  SetMachineDword(kMachineKey, "NoOfCameras", 5);
  SetMachineDword(kMachineKey, "UseCameraNames", 1);
  ASSERT_EQ(TarnModule::Get().Install(TRUE, L"2"), S_OK);
  ASSERT_EQ(simctl_InjectStatus(GetParam().entryPoint, 1, GetParam().status), 0);

  // S_FALSE passes SUCCEEDED(), so only an exact comparison tells it from S_OK.
  EXPECT_EQ(TarnModule::Get().RegisterServer(), S_FALSE);

  EXPECT_EQ(SlotNames(), (SlotNameMap{{1, L"Tarn Capture Device 1"}, {2, L"Tarn Capture Device 2"}}));
  EXPECT_EQ(SlotEntries()[1].devicePath, L"");
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 2);
  EXPECT_EQ(MachineDword(kMachineKey, "UseCameraNames"), 1);
  EXPECT_EQ(MachineDword(SlotKey(1), "Device Id"), -1);
  // A completed registration writes this key too, so its absence shows that this one stopped
  // before writing.
  EXPECT_FALSE(MachineKeyExists(kWowKey));
}

INSTANTIATE_TEST_SUITE_P(Failures, UnreadableCameraList,
                         ::testing::Values(ListFailure{"tn_GetCameraList", 3}, ListFailure{"tn_GetNumberOfCameras", 1}),
                         [](const ::testing::TestParamInfo<ListFailure>& info) {
                           // Skips the "tn_" prefix: tn_GetCameraList becomes GetCameraList.
                           return std::string(info.param.entryPoint + 3);
                         });

}  // namespace
}  // namespace registration_test
