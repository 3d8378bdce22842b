// The slot's settings through ITarnCaptureEx: saved and loaded on request, the reset leaving the
// registry to the next save, failures reported as failures, and the parameter sets keeping the
// camera's own orientation under the flip option.
#include <gtest/gtest.h>

#include <string>

#include "filter/registry_keys.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/registry_guard.h"
#include "tests/support/temp_directory.h"

namespace settings_test {
namespace {

// Compared with the whole of ropEffects, so the tests also expect no other effect to be set.
constexpr int kRopFlipVertical = 0x8;

class SettingsMethodsTest : public SettingsTest {
 protected:
  // The test's own reference goes first, since an outstanding COM reference would keep the filter
  // alive through the base fixture's teardown.
  void TearDown() override {
    capture.Reset();
    SettingsTest::TearDown();
  }
  // ASSERT_NO_FATAL_FAILURE is needed because a failed ASSERT inside Create returns only from
  // Create; without it the query would run on a filter that was not made.
  void CreateWithInterface() {
    ASSERT_NO_FATAL_FAILURE(Create());
    ASSERT_EQ(slot.filter.As(&capture), S_OK);
  }
  void ChooseFormat(const GUID& subtype, LONG width, LONG height) {
    CMediaType type = slot.ListedAt(subtype, width, height, 800000);
    ASSERT_EQ(slot.config->SetFormat(&type), S_OK);
  }
  LONG PinWidth() const { return HeaderOf(slot.Format()).bmiHeader.biWidth; }

  ComPtr<ITarnCaptureEx> capture;
};

TEST_F(SettingsMethodsTest, SavedOnRequestAndLoadedBackWithTheirFormat) {
  CreateWithInterface();
  ChooseFormat(MEDIASUBTYPE_RGB24, 640, 480);
  ASSERT_EQ(capture->SaveSettings(), S_OK);
  EXPECT_EQ(Stored("ImageSize", "Width"), 640) << "written at once, not only at the release";

  // Moves away from the saved format in size and in bit depth, so the 640 and 24 found after the
  // load can come only from the registry.
  ChooseFormat(MEDIASUBTYPE_RGB32, 320, 240);
  ASSERT_EQ(capture->LoadSettings(), S_OK);
  EXPECT_EQ(PinWidth(), 640);
  EXPECT_EQ(CameraState().imageAoi.width, 640);
  EXPECT_EQ(HeaderOf(slot.Format()).bmiHeader.biBitCount, 24);

  ChooseFormat(MEDIASUBTYPE_RGB32, 320, 240);
  ASSERT_EQ(capture->LoadParameters("/host/registry1"), S_OK);
  EXPECT_EQ(PinWidth(), 640) << "the reserved name loads the slot's settings too";
}

TEST_F(SettingsMethodsTest, AFormatThatCannotBeRestoredFailsTheLoad) {
  CreateWithInterface();
  ChooseFormat(MEDIASUBTYPE_RGB24, 640, 480);
  ASSERT_EQ(capture->SaveSettings(), S_OK);
  ChooseFormat(MEDIASUBTYPE_RGB32, 320, 240);
  // The reader sets the colour mode once; the format's restore sets it again and is refused.
  ASSERT_EQ(simctl_InjectStatusOnSet("tn_SetColorMode", 1, 1, 1), 0);
  const HRESULT hr = capture->LoadSettings();
  EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
}

TEST_F(SettingsMethodsTest, TheResetLeavesTheRegistryToTheNextSave) {
  CreateWithInterface();
  ChooseFormat(MEDIASUBTYPE_RGB24, 640, 480);
  ASSERT_EQ(capture->SaveSettings(), S_OK);
  // A copy of the whole tree, so that any value the reset wrote or removed would show, not just
  // the width.
  const StoredTree saved = StoredValues();
  ASSERT_EQ(capture->ResetDefaults(), S_OK);
  EXPECT_TRUE(StoredValues() == saved);
  EXPECT_EQ(PinWidth(), 1280);
  // This reference must be dropped before Release, or the filter would outlive it and the save on
  // release would not have happened yet.
  capture.Reset();
  Release();
  EXPECT_EQ(Stored("ImageSize", "Width"), 1280) << "the release saves the defaults";
}

TEST_F(SettingsMethodsTest, ACameraWithoutASensorNameCannotSave) {
  UseScenario("[camera]\ncamera_id = 1\nsensor_name =\n");
  CreateWithInterface();
  EXPECT_EQ(capture->SaveSettings(), E_FAIL);
  // The refusal must leave nothing behind, not even part of a tree.
  EXPECT_TRUE(StoredValues().empty());
}

TEST_F(SettingsMethodsTest, AParameterSetHoldsTheCamerasOrientationWithoutTheFlip) {
  using testing_support::ScopedRegistryValue;
  // Both registry views are set, so the option is found by a 32-bit and a 64-bit build alike. They
  // are written before the filter is created, and the flip is already in the camera right after
  // that.
  ScopedRegistryValue native(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "FlipImageVertical", 1);
  ScopedRegistryValue wow64(HKEY_LOCAL_MACHINE, kTarnRegistryKeyWow64, "FlipImageVertical", 1);
  ASSERT_TRUE(native.Written() && wow64.Written());
  CreateWithInterface();
  ASSERT_EQ(CameraState().ropEffects, kRopFlipVertical);

  const testing_support::TempDirectory directory;
  const std::wstring file = directory.File(L"flipped.ini");
  const std::string name(file.begin(), file.end());
  ASSERT_EQ(capture->SaveParameters(name.c_str()), S_OK);
  EXPECT_NE(directory.Read(L"flipped.ini").find("rop_effects = 0"), std::string::npos)
      << directory.Read(L"flipped.ini");
  EXPECT_EQ(CameraState().ropEffects, kRopFlipVertical) << "the camera stays flipped";

  // The same check for a set kept in the camera instead of a file.
  ASSERT_EQ(capture->SaveParameters("/cam/set"), S_OK);
  EXPECT_EQ(CameraState().ropEffects, kRopFlipVertical);
  // The file holds rop_effects = 0, so loading it alone would leave the camera unflipped; finding
  // 0x8 afterwards shows that the flip was applied again.
  ASSERT_EQ(capture->LoadParameters(name.c_str()), S_OK);
  EXPECT_EQ(CameraState().ropEffects, kRopFlipVertical) << "a loaded set gets the flip on top";
}

}  // namespace
}  // namespace settings_test
