// Lifetimes whose end the registry or the camera makes hard: a camera unplugged before the filter
// goes or not telling one value, the machine's vertical-flip option, a group key the registry
// refuses to write.
#include <gtest/gtest.h>

#include <windows.h>
// After windows.h, whose declarations it uses.
#include <sddl.h>

#include <ostream>
#include <string>

#include "filter/registry_keys.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/registry_guard.h"

namespace settings_test {
namespace {

constexpr int kRopFlipVertical = 0x8;
constexpr int kRopFlipHorizontal = 0x40;
constexpr long kMirrorModes = VideoControlFlag_FlipHorizontal | VideoControlFlag_FlipVertical;

TEST_F(SettingsTest, ACameraUnpluggedBeforeTheReleaseLeavesTheStoredValuesAsTheyWere) {
  Create();
  CMediaType type = slot.ListedAt(MEDIASUBTYPE_RGB24, 640, 480, 800000);
  ASSERT_EQ(slot.config->SetFormat(&type), S_OK);
  NextLifetime();
  const StoredTree stored = StoredValues();
  ASSERT_EQ(Stored("ImageSize", "Width"), 640);

  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  Release();
  EXPECT_TRUE(StoredValues() == stored) << "a camera that does not answer stores nothing";

  ResetCameras();
  Create();
  EXPECT_EQ(HeaderOf(slot.Format()).bmiHeader.biWidth, 640);
  EXPECT_EQ(CameraState().imageAoi.width, 640);
  EXPECT_EQ(CameraState().ropEffects, 0) << "no mirror switched on";
}

// A value the camera does not tell at the release keeps what was stored for it; the writer goes
// on with the values after it.
struct UnansweredCase {
  const char* name;
  const char* entryPoint;  // its current-value query fails once at the release
  const char* group;
  const char* value;
  void (*change)(const SlotFilter&);  // in the lifetime whose release does not store it
};
void PrintTo(const UnansweredCase& testCase, std::ostream* out) { *out << testCase.name; }

constexpr int kQueryCurrent = 0x8000;

const UnansweredCase kUnanswered[] = {
    {"Orientation", "tn_SetRopEffect", "ImageSize", "Orientation",
     [](const SlotFilter& s) { ASSERT_EQ(s.videoControl->SetMode(s.pin.Get(), 0), S_OK); }},
    {"FrameRate", "tn_SetFrameRate", "Timing", "Framerate",
     [](const SlotFilter& s) {
       CMediaType type = s.ListedAt(MEDIASUBTYPE_RGB24, 640, 480, 1000000);
       ASSERT_EQ(s.config->SetFormat(&type), S_OK);
     }},
    {"Exposure", "tn_SetExposureTime", "Timing", "Exposure",
     [](const SlotFilter& s) { ASSERT_EQ(s.tarnPin->SetExposureTime(20000), S_OK); }},
};

class UnansweredValueTest : public SettingsTest, public ::testing::WithParamInterface<UnansweredCase> {};

TEST_P(UnansweredValueTest, KeepsItsStoredValue) {
  const UnansweredCase& testCase = GetParam();
  Create();
  ASSERT_EQ(slot.videoControl->SetMode(slot.pin.Get(), VideoControlFlag_FlipHorizontal), S_OK);
  CMediaType type = slot.ListedAt(MEDIASUBTYPE_RGB24, 640, 480, 800000);
  ASSERT_EQ(slot.config->SetFormat(&type), S_OK);
  ASSERT_EQ(slot.tarnPin->SetExposureTime(12340), S_OK);
  NextLifetime();
  const long long stored = Stored(testCase.group, testCase.value);
  ASSERT_NE(stored, -1);

  testCase.change(slot);
  ASSERT_EQ(slot.procAmp->Set(VideoProcAmp_Gamma, 180, VideoProcAmp_Flags_Manual), S_OK);
  ASSERT_EQ(simctl_InjectStatusWhere(testCase.entryPoint, kQueryCurrent, 0, 1, -1), 0) << simctl_GetLastError();
  Release();
  EXPECT_EQ(Stored(testCase.group, testCase.value), stored);
  EXPECT_EQ(Stored("Gain", "Gamma"), 180) << "the values after it are saved";
}

INSTANTIATE_TEST_SUITE_P(Values, UnansweredValueTest, ::testing::ValuesIn(kUnanswered),
                         [](const auto& info) { return std::string(info.param.name); });

// The camera runs flipped while each filter lives and unflipped after it; the stored orientation
// holds the mirrors the application chose, never the option's.
TEST_F(SettingsTest, TheFlipOptionMirrorsEveryLifetimeAndIsNeverStored) {
  using testing_support::ScopedRegistryValue;
  ScopedRegistryValue native(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "FlipImageVertical", 1);
  ScopedRegistryValue wow64(HKEY_LOCAL_MACHINE, kTarnRegistryKeyWow64, "FlipImageVertical", 1);
  ASSERT_TRUE(native.Written() && wow64.Written());
  for (int lifetime = 1; lifetime <= 3; ++lifetime) {
    const bool chosen = lifetime > 1;  // the horizontal mirror, chosen in the first lifetime
    ResetCameras();
    Create();
    long mode = 0;
    ASSERT_EQ(slot.videoControl->GetMode(slot.pin.Get(), &mode), S_OK);
    EXPECT_EQ(mode & kMirrorModes, VideoControlFlag_FlipVertical | (chosen ? VideoControlFlag_FlipHorizontal : 0))
        << "lifetime " << lifetime;
    EXPECT_EQ(CameraState().ropEffects, kRopFlipVertical | (chosen ? kRopFlipHorizontal : 0))
        << "lifetime " << lifetime;
    if (!chosen) ASSERT_EQ(slot.videoControl->SetMode(slot.pin.Get(), kMirrorModes), S_OK);
    Release();
    EXPECT_EQ(CameraState().ropEffects, kRopFlipHorizontal) << "unflipped after lifetime " << lifetime;
    EXPECT_EQ(Stored("ImageSize", "Orientation"), kRopFlipHorizontal) << "lifetime " << lifetime;
  }
}

// A key that everyone may read and delete but nobody may write into; writable again when it goes.
// The security is set on the key once it exists: Wine ignores security attributes given at
// creation.
class ReadOnlyKey {
 public:
  explicit ReadOnlyKey(const std::string& path) : m_path(path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (key != nullptr) RegCloseKey(key);
    SetDacl("D:P(A;;KRSDWDRC;;;WD)");
  }
  ~ReadOnlyKey() { SetDacl("D:P(A;;KA;;;WD)"); }
  ReadOnlyKey(const ReadOnlyKey&) = delete;
  ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

