// TarnCapture.ax registered as users register it: with regsvr32, in a process of its own.
#include <gtest/gtest.h>

#include "tests/registration/registration_names.h"

namespace registration_test {
namespace {

class Regsvr32 : public RegistrationTest {};

TEST_F(Regsvr32, RegistersTheConnectedCamerasWithoutADialogAndUnregisters) {
  SetMachineDword(kMachineKey, "UseCameraNames", 1);
  // The simulator of regsvr32's process starts with its default scenario: two cameras.
  ASSERT_EQ(RunRegsvr32(L"/s"), 0);
  EXPECT_EQ(SlotNames(), (SlotNameMap{{1, L"TN-1300C_4102000001"}, {2, L"TN-1300M_4102000002"}}));
  EXPECT_EQ(SlotEntries()[2].devicePath, L"TN-1300M_4102000002");
  EXPECT_EQ(MachineDword(SlotKey(2), "Device Id"), 2);

  ASSERT_EQ(RunRegsvr32(L"/s /u"), 0);
  EXPECT_TRUE(SlotEntries().empty());
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 0);
}

TEST_F(Regsvr32, InstallWithACountRegistersNumberedSlots) {
  ASSERT_EQ(RunRegsvr32(L"/s /n /i:3"), 0);
  EXPECT_EQ(SlotNames(),
            (SlotNameMap{{1, L"Tarn Capture Device 1"}, {2, L"Tarn Capture Device 2"}, {3, L"Tarn Capture Device 3"}}));
  EXPECT_EQ(MachineDword(kMachineKey, "NoOfCameras"), 3);

  ASSERT_EQ(RunRegsvr32(L"/s /u /n /i:3"), 0);
  EXPECT_TRUE(SlotEntries().empty());
}

}  // namespace
}  // namespace registration_test
