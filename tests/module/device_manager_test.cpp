// The Capture Device Manager without its window: the camera list, the rows and what registration
// takes by position.
#include <gtest/gtest.h>

#include "module/device_manager.h"
#include "tests/support/sim_fixture.h"

namespace {

using Row = CDeviceManager::Row;

// Feeds a scenario text to the simulated camera library, builds a CDeviceManager with a null first
// argument and checks its rows, status text and lookups by position. ReadCameraList takes the
// cameras in; RefreshList then matches them to slots and builds the rows. The lookups depend on
// these calls: with only the list read in automatic mode, a position means the place in the
// library's list, while after RefreshList in interactive mode it means the camera whose id is the
// position plus one. The last tests ask Windows whether a service is running.
std::string Cameras(std::initializer_list<std::pair<int, const char*>> cameras) {
  std::string text = "version = 4.0.0\n";
  // Incremented before use, so device ids run from 101 in list order, whatever the camera ids:
  // cameras 3 and 1 get 101 and 102.
  int device = 100;
  for (const auto& camera : cameras)
    text += "[camera]\ncamera_id = " + std::to_string(camera.first) + "\ndevice_id = " + std::to_string(++device) +
            "\nserial = " + camera.second + "\nmodel = TN-" + std::to_string(camera.first) + "\n";
  return text;
}

class DeviceManagerTest : public testing_support::SimTest {};

TEST_F(DeviceManagerTest, RowsShowWhichCameraEachSlotOpens) {
  LoadScenario(Cameras({{3, "S3"}, {1, "S1"}}));
  // The arguments after the null are the slot count, whether slots are named after their camera,
  // and whether registering is automatic.
  CDeviceManager manager(nullptr, 3, false, false);
  ASSERT_TRUE(manager.ReadCameraList());
  manager.RefreshList();
  const std::vector<Row> expected = {{"Tarn Capture Device 1", "1", "TN-1", "S1"},
                                     {"Tarn Capture Device 2", "2", "N/A", "N/A"},
                                     {"Tarn Capture Device 3", "3", "TN-3", "S3"}};
  ASSERT_EQ(manager.Rows().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(manager.Rows()[i].name, expected[i].name) << i;
    EXPECT_EQ(manager.Rows()[i].cameraId, expected[i].cameraId) << i;
    EXPECT_EQ(manager.Rows()[i].model, expected[i].model) << i;
    EXPECT_EQ(manager.Rows()[i].serial, expected[i].serial) << i;
  }
  EXPECT_TRUE(manager.StatusText().empty());
}

TEST_F(DeviceManagerTest, DuplicateCameraIdsGiveAnUnnamedRowAndAWarning) {
  LoadScenario(Cameras({{1, "A"}, {1, "B"}}));
  // One slot, but two cameras with id 1: the first takes the slot and its name; the second gets a
  // row of its own past the slot count, with an empty name but its serial shown.
  CDeviceManager manager(nullptr, 1, true, false);
  ASSERT_TRUE(manager.ReadCameraList());
  manager.RefreshList();
  ASSERT_EQ(manager.Rows().size(), 2u);
  EXPECT_EQ(manager.Rows()[0].name, "TN-1_A");
  EXPECT_EQ(manager.Rows()[1].name, "");
  EXPECT_EQ(manager.Rows()[1].serial, "B");
  EXPECT_EQ(manager.StatusText(),
            "WARNING: Ambiguous camera id's detected! Please use Tarn Camera Manager to assign unambigous camera "
            "id\x92s.");
}

TEST_F(DeviceManagerTest, SlotCountStaysWithinZeroAndTwentyFour) {
  LoadScenario(Cameras({{1, "A"}}));
  struct Case {
    int start;
    bool add;
    // A start of 30 is cut to 24 first, so removing one leaves 23; adding at 24 or removing at 0
    // changes nothing.
    int expected;
  } cases[] = {{24, true, 24}, {0, false, 0}, {5, true, 6}, {5, false, 4}, {30, false, 23}};
  for (const Case& c : cases) {
    CDeviceManager manager(nullptr, c.start, false, false);
    manager.ReadCameraList();
    if (c.add)
      manager.AddDevice();
    else
      manager.RemoveDevice();
    EXPECT_EQ(manager.SlotCount(), c.expected) << c.start;
    EXPECT_EQ(manager.Rows().size(), static_cast<size_t>(c.expected));
  }
}

TEST_F(DeviceManagerTest, TogglingCameraNamesRenamesTheRowsAtOnce) {
  LoadScenario(Cameras({{1, "A"}}));
  CDeviceManager manager(nullptr, 1, false, false);
  ASSERT_TRUE(manager.ReadCameraList());
  manager.RefreshList();
  EXPECT_EQ(manager.Rows()[0].name, "Tarn Capture Device 1");
  manager.ToggleCameraNames();
  EXPECT_EQ(manager.Rows()[0].name, "TN-1_A");
  manager.ToggleAutomaticRegister();
  EXPECT_TRUE(manager.AutomaticRegister());
}

TEST_F(DeviceManagerTest, AutomaticRegisteringKeepsTheLibraryOrderAndCountsTheCameras) {
  LoadScenario(Cameras({{3, "S3"}, {1, "S1"}}));
  // The 7 gives way to the number of cameras found, 2.
  CDeviceManager manager(nullptr, 7, true, true);
  ASSERT_TRUE(manager.ReadCameraList());
  EXPECT_EQ(manager.SlotCount(), 2);
  EXPECT_EQ(manager.NameAt(0), "TN-3_S3");
  EXPECT_EQ(manager.SerialNumberAt(1), "S1");
  EXPECT_EQ(manager.DeviceIdAt(0), 101);
  EXPECT_EQ(manager.DeviceIdAt(2), -1);
  EXPECT_EQ(manager.SerialNumberAt(2), "");
  // A position past the list has no camera to name.
  EXPECT_EQ(manager.NameAt(2), "Tarn Capture Device 3");
}

TEST_F(DeviceManagerTest, WithoutCamerasAutomaticRegisteringRegistersNothing) {
  LoadScenario("version = 4.0.0\n");
  // Without cameras the automatic mode succeeds with zero slots; the interactive one fails the
  // read with a warning and keeps its 5.
  CDeviceManager automatic(nullptr, 5, false, true);
  EXPECT_TRUE(automatic.ReadCameraList());
  EXPECT_EQ(automatic.SlotCount(), 0);
  CDeviceManager interactive(nullptr, 5, false, false);
  EXPECT_FALSE(interactive.ReadCameraList());
  EXPECT_EQ(interactive.StatusText(), "WARNING: wrong count of cameras!");
  EXPECT_EQ(interactive.SlotCount(), 5);
}

// In the dialog the rows show which camera each slot opens (by camera id); registration then names
// each slot after that camera, not after the camera at the same list position.
TEST_F(DeviceManagerTest, AfterTheDialogEachSlotTakesTheCameraItsRowShows) {
  LoadScenario(Cameras({{3, "S3"}, {1, "S1"}}));
  CDeviceManager manager(nullptr, 3, true, false);
  ASSERT_TRUE(manager.ReadCameraList());
  manager.RefreshList();
  // Same cameras as in the automatic test, opposite order: position 0 is S1 here and S3 there. For
  // an empty slot the lookups give an empty serial and -1, not the N/A its row shows.
  const struct {
    const char* name;
    const char* serial;
    int deviceId;
  } expected[] = {{"TN-1_S1", "S1", 102}, {"Tarn Capture Device 2", "", -1}, {"TN-3_S3", "S3", 101}};
  for (int position = 0; position < 3; ++position) {
    EXPECT_EQ(manager.NameAt(position), expected[position].name) << position;
    EXPECT_EQ(manager.SerialNumberAt(position), expected[position].serial) << position;
    EXPECT_EQ(manager.DeviceIdAt(position), expected[position].deviceId) << position;
    EXPECT_EQ(manager.Rows()[position].name, expected[position].name) << position;
  }
  // Switching automatic registering on in the dialog does not change which camera a row meant.
  manager.ToggleAutomaticRegister();
  // By library order position 1 would be the camera with device id 102; the slot still stands for
  // camera id 2, which does not exist.
  EXPECT_EQ(manager.DeviceIdAt(1), -1);
  EXPECT_EQ(manager.DeviceIdAt(-1), -1);
}

// A count the library cannot give fails the read as a list it cannot give does.
struct ListFailure {
  const char* entryPoint;
  int status;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base
// beside the fixture's.
class FailingCameraList : public DeviceManagerTest, public ::testing::WithParamInterface<ListFailure> {};

TEST_P(FailingCameraList, IsReportedAndLeavesTheListEmpty) {
  LoadScenario(Cameras({{1, "A"}}));
  simctl_InjectStatus(GetParam().entryPoint, 1, GetParam().status);
  CDeviceManager manager(nullptr, 4, false, true);
  EXPECT_FALSE(manager.ReadCameraList());
  EXPECT_EQ(manager.StatusText(), "WARNING: Could not query a camera list!");
  // A failed read leaves the starting count alone even in automatic mode; the successful read
  // below replaces 4 by 1.
  EXPECT_EQ(manager.SlotCount(), 4);
  EXPECT_EQ(manager.DeviceIdAt(0), -1);
  // The next read finds the camera again.
  EXPECT_TRUE(manager.ReadCameraList());
  EXPECT_EQ(manager.SlotCount(), 1);
  EXPECT_EQ(manager.DeviceIdAt(0), 101);
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, FailingCameraList,
                         ::testing::Values(ListFailure{"tn_GetCameraList", 3}, ListFailure{"tn_GetNumberOfCameras", 1}),
                         [](const ::testing::TestParamInfo<ListFailure>& info) {
                           // Skips the three characters of tn_, giving names such as
                           // GetCameraList.
                           return std::string(info.param.entryPoint + 3);
                         });

TEST(ServiceState, AnUnknownServiceIsNotRunning) {
  // Holds only where that service is absent or not running; a null name is answered with false as
  // well.
  EXPECT_FALSE(IsServiceRunning(kCameraManagerService));
  EXPECT_FALSE(IsServiceRunning(nullptr));
}

// The remote procedure call service always runs (the service manager is opened with full access,
// which the tests' prefix grants as an administrator's session would).
TEST(ServiceState, ARunningServiceIsRunning) { EXPECT_TRUE(IsServiceRunning("RpcSs")); }

}  // namespace
