// The camera object's opening, identification and camera list, against the simulator.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "camera/tarn.h"
#include "tests/support/camera_fixture.h"

namespace {

using testing_support::CallLog;
using testing_support::CallsOf;
using testing_support::FindCall;

// Device ids differ from camera ids, so a lookup in the wrong number space cannot succeed by
// chance. Camera 3 carries the distinctive sensor values, and camera 5 has a master gain but only
// one of the three colour gains.
const char kThreeCameras[] =
    "version = 4.20.7\n"
    "[camera]\ncamera_id = 1\ndevice_id = 7\nserial = SN-ONE\n"
    "[camera]\ncamera_id = 3\ndevice_id = 1234\nserial = SN-THREE\ncolor = mono\nsensor_id = 523\n"
    "max_width = 2448\nmax_height = 2048\n"
    "[camera]\ncamera_id = 5\ndevice_id = 9\nserial = SN-FIVE\ngains = master,green\n";

class CameraObjectTest : public testing_support::CameraTest {
 protected:
  // The base fixture creates the camera object, so its setup must succeed before the scenario is
  // replaced. Clearing the log last lets the tests count calls from zero.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(CameraTest::SetUp());
    LoadScenario(kThreeCameras);
    simctl_ClearCallLog();
  }
};

TEST_F(CameraObjectTest, ReportsTheLibraryVersionAsAnUnsignedNumber) {
  // 4.20.7 is packed as major, minor and a 16-bit build: 4 gives 0x04, 20 gives 0x14 and 7 gives
  // 0x0007. The second value has its top bit set and would turn negative in a signed type.
  EXPECT_EQ(camera->GetDllVersion(), 0x04140007u);
  simctl_SetVersion(0xFF000000u);
  EXPECT_EQ(camera->GetDllVersion(), 0xFF000000u);
}

struct OpenCase {
  const char* name;
  DWORD id;
  const char* expectedSerial;  // null: the opening fails
};

class OpenById : public CameraObjectTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenById, OpensTheCameraTheIdNames) {
  const OpenCase& c = GetParam();
  int status = camera->InitCamera(c.id, nullptr);
  // A refused opening must leave neither the object nor the simulator with an open camera. The
  // early return keeps the serial number check away from a camera that was not opened.
  if (c.expectedSerial == nullptr) {
    EXPECT_NE(status, 0);
    EXPECT_FALSE(camera->IsOpen());
    EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
    return;
  }
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(camera->IsOpen());
  EXPECT_STREQ(camera->GetCameraInfo().SerNo, c.expectedSerial);
}

