// The registered slots as a capture application finds them: through the system device enumerator
// in the video input device category. Creating a filter from an entry's moniker needs the slot
// filters, which are tested with them.
#include <gtest/gtest.h>

#include <dshow.h>
#include <wrl/client.h>

#include <set>

#include "filter/slot_ids.h"
#include "module/device_category.h"
#include "module/slot_names.h"
#include "tests/registration/registration_names.h"

using Microsoft::WRL::ComPtr;

namespace registration_test {
namespace {

class CategoryView : public RegistrationTest {};

TEST_F(CategoryView, RegisteredSlotsAreListedWithNameAndDevicePath) {
  SetMachineDword(kMachineKey, "UseCameraNames", 1);
  ASSERT_EQ(TarnModule::Get().RegisterServer(), S_OK);

  EXPECT_EQ(SlotNames(), (SlotNameMap{{1, L"TN-1300C_4102000001"}, {2, L"TN-1300M_4102000002"}}));
  std::map<int, CategoryEntry> entries = SlotEntries();
  std::set<std::wstring> paths;
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.second.devicePath, entry.second.friendlyName) << entry.first;
    paths.insert(entry.second.devicePath);
    // The entry's moniker names the category and the slot's instance name.
    const std::wstring instance = InstanceNameW(kSlotClassIds[entry.first - 1]);
    const std::wstring& display = entry.second.displayName;
    EXPECT_NE(display.find(L"{860BB310-5D01-11D0-BD3B-00A0C911CE86}"), std::wstring::npos) << entry.first;
    ASSERT_GE(display.size(), instance.size());
    EXPECT_EQ(display.substr(display.size() - instance.size()), instance) << entry.first;
  }
  EXPECT_EQ(paths.size(), entries.size());
}

TEST_F(CategoryView, AnotherRegistrationRenamesTheEntriesAndTheirPaths) {
  SetMachineDword(kMachineKey, "UseCameraNames", 1);
  ASSERT_EQ(TarnModule::Get().RegisterServer(), S_OK);
  SetMachineDword(kMachineKey, "UseCameraNames", 0);
  ASSERT_EQ(TarnModule::Get().RegisterServer(), S_OK);

  std::map<int, CategoryEntry> entries = SlotEntries();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& entry : entries) {
    EXPECT_EQ(entry.second.friendlyName, WidenAnsi(NumberedDeviceName(entry.first)));
    EXPECT_EQ(entry.second.devicePath, entry.second.friendlyName);
  }
}

// Where the filter mapper hands out no moniker for a new entry, the device path is written through
// the one the enumerator lists for the slot.
TEST_F(CategoryView, DevicePathWithoutTheMappersMoniker) {
  ComPtr<IFilterMapper2> mapper;
  ASSERT_EQ(CreateFilterMapper(&mapper), S_OK);
  ASSERT_EQ(RegisterSlotEntry(mapper.Get(), 5, L"Fifth", nullptr), S_OK);
  ASSERT_EQ(RegisterSlotEntry(mapper.Get(), 6, L"Sixth", nullptr), S_OK);
  EXPECT_EQ(SlotEntries()[5].devicePath, L"");

  EXPECT_TRUE(WriteDevicePath(nullptr, 5));

  std::map<int, CategoryEntry> entries = SlotEntries();
  EXPECT_EQ(entries[5].devicePath, L"Fifth");
  EXPECT_EQ(entries[6].devicePath, L"");
  // No entry, no path.
  EXPECT_FALSE(WriteDevicePath(nullptr, 7));
  EXPECT_FALSE(WriteDevicePath(nullptr, 0));
  EXPECT_EQ(RegisterSlotEntry(mapper.Get(), 25, L"None", nullptr), E_INVALIDARG);
  EXPECT_EQ(RegisterSlotEntry(nullptr, 1, L"None", nullptr), E_POINTER);
}

}  // namespace
}  // namespace registration_test