  bool RefusesWrites() const {
    HKEY key = nullptr;
    const LONG status =
        RegCreateKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status == ERROR_ACCESS_DENIED;
  }

 private:
  void SetDacl(const char* sddl) const {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr));
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(HKEY_CURRENT_USER, m_path.c_str(), 0, WRITE_DAC, &key);
    EXPECT_EQ(status, ERROR_SUCCESS) << m_path;
    if (status == ERROR_SUCCESS) {
      EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS) << m_path;
      RegCloseKey(key);
    }
    LocalFree(descriptor);
  }

  std::string m_path;
};

TEST_F(SettingsTest, AGroupTheRegistryRefusesLeavesTheOtherGroupsWritten) {
  ReadOnlyKey gain(GroupKey("Gain"));
  ASSERT_TRUE(gain.RefusesWrites());
  Create();
  ASSERT_EQ(slot.procAmp->Set(VideoProcAmp_Gain, 61, VideoProcAmp_Flags_Manual), S_OK);
  ComPtr<ITarnCaptureEx> capture;
  ASSERT_EQ(slot.filter.As(&capture), S_OK);
  EXPECT_EQ(capture->SaveSettings(), E_FAIL) << "a value the registry refused is no success";
  capture.Reset();
  Release();

  for (const auto& entry : StoredValues()) EXPECT_EQ(entry.first.find("\\Gain\\"), std::string::npos) << entry.first;
  EXPECT_EQ(Stored("Gain", "Master"), -1);
  EXPECT_EQ(Stored("Gain", "Gamma"), -1);
  // Groups written before and after the refused one, in the writer's order.
  EXPECT_NE(Stored("ImageSize", "Width"), -1);
  EXPECT_NE(Stored("Color", "ColorMode"), -1);
  EXPECT_NE(Stored("Timing", "Clock"), -1);
  EXPECT_NE(Stored("Processing", "BlackLevel"), -1);
  EXPECT_NE(Stored("Resampling", "Binning_Mode"), -1);
}

}  // namespace
}  // namespace settings_test