// The device flag picks the number space: plain 3 opens SN-THREE, while 3 with the flag fails
// because no camera has device id 3. The retry flag does not change which camera is meant, so 5
// with it still opens SN-FIVE.
INSTANTIATE_TEST_SUITE_P(Ids, OpenById,
                         ::testing::Values(OpenCase{"CameraId3", 3, "SN-THREE"},
                                           OpenCase{"DeviceId1234", 1234 | kTnDeviceIdFlag, "SN-THREE"},
                                           OpenCase{"DeviceId7", 7 | kTnDeviceIdFlag, "SN-ONE"},
                                           OpenCase{"RetryFlag", 5 | kTnOpenRetryFlag, "SN-FIVE"},
                                           OpenCase{"UnknownCameraId", 4, nullptr},
                                           OpenCase{"UnknownDeviceId", 3 | kTnDeviceIdFlag, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraObjectTest, InitCameraClosesTheOpenCameraEvenWhenTheNewOpeningFails) {
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  // Drops the first opening from the log, so the tn_InitCamera found below can only be the failing
  // one.
  simctl_ClearCallLog();
  EXPECT_NE(camera->InitCamera(4, nullptr), 0);
  EXPECT_FALSE(camera->IsOpen());
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
  auto log = CallLog();
  int exit = FindCall(log, "tn_ExitCamera(");
  int init = FindCall(log, "tn_InitCamera(");
  // Fatal, because a negative position for a missing exit call would let the order check below
  // pass.
  ASSERT_GE(exit, 0);
  EXPECT_GT(init, exit);
}

TEST_F(CameraObjectTest, InitCameraPassesAFailingStatusThrough) {
  // The status is injected for one call only. InitCamera hands it back without trying again by
  // itself; repeating the opening with the retry flag is left to the caller.
  simctl_InjectStatus("tn_InitCamera", 1, kTnRetryOpen);
  EXPECT_EQ(camera->InitCamera(1, nullptr), kTnRetryOpen);
  EXPECT_FALSE(camera->IsOpen());
  EXPECT_EQ(camera->InitCamera(1 | kTnOpenRetryFlag, nullptr), 0);
}

TEST_F(CameraObjectTest, InitCameraLoadsTheLibraryFirstWhenItIsNotLoaded) {
  camera->UnloadLibrary();
  ASSERT_FALSE(camera->IsLoaded());
  EXPECT_EQ(camera->InitCamera(3, nullptr), 0);
  EXPECT_TRUE(camera->IsLoaded());
  EXPECT_TRUE(camera->IsOpen());
}

// Camera 3 is opened first and camera 1 afterwards, so any value of camera 3 seen at the end must
// come from the cache. One library call per record across both openings confirms it.
TEST_F(CameraObjectTest, CachesAreFilledAtTheFirstOpeningAndKept) {
  ASSERT_EQ(camera->InitCamera(3, nullptr), 0);
  EXPECT_EQ(camera->ExitCamera(), 0);
  EXPECT_EQ(camera->GetSensorMaxWidth(), 2448u) << "ExitCamera keeps the caches";
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  // These getters run while camera 1 is open. If they asked the library again, the counts below
  // would be higher than 1.
  camera->GetSensorInfo();
  camera->GetCameraInfo();
  EXPECT_EQ(simctl_GetCallCount("tn_GetSensorInfo"), 1);
  EXPECT_EQ(simctl_GetCallCount("tn_GetCameraInfo"), 1);
  EXPECT_EQ(camera->GetSensorMaxHeight(), 2048u) << "a later opening does not refresh the caches";
}

TEST_F(CameraObjectTest, AFailingSensorQueryLeavesAZeroCacheThatIsAskedAgain) {
  // The opening itself still succeeds: a failing sensor query is not treated as a failure of
  // InitCamera.
  simctl_InjectStatus("tn_GetSensorInfo", 1, -1);
  ASSERT_EQ(camera->InitCamera(3, nullptr), 0);
  EXPECT_EQ(camera->GetSensorMaxWidth(), 0u);
  EXPECT_TRUE(camera->IsColorSensor()) << "colour kind 0 counts as colour";
  // The width and the colour check above read the zero record without asking the library.
  // GetSensorInfo notices the empty cache and makes the second query, after which camera 3 is seen
  // as monochrome.
  EXPECT_EQ(camera->GetSensorInfo().SensorID, 523);
  EXPECT_EQ(simctl_GetCallCount("tn_GetSensorInfo"), 2);
  EXPECT_TRUE(camera->IsMonochromeSensor());
}

// Each case needs its own CTarn, since the sensor cache survives a later opening and would report
// the first camera for all three. Camera 5 has only the green colour gain, so its colour gains
// count as unsupported.
TEST_F(CameraObjectTest, SensorPredicatesFollowTheCachedRecord) {
  struct Case {
    DWORD id;
    bool mono;
    DWORD master;
    DWORD colorGains;
    bool sensor523;
  } cases[] = {{1, false, 1, 1, false}, {3, true, 1, 0, true}, {5, false, 1, 0, false}};
  for (const Case& c : cases) {
    CTarn object;
    ASSERT_EQ(object.InitCamera(c.id, nullptr), 0) << c.id;
    EXPECT_EQ(object.IsMonochromeSensor(), c.mono) << c.id;
    EXPECT_EQ(object.IsColorSensor(), !c.mono) << c.id;
    EXPECT_EQ(object.IsMasterGainSupported(), c.master) << c.id;
    EXPECT_EQ(object.AreColorGainsSupported(), c.colorGains) << c.id;
    EXPECT_EQ(object.IsSensor523(), c.sensor523) << c.id;
  }
}

// Sensors mark a gain with any non-zero flag: the colour gains are there when all three are marked.
TEST_F(CameraObjectTest, GainFlagsOtherThanOneMarkAGainToo) {
  // The answers are 1 or 0 and not the flag itself: master:8 still gives 1. In the second case red
  // and green are marked but blue is missing, so the colour gains give 0.
  struct Case {
    const char* gains;
    DWORD master;
    DWORD colorGains;
  } cases[] = {{"master:2,red:1,green:2,blue:4", 1, 1}, {"red:2,green:4", 0, 0}, {"master:8,red,green,blue:16", 1, 1}};
  for (const Case& c : cases) {
    LoadScenario(std::string("[camera]\ncamera_id = 1\ngains = ") + c.gains + "\n");
    CTarn object;
    ASSERT_EQ(object.InitCamera(1, nullptr), 0) << c.gains;
    EXPECT_EQ(object.IsMasterGainSupported(), c.master) << c.gains;
    EXPECT_EQ(object.AreColorGainsSupported(), c.colorGains) << c.gains;
  }
}

// The answer without a camera depends on the method: 0 from ExitCamera, -1 from the parameter
// calls and 1 from SetDisplayMode. Both sensor predicates are false, so neither can be taken as
// the opposite of the other here. The zero sum at the end shows that the four forwarding methods
// stop before the library.
TEST_F(CameraObjectTest, OperationsWithoutAnOpenCameraGiveTheirNoCameraValues) {
  EXPECT_FALSE(camera->IsOpen());
  EXPECT_EQ(camera->ExitCamera(), 0);
  EXPECT_EQ(camera->GetLastErrorCode(), -1);
  EXPECT_EQ(camera->IsMasterGainSupported(), 0u);
  EXPECT_EQ(camera->AreColorGainsSupported(), 0u);
  EXPECT_FALSE(camera->IsMonochromeSensor());
  EXPECT_FALSE(camera->IsColorSensor());
  EXPECT_FALSE(camera->IsRestrictedSensor());
  EXPECT_EQ(camera->ParameterSet(1, nullptr, 0), -1);
  EXPECT_EQ(camera->ResetToDefault(), -1);
  EXPECT_EQ(camera->Configuration(1, nullptr, 0), -1);
  EXPECT_EQ(camera->SetDisplayMode(1), 1);
  EXPECT_EQ(simctl_GetCallCount("tn_ParameterSet") + simctl_GetCallCount("tn_ResetToDefault") +
                simctl_GetCallCount("tn_Configuration") + simctl_GetCallCount("tn_SetDisplayMode"),
            0);
}

TEST_F(CameraObjectTest, ErrorTextFallsBackEveryTimeWithoutACamera) {
  const char* expected = "ERROR while calling error function. Probably not initialized!\n";
  const char* first = camera->GetLastErrorText();
  EXPECT_STREQ(first, expected);
  // EXPECT_EQ on char pointers compares addresses, not text, so this checks that the same buffer
  // is returned.
  EXPECT_EQ(camera->GetLastErrorText(), first) << "one process-wide buffer";
  CTarn other;
  EXPECT_EQ(other.GetLastErrorText(), first);
  EXPECT_EQ(simctl_GetCallCount("tn_GetError"), 0);
}

TEST_F(CameraObjectTest, ErrorTextComesFromTheLibraryWithACamera) {
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  // Mode 2 is refused by the simulator, which gives the library an error code and text to report.
  EXPECT_EQ(camera->SetDisplayMode(2), kTnNotSupported);
  EXPECT_STREQ(camera->GetLastErrorText(), "only DIB display mode is simulated");
  EXPECT_EQ(camera->GetLastErrorCode(), kTnNotSupported);
  // When tn_GetError itself fails, the method gives the same fallback text as without a camera.
  simctl_InjectStatus("tn_GetError", 1, 1);
  EXPECT_STREQ(camera->GetLastErrorText(), "ERROR while calling error function. Probably not initialized!\n");
}

// The first pass gets the number of cameras and the second fills a list of that size, hence two
// library calls. The caller may start with a null pointer and must release the resulting list with
// FreeCameraList.
TEST_F(CameraObjectTest, CameraListIsReadInTwoPasses) {
  TN_CAMERA_LIST* list = nullptr;
  ASSERT_EQ(camera->GetCameraList(&list), 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->dwCount, 3u);
  EXPECT_EQ(list->uci[1].dwCameraID, 3u);
  EXPECT_EQ(list->uci[1].dwDeviceID, 1234u);
  EXPECT_STREQ(list->uci[2].SerNo, "SN-FIVE");
  EXPECT_EQ(simctl_GetCallCount("tn_GetCameraList"), 2);
  CTarn::FreeCameraList(list);
}

TEST_F(CameraObjectTest, CameraListWithoutCamerasStillMakesTheSecondCall) {
  LoadScenario("version = 4.0.0\n");
  // Starting with a list made for five cameras shows that its earlier size does not affect the
  // result.
  TN_CAMERA_LIST* list = CTarn::AllocCameraList(5);
  ASSERT_EQ(camera->GetCameraList(&list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->dwCount, 0u);
  EXPECT_EQ(camera->GetNumberOfCameras(), 0);
  // Still 2 after GetNumberOfCameras, which therefore does not go through tn_GetCameraList.
  EXPECT_EQ(simctl_GetCallCount("tn_GetCameraList"), 2);
  CTarn::FreeCameraList(list);
}

TEST_F(CameraObjectTest, CameraListFailuresKeepOrZeroTheList) {
  TN_CAMERA_LIST* list = CTarn::AllocCameraList(0);
  TN_CAMERA_LIST* original = list;
  // The first pass fails with 7, so the call ends there: the status is passed on and no second
  // pass is made.
  simctl_InjectStatus("tn_GetCameraList", 1, 7);
  EXPECT_EQ(camera->GetCameraList(&list), 7);
  EXPECT_EQ(list, original) << "a failing first pass leaves the caller's list";
  EXPECT_EQ(simctl_GetCallCount("tn_GetCameraList"), 1);

  // The second pass fails: the new list of three entries is zero-filled.
  simctl_ClearCallLog();
  // Lets one call through and fails the next, so the count of three is known when the filling pass
  // answers 9.
  simctl_InjectStatusAfter("tn_GetCameraList", 1, 1, 9);
  EXPECT_EQ(camera->GetCameraList(&list), 9);
  ASSERT_NE(list, nullptr);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(list);
  // Checks the count along with the entries, so the list reads as empty after the failure. It
  // still belongs to the caller and has to be freed.
  for (size_t i = 0; i < CameraListBytes(3); ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
  CTarn::FreeCameraList(list);
  EXPECT_EQ(camera->GetCameraList(nullptr), kTnNullList);
}

// The status is 0 in all three cases, even when the device is unknown or the list cannot be read.
// A caller learns of a match only from the buffer, which is written on success alone; hence the
// "untouched" marker before each kind of lookup.
TEST_F(CameraObjectTest, SerialNumberByDeviceId) {
  char serial[16];
  std::strcpy(serial, "untouched");
  EXPECT_EQ(camera->GetSerialNumberByDeviceId(1234, serial), 0);
  EXPECT_STREQ(serial, "SN-THREE");
  std::strcpy(serial, "untouched");
  EXPECT_EQ(camera->GetSerialNumberByDeviceId(4321, serial), 0);
  EXPECT_STREQ(serial, "untouched");
  simctl_InjectStatus("tn_GetCameraList", 1, 3);
  EXPECT_EQ(camera->GetSerialNumberByDeviceId(1234, serial), 0);
  EXPECT_STREQ(serial, "untouched");
}

TEST_F(CameraObjectTest, LoadApiLibraryOnALoadedObjectLoadsNothing) {
  // The name is not tried on a loaded object, so even a library that does not exist gives 0.
  EXPECT_EQ(camera->LoadApiLibrary("NoSuchLibrary.dll"), 0);
  EXPECT_TRUE(camera->IsLoaded());
  CTarn unloaded;
  unloaded.UnloadLibrary();
  // With nothing loaded the name counts. The failure leaves the object usable, and the next call
  // with the real name succeeds.
  EXPECT_EQ(unloaded.LoadApiLibrary("NoSuchLibrary.dll"), -1);
  EXPECT_EQ(unloaded.LoadApiLibrary(kTarnApiLibraryName), 0);
}

TEST_F(CameraObjectTest, DestructionClosesTheCamera) {
  ASSERT_EQ(camera->InitCamera(5, nullptr), 0);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 1);
  // Exactly one tn_ExitCamera must result: none would leave the camera open in the simulator.
  camera.reset();
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
  EXPECT_EQ(simctl_GetCallCount("tn_ExitCamera"), 1);
}

}  // namespace
