// The Device, Misc and Lens pages on real dialogs: each control's action followed to the camera
// or the registry and back to what the page shows; the settings' round trip through the camera's
// stored set; identity fields that fill the camera's records; versions; the frame counters of a
// running graph; and clearing the automatic focus, which leaves the lens where it is. Every
// machine option the pages may write is guarded, so the tests leave the registry as they found it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dshow.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/registration_fixture.h"
#include "tests/support/registry_guard.h"
#include "tests/support/wait.h"

namespace pages_test {
namespace {

using testing_support::CameraState;
using testing_support::MachineDword;

constexpr const char* kKeys[] = {"Software\\Norvik\\Tarn\\DirectShow",
                                 "Software\\WOW6432Node\\Norvik\\Tarn\\DirectShow"};
constexpr const char kSettingsKey[] = "Software\\Norvik\\Tarn\\DirectShow\\Device1\\Settings";
constexpr const char* kOptions[] = {"FlipImageVertical", "AutomaticRegister", "UseCameraNames"};

class DevicePages : public PagesGui {
 protected:
  void SetUp() override {
    PagesGui::SetUp();
    if (IsSkipped()) return;
    for (const char* key : kKeys)
      for (const char* option : kOptions)
        guards.push_back(std::make_unique<testing_support::ScopedRegistryValue>(HKEY_LOCAL_MACHINE, key, option, 0));
  }
  void TearDown() override {
    PagesGui::TearDown();
    guards.clear();
  }

