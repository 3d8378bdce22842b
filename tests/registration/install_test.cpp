// DllInstall and DllUnregisterServer: numbered slots without a dialog, and their removal.
#include <gtest/gtest.h>

#include <set>

#include "filter/slot_ids.h"
#include "module/slot_names.h"
#include "tests/registration/registration_names.h"

namespace registration_test {
namespace {

// Each row is a second Install call made while all 24 slots exist, and slots is how many must
// remain. The count in commandLine is capped at 24 and becomes 0 for negative, empty, null or
// non-numeric text. It has no effect when install is FALSE, so L"5" leaves 0.
struct InstallCase {
  const char* name;
  BOOL install;
  const wchar_t* commandLine;
  int slots;
};

class Install : public RegistrationTest, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(Install, RegistersTheNumberedSlotsAndRemovesTheRest) {
  // Filling all 24 slots first makes a smaller count prove removal: for L"3", slots 4 to 24 must
  // go. From an empty category, a call that just adds entries would pass too.
  ASSERT_EQ(TarnModule::Get().Install(TRUE, L"24"), S_OK);
  ASSERT_EQ(SlotEntries().size(), 24u);

  EXPECT_EQ(TarnModule::Get().Install(GetParam().install, GetParam().commandLine), S_OK);

  std::map<int, CategoryEntry> entries = SlotEntries();
  EXPECT_EQ(entries.size(), static_cast<size_t>(GetParam().slots));
  // The keys are distinct slot numbers from 1 up, so the right size with no key above slots means
  // exactly slots 1 to that count. With 0 slots the body does not run.
  for (const auto& entry : entries) {
    const int slot = entry.first;
    EXPECT_LE(slot, GetParam().slots);
    const std::string name = NumberedDeviceName(slot);
    EXPECT_EQ(entry.second.friendlyName, WidenAnsi(name));
    EXPECT_EQ(MachineString(SlotKey(slot), "Friendly Name"), name);
    EXPECT_EQ(MachineString(SlotKey(slot), "GUID"), InstanceName(kSlotClassIds[slot - 1]));
    EXPECT_EQ(MachineDword(SlotKey(slot), "Id"), slot);
    EXPECT_EQ(MachineDword(SlotKey(slot), "Device Id"), -1);
  }
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), GetParam().slots);
  // DllInstall keeps the options and leaves the other view alone.
  EXPECT_EQ(MachineDword(kMachineKey, "AutomaticRegister"), 1);
  EXPECT_FALSE(MachineKeyExists(kWowKey));
}

INSTANTIATE_TEST_SUITE_P(CommandLines, Install,
                         ::testing::Values(InstallCase{"Three", TRUE, L"3", 3}, InstallCase{"Thirty", TRUE, L"30", 24},
                                           InstallCase{"Uninstall", FALSE, L"5", 0}, InstallCase{"Empty", TRUE, L"", 0},
                                           InstallCase{"Null", TRUE, nullptr, 0},
                                           InstallCase{"Negative", TRUE, L"-4", 0},
                                           InstallCase{"NotANumber", TRUE, L"many", 0},
                                           InstallCase{"Huge", TRUE, L"99999999999999999999", 24}),
                         [](const ::testing::TestParamInfo<InstallCase>& info) {
                           // GoogleTest appends this to the test's name, so it must be unique per
                           // row and hold just letters, digits and underscores.
                           return std::string(info.param.name);
                         });

class Unregistration : public RegistrationTest {};

TEST_F(Unregistration, RemovesEveryEntryAndKeepsTheSlotRecords) {
  SetMachineDword(kMachineKey, "UseCameraNames", 1);
  ASSERT_EQ(TarnModule::Get().RegisterServer(), S_OK);
  ASSERT_EQ(SlotEntries().size(), 2u);
  // Entries DllInstall made above the registered count go as well.
  ASSERT_EQ(TarnModule::Get().Install(TRUE, L"6"), S_OK);

  EXPECT_EQ(TarnModule::Get().UnregisterServer(), S_OK);

  EXPECT_TRUE(SlotEntries().empty());
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 0);
  // RegisterServer wrote 2 to both views; Install and UnregisterServer leave this one alone, so it
  // still reads 2.
  EXPECT_EQ(MachineDword(kWowKey, "NoOfCameras"), 2);
  EXPECT_EQ(MachineDword(kMachineKey, "UseCameraNames"), 1);
  EXPECT_EQ(MachineDword(kMachineKey, "AutomaticRegister"), 1);
  // The camera data comes from RegisterServer and has to outlast both the numbered Install and the
  // removal of the entries.
  EXPECT_EQ(MachineDword(SlotKey(1), "Device Id"), 1);
  EXPECT_EQ(MachineString(SlotKey(2), "Serialnumber"), "4102000002");
}

TEST_F(Unregistration, WithNothingRegisteredSucceeds) {
  EXPECT_EQ(TarnModule::Get().UnregisterServer(), S_OK);
  EXPECT_TRUE(SlotEntries().empty());
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 0);
}

// Dropped zeros make the length vary: the widest class id gives 37 characters, braces and dashes
// included, which a fixed buffer must hold besides the terminator.
TEST(InstanceName, FieldsWithoutPaddingAndTheLastBytesInOneRun) {
  const CLSID clsid = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}};
  EXPECT_EQ(InstanceName(clsid), "{1234567-89ab-cdef-12345678}");
  EXPECT_EQ(InstanceNameW(clsid), L"{1234567-89ab-cdef-12345678}");
  const CLSID widest = {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
  EXPECT_EQ(InstanceName(widest), "{ffffffff-ffff-ffff-ffffffffffffffff}");
  EXPECT_EQ(InstanceName(CLSID()), "{0-0-0-00000000}");
}

// Distinct class ids do not guarantee distinct names, because dropped zeros blur the byte borders:
// bytes 0x01 0x23 and 0x12 0x03 both print as 123. The set swallows duplicates, so a collision
// shows as a smaller size.
TEST(InstanceName, EverySlotHasItsOwn) {
  std::set<std::string> names;
  for (const CLSID& clsid : kSlotClassIds) names.insert(InstanceName(clsid));
  EXPECT_EQ(names.size(), static_cast<size_t>(kSlotCount));
  // Slot 10's bytes 0x08 and 0x46 lose their leading zero and gain none.
  EXPECT_EQ(InstanceName(kSlotClassIds[9]), "{c3efe893-1916-4f77-bc1a825ccb6461e}");
}

}  // namespace
}  // namespace registration_test
