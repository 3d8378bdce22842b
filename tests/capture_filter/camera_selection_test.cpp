// Which camera a slot's filter opens, and which libraries and openings make its creation fail.
#include <memory>

#include "camera/tarn.h"
#include "filter/registry_keys.h"
#include "tests/support/capture_module.h"
#include "tests/support/registry_guard.h"

namespace capture_test {
namespace {

using testing_support::CallsOf;
using testing_support::CaptureFilterTest;
using testing_support::CreateSlot;
using testing_support::ScopedRegistryValue;

// Device 1234 is camera id 5; camera id 3 is another camera.
constexpr char kTwoCameras[] =
    "[camera]\ncamera_id = 5\ndevice_id = 1234\nserial = SN-1234\n"
    "[camera]\ncamera_id = 3\ndevice_id = 3\nserial = SN-3\n";
// The device id and serial number are stored per slot under this key, while AutomaticRegister sits
// in the parent key.
const std::string kSlot3Key = std::string(kTarnRegistryKey) + "\\Device_3";

// Whether the filter holds the camera: the simulator opens a camera only once.
bool HeldByFilter(DWORD cameraId) {
  // Any failure counts as held, so the id must exist in the scenario. A successful probe closes
  // its camera again when it goes out of scope. The probe also adds a tn_InitCamera call to the
  // log, so tests examine the log before using it.
  CTarn probe;
  return probe.InitCamera(cameraId, nullptr) != 0;
}

struct SelectionCase {
  const char* name;
  int automaticRegister;  // -1: the value is absent
  const char* registeredSerial;
  DWORD expectedCameraId;
  bool automaticAsText;  // the option stored as the text "1", which is no number: as if absent
};

class CameraSelectionTest : public CaptureFilterTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(CameraSelectionTest, Slot3OpensTheExpectedCamera) {
  LoadScenario(kTwoCameras);
  const SelectionCase& param = GetParam();
  // Held through a pointer because one case must leave the value unwritten. It lives until the end
  // of the test, past the creation of the filter that reads it.
  std::unique_ptr<ScopedRegistryValue> automatic;
  if (param.automaticAsText)
    automatic = std::make_unique<ScopedRegistryValue>(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "AutomaticRegister", "1");
  else if (param.automaticRegister >= 0)
    automatic = std::make_unique<ScopedRegistryValue>(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "AutomaticRegister",
                                                      static_cast<DWORD>(param.automaticRegister));
  ScopedRegistryValue deviceId(HKEY_LOCAL_MACHINE, kSlot3Key, "Device Id", 1234);
  ScopedRegistryValue serial(HKEY_LOCAL_MACHINE, kSlot3Key, "Serialnumber", param.registeredSerial);
  // If either value were missing, the fallback to camera id 3 could pass for the expected result.
  ASSERT_TRUE(deviceId.Written() && serial.Written());

  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(3, filter), S_OK);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 1);
  auto opened = CallsOf("tn_InitCamera");
  ASSERT_EQ(opened.size(), 1u) << "one opening, no fallback after a success";
  EXPECT_NE(opened[0].find("-> 0"), std::string::npos) << opened[0];
  // The registered device is looked up in the camera list only when automatic registration is on.
  EXPECT_EQ(!CallsOf("tn_GetCameraList").empty(), param.automaticRegister > 0);
  // Comes after the log checks, since the probe makes an opening of its own.
  EXPECT_TRUE(HeldByFilter(param.expectedCameraId));
}