  std::vector<std::unique_ptr<testing_support::ScopedRegistryValue>> guards;
};

// One action of the user and where it lands: a machine option in both registry views, or a
// value of the simulated camera; then what the page shows of it.
enum class Lands { Option, StoredSet, AutoFocus, FocusPosition, Stabilisation };

struct BindingRow {
  const char* name;
  const CLSID* clsid;
  const char* scenario;
  int location;  // the entry of the location list chosen first, -1 for none
  int control;   // clicked, or a trackbar moved to `position`
  long position;
  Lands lands;
  const char* option;
  long expected;
  int shownCheck;  // checked exactly when `expected` is non-zero; 0 for none
  int shownText;
  const wchar_t* text;
};

const BindingRow kBindings[] = {
    {"BottomUp", &CLSID_TarnPageDevice, kColour, -1, IDC_DV_BOTTOM_UP, 0, Lands::Option, "FlipImageVertical", 1,
     IDC_DV_BOTTOM_UP, IDC_DV_STATUS, L""},
    {"CameraNames", &CLSID_TarnPageDevice, kColour, -1, IDC_DV_CAMERA_NAMES, 0, Lands::Option, "UseCameraNames", 1,
     IDC_DV_CAMERA_NAMES, IDC_DV_STATUS, L""},
    {"SaveToTheCamera", &CLSID_TarnPageDevice, kColour, 1, IDC_DV_SAVE, 0, Lands::StoredSet, nullptr, 1, 0,
     IDC_DV_STATUS, L"Settings saved."},
    {"LoadFromAnEmptyCamera", &CLSID_TarnPageDevice, kColour, 1, IDC_DV_LOAD, 0, Lands::StoredSet, nullptr, 0, 0,
     IDC_DV_STATUS, L"The settings could not be loaded."},
    // The page opens on the library's own file choice, which this camera has no file for.
    {"SaveToTheLibrarysChoice", &CLSID_TarnPageDevice, kColour, -1, IDC_DV_SAVE, 0, Lands::StoredSet, nullptr, 0, 0,
     IDC_DV_STATUS, L"The settings could not be saved."},
    {"AutoFocusOn", &CLSID_TarnPageLens, kColour, -1, IDC_LN_AUTO_FOCUS, 0, Lands::AutoFocus, nullptr, 1,
     IDC_LN_AUTO_FOCUS, 0, nullptr},
    {"FocusPosition", &CLSID_TarnPageLens, kColour, -1, IDC_LN_FOCUS, 620, Lands::FocusPosition, nullptr, 620, 0,
     IDC_LN_FOCUS_VALUE, L"620"},
    {"Stabilisation", &CLSID_TarnPageLens, kColour, -1, IDC_LN_STAB_ENABLE, 0, Lands::Stabilisation, nullptr, 1,
     IDC_LN_STAB_ENABLE, 0, nullptr},
};

long Landed(const BindingRow& row) {
  const SimCameraState state = CameraState();
  switch (row.lands) {
    case Lands::Option:
      return MachineDword(kKeys[0], row.option) == MachineDword(kKeys[1], row.option)
                 ? static_cast<long>(MachineDword(kKeys[0], row.option))
                 : -2;
    case Lands::StoredSet:
      return state.storedParameterSet;
    case Lands::AutoFocus:
      return state.autoFocus;
    case Lands::FocusPosition:
      return state.focusPosition;
    case Lands::Stabilisation:
      return state.imageStabilization;
  }
  return -1;
}

class PageBindings : public DevicePages, public ::testing::WithParamInterface<BindingRow> {};

TEST_P(PageBindings, TheActionLandsAndThePageShowsIt) {
  const BindingRow& row = GetParam();
  CreateFilter(row.scenario);
  OpenPage(*row.clsid);
  if (row.location >= 0) Choose(IDC_DV_LOCATION, row.location);
  ASSERT_TRUE(IsWindowEnabled(Item(row.control)));
  if (row.position != 0)
    Slide(row.control, row.position, SB_ENDSCROLL);
  else
    Click(row.control);
  EXPECT_EQ(Landed(row), row.expected);
  if (row.shownCheck != 0) {
    EXPECT_EQ(Checked(row.shownCheck), row.expected != 0);
  }
  if (row.shownText != 0) {
    EXPECT_EQ(Text(row.shownText), row.text);
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageBindings, ::testing::ValuesIn(kBindings),
                         [](const ::testing::TestParamInfo<BindingRow>& info) { return std::string(info.param.name); });

// Opening, painting and the timer's ticks read and write nothing: no parameter set, no reset, no
// machine option, no lens or stabilisation change.
TEST_F(DevicePages, LookingWritesNothing) {
  CreateFilter(kColour);
  const SimCameraState before = CameraState();
  simctl_ClearCallLog();
  for (const CLSID* clsid : {&CLSID_TarnPageDevice, &CLSID_TarnPageMisc, &CLSID_TarnPageLens}) {
    OpenPage(*clsid);
    HWND received = Item(IDC_DV_RECEIVED);
    if (received != nullptr) {
      // Two of the Device page's timer ticks, each of which shows the counters afresh.
      SetWindowTextW(received, L"");
      ASSERT_TRUE(PumpUntil([&] { return Text(IDC_DV_RECEIVED) != L""; })) << "a first tick";
      SetWindowTextW(received, L"");
      ASSERT_TRUE(PumpUntil([&] { return Text(IDC_DV_RECEIVED) != L""; })) << "a second tick";
    }
    Look();
    ClosePage();
  }
  EXPECT_TRUE(testing_support::CallsOf("tn_ParameterSet").empty());
  EXPECT_TRUE(testing_support::CallsOf("tn_ResetToDefault").empty());
  const SimCameraState after = CameraState();
  EXPECT_EQ(after.autoFocus, before.autoFocus);
  EXPECT_EQ(after.focusPosition, before.focusPosition);
  EXPECT_EQ(after.imageStabilization, before.imageStabilization);
  EXPECT_EQ(after.storedParameterSet, before.storedParameterSet);
  for (const char* key : kKeys)
    for (const char* option : kOptions) EXPECT_EQ(MachineDword(key, option), 0) << key << "\\" << option;
}

// Saved in the camera, changed, loaded back: the camera has the saved exposure again; reset: the
// camera's default. Each step says so in the status line.
TEST_F(DevicePages, SettingsSavedChangedLoadedAndReset) {
  CreateFilter(kColour);
  ComPtr<ITarnCapturePin> capturePin;
  ASSERT_EQ(pin.As(&capturePin), S_OK);
  ASSERT_EQ(capturePin->SetExposureTime(20000), S_OK);
  const double saved = CameraState().exposureMs;
  OpenPage(CLSID_TarnPageDevice);
  EXPECT_EQ(ItemText(IDC_DV_LOCATION, static_cast<int>(SendMessageW(Item(IDC_DV_LOCATION), CB_GETCURSEL, 0, 0))),
            L"display file selection box");
  Choose(IDC_DV_LOCATION, 1);
  EXPECT_EQ(ItemText(IDC_DV_LOCATION, 1), L"EEPRom user set ");
  HKEY settings = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &settings), ERROR_SUCCESS)
      << "choosing a location saves nothing";
  Click(IDC_DV_SAVE);
  EXPECT_EQ(Text(IDC_DV_STATUS), L"Settings saved.");
  ASSERT_EQ(capturePin->SetExposureTime(10000), S_OK);
  ASSERT_NE(CameraState().exposureMs, saved);
  Click(IDC_DV_LOAD);
  EXPECT_EQ(Text(IDC_DV_STATUS), L"Settings loaded.");
  EXPECT_EQ(CameraState().exposureMs, saved);
  Click(IDC_DV_RESET);
  EXPECT_EQ(Text(IDC_DV_STATUS), L"Defaults restored.");
  EXPECT_EQ(testing_support::CallsOf("tn_ResetToDefault").size(), 1u);
  EXPECT_TRUE(Shoot("device_colour-after_reset"));
}

// "local registry" saves the slot's settings under the current user; they load back from there.
TEST_F(DevicePages, TheLocalRegistryHoldsTheSlotsSettings) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageDevice);
  Choose(IDC_DV_LOCATION, 0);
  Click(IDC_DV_SAVE);
  EXPECT_EQ(Text(IDC_DV_STATUS), L"Settings saved.");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  Click(IDC_DV_LOAD);
  EXPECT_EQ(Text(IDC_DV_STATUS), L"Settings loaded.");
}

// Clearing the box writes 0 into both views, and the box then shows what the 32-bit view holds.
TEST_F(DevicePages, ClearingBottomUpWritesBothViews) {
  testing_support::ScopedRegistryValue on64(HKEY_LOCAL_MACHINE, kKeys[0], "FlipImageVertical", 1);
  testing_support::ScopedRegistryValue on32(HKEY_LOCAL_MACHINE, kKeys[1], "FlipImageVertical", 1);
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageDevice);
  ASSERT_TRUE(Checked(IDC_DV_BOTTOM_UP));
  Click(IDC_DV_BOTTOM_UP);
  EXPECT_EQ(MachineDword(kKeys[0], "FlipImageVertical"), 0);
  EXPECT_EQ(MachineDword(kKeys[1], "FlipImageVertical"), 0);
  EXPECT_FALSE(Checked(IDC_DV_BOTTOM_UP));
}

// A sensor name of all 32 characters comes without a terminator: the page shows it whole and
// nothing beyond it.
TEST_F(DevicePages, IdentityFieldsThatFillTheirRecords) {
  CreateFilter(
      "[camera]\ncamera_id = 1\nsensor_name = ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\nserial = 4102000001\n"
      "max_width = 2448\nmax_height = 2048\n");
  OpenPage(CLSID_TarnPageDevice);
  EXPECT_EQ(Text(IDC_DV_MODEL), L"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(Text(IDC_DV_SERIAL), L"4102000001");
  EXPECT_EQ(Text(IDC_DV_RESOLUTION), L"2448 x 2048");
  // No camera manager runs here: automatic registering is shown, but cannot be changed.
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_DV_AUTO_REGISTER)));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_DV_CAMERA_NAMES)));
}