// With the option on and the serial number matching, device 1234 is opened, which is camera id 5.
// The other cases fall back to the slot number, 3, although the device id is registered in each of
// them.
INSTANTIATE_TEST_SUITE_P(
    Registry, CameraSelectionTest,
    ::testing::Values(SelectionCase{"MatchingSerialOpensTheDevice", 1, "SN-1234", 5, false},
                      SelectionCase{"OtherSerialOpensCameraId3", 1, "SN-9999", 3, false},
                      SelectionCase{"EmptySerialOpensCameraId3", 1, "", 3, false},
                      SelectionCase{"AutomaticRegisterOffOpensCameraId3", 0, "SN-1234", 3, false},
                      SelectionCase{"AutomaticRegisterAbsentOpensCameraId3", -1, "SN-1234", 3, false},
                      SelectionCase{"AutomaticRegisterAsTextOpensCameraId3", -1, "SN-1234", 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureFilterTest, TheRegisteredDeviceIsOpenedByItsDeviceId) {
  LoadScenario(kTwoCameras);
  ScopedRegistryValue automatic(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "AutomaticRegister", 1);
  ScopedRegistryValue deviceId(HKEY_LOCAL_MACHINE, kSlot3Key, "Device Id", 1234);
  ScopedRegistryValue serial(HKEY_LOCAL_MACHINE, kSlot3Key, "Serialnumber", "SN-1234");
  // Refusing device-id openings shows which id the filter asks for: 1234 | 0x8000 = 0x84D2.
  simctl_InjectStatus("tn_InitCamera", 1, 3);
  ComPtr<IBaseFilter> filter;
  // The matching device was found, so its failed opening ends the creation with E_UNEXPECTED.
  // Camera id 3 is free, yet the log shows no second attempt.
  EXPECT_EQ(CreateSlot(3, filter), E_UNEXPECTED) << "a matching device that cannot be opened has no fallback";
  auto opened = CallsOf("tn_InitCamera");
  ASSERT_EQ(opened.size(), 1u);
  // rfind from position 0 matches only at the start of the text, so this is a prefix test.
  EXPECT_EQ(opened[0].rfind("tn_InitCamera([0x84d2], null)", 0), 0u) << opened[0];
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
  filter.Reset();

  ComPtr<IBaseFilter> second;
  // The injected refusal covered one call, so the same registry values now lead to a successful
  // opening.
  ASSERT_EQ(CreateSlot(3, second), S_OK);
  CTarn probe;
  // One probe serves both checks: its first opening fails, so it holds no camera when it asks for
  // id 3.
  EXPECT_NE(probe.InitCamera(1234 | kTnDeviceIdFlag, nullptr), 0) << "device 1234 is held by the filter";
  EXPECT_EQ(probe.InitCamera(3, nullptr), 0) << "camera id 3 stays free";
}

TEST_F(CaptureFilterTest, ASlotWithoutItsCameraIdHasNoCaptureHardware) {
  ComPtr<IBaseFilter> filter;
  EXPECT_EQ(CreateSlot(4, filter), VFW_E_NO_CAPTURE_HARDWARE);
  EXPECT_EQ(filter.Get(), nullptr);
  // Creation stops at the failed opening, before any event is set up in the library.
  EXPECT_EQ(CallsOf("tn_InitEvent").size(), 0u);
}

// Both filters stay alive together, so each must hold its own camera for the two probes to fail.
TEST_F(CaptureFilterTest, SlotNOpensCameraIdN) {
  ComPtr<IBaseFilter> first;
  ComPtr<IBaseFilter> second;
  ASSERT_EQ(CreateSlot(1, first), S_OK);
  ASSERT_EQ(CreateSlot(2, second), S_OK);
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_TRUE(HeldByFilter(1));
  EXPECT_TRUE(HeldByFilter(2));
}

struct VersionCase {
  const char* name;
  DWORD version;
  HRESULT expected;
};

class LibraryVersionTest : public CaptureFilterTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(LibraryVersionTest, CreationChecksTheLibraryVersion) {
  simctl_SetVersion(GetParam().version);
  ComPtr<IBaseFilter> filter;
  EXPECT_EQ(CreateSlot(1, filter), GetParam().expected);
  // The output pointer is set on success and stays null on failure.
  EXPECT_EQ(filter.Get() != nullptr, GetParam().expected == S_OK);
  if (GetParam().expected != S_OK) {
    // The version is checked before the opening, so a refused library is never asked for a camera.
    EXPECT_EQ(CallsOf("tn_InitCamera").size(), 0u);
  }
}

// 3.70 is packed as 0x0346, since 70 is 0x46. 0x0345FFFF is therefore 3.69 with the largest low
// half, just under the limit. 0x80000000 would pass an unsigned comparison, but as a signed number
// it is negative and lies below the limit.
INSTANTIATE_TEST_SUITE_P(Versions, LibraryVersionTest,
                         ::testing::Values(VersionCase{"Below3_70", 0x0345FFFF, VFW_E_INVALID_FILE_VERSION},
                                           VersionCase{"Exactly3_70", 0x03460000, S_OK},
                                           VersionCase{"TopBitSetIsNotNewer", 0x80000000, VFW_E_INVALID_FILE_VERSION},
                                           VersionCase{"Newer", 0x04000000, S_OK}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureFilterTest, AnOpeningAnswering184IsRepeatedOnceWithTheRetryFlag) {
  // Covers the first opening only, so the repeated one reaches the simulator's normal answer.
  simctl_InjectStatus("tn_InitCamera", 1, kTnRetryOpen);
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(CreateSlot(1, filter), S_OK);
  auto opened = CallsOf("tn_InitCamera");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[0].find("-> 184"), std::string::npos) << opened[0];
  EXPECT_NE(opened[1].find("-> 0"), std::string::npos) << opened[1];
  EXPECT_TRUE(HeldByFilter(1));
}

TEST_F(CaptureFilterTest, ASecond184FailsTheCreation) {
  // Both openings answer 184. The count of 2 below shows there is no third attempt, and the result
  // is the same code as for a slot without a camera.
  simctl_InjectStatus("tn_InitCamera", 2, kTnRetryOpen);
  ComPtr<IBaseFilter> filter;
  EXPECT_EQ(CreateSlot(1, filter), VFW_E_NO_CAPTURE_HARDWARE);
  EXPECT_EQ(CallsOf("tn_InitCamera").size(), 2u);
}

}  // namespace
}  // namespace capture_test