// While the graph runs the settings buttons are off and the timer shows frames arriving.
TEST_F(DevicePages, RunningTheCountersFollowTheStream) {
  CreateFilter(kColour);
  ASSERT_NO_FATAL_FAILURE(RunGraph());
  OpenPage(CLSID_TarnPageDevice);
  for (int id : {IDC_DV_SAVE, IDC_DV_LOAD, IDC_DV_RESET}) EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  EXPECT_NE(Text(IDC_DV_STATUS), L"");
  const long first = std::wcstol(Text(IDC_DV_RECEIVED).c_str(), nullptr, 10);
  EXPECT_TRUE(PumpUntil([&] { return std::wcstol(Text(IDC_DV_RECEIVED).c_str(), nullptr, 10) > first; }))
      << "the received count grows";
  EXPECT_NE(Text(IDC_DV_DROPPED), L"");
  EXPECT_TRUE(Shoot("device_colour-running"));
  ClosePage();
  ASSERT_NO_FATAL_FAILURE(StopGraph());
}

TEST_F(DevicePages, MiscShowsBothVersions) {
  CreateFilter(std::string("version = 0x04500123\n") + kColour);
  OpenPage(CLSID_TarnPageMisc);
  EXPECT_EQ(Text(IDC_MISC_FILTER_VERSION), L"Version: 2.20.0008");
  EXPECT_EQ(Text(IDC_MISC_LIBRARY_VERSION), L"SDK Version: 4.80.0291");
  EXPECT_TRUE(Shoot("misc_colour"));
}

// The automatic focus switched off keeps the lens at its position; the slider shows that
// position, not the one it had before.
TEST_F(DevicePages, ClearingAutoFocusLeavesTheLensWhereItIs) {
  CreateFilter(kColour);
  ComPtr<IAMCameraControl> control;
  ASSERT_EQ(pin.As(&control), S_OK);
  ASSERT_EQ(control->Set(CameraControl_Focus, 620, CameraControl_Flags_Manual), S_OK);
  ASSERT_EQ(control->Set(CameraControl_Focus, 0, CameraControl_Flags_Auto), S_OK);
  OpenPage(CLSID_TarnPageLens);
  ASSERT_TRUE(Checked(IDC_LN_AUTO_FOCUS));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_LN_FOCUS)));
  EXPECT_TRUE(Shoot("lens_colour-auto"));
  ASSERT_NE(SendMessageW(Item(IDC_LN_FOCUS), TBM_GETPOS, 0, 0), 620);

  Click(IDC_LN_AUTO_FOCUS);
  EXPECT_EQ(CameraState().autoFocus, 0);
  EXPECT_EQ(CameraState().focusPosition, 620);
  EXPECT_FALSE(Checked(IDC_LN_AUTO_FOCUS));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_LN_FOCUS)));
  EXPECT_EQ(SendMessageW(Item(IDC_LN_FOCUS), TBM_GETPOS, 0, 0), 620);
  EXPECT_EQ(Text(IDC_LN_FOCUS_VALUE), L"620");
}

// A lens that only focuses itself has no position to set: its slider stays disabled, with the
// automatic on or off; without stabilisation that box is disabled too.
TEST_F(DevicePages, AnAutomaticOnlyLensHasNoManualFocus) {
  CreateFilter("[camera]\ncamera_id = 1\nfocus = 1\nstabilization = no\n");
  OpenPage(CLSID_TarnPageLens);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_LN_AUTO_FOCUS)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_LN_FOCUS)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_LN_STAB_ENABLE)));
  EXPECT_TRUE(Shoot("lens_colour-auto_only"));
  Click(IDC_LN_AUTO_FOCUS);
  EXPECT_EQ(CameraState().autoFocus, Checked(IDC_LN_AUTO_FOCUS) ? 1 : 0);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_LN_FOCUS)));
}

}  // namespace
}  // namespace pages_test
