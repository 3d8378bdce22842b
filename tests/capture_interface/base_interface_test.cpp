// ITarnCapture and ITarnCaptureEx on filters from the module: one pointer for both, the slot
// order proven from C, each method's result and the camera calls it makes, checked in the
// simulator's state and call log.
#include <vfwmsgs.h>

#include <string>

#include "TarnCapture.h"
#include "tests/capture_interface/capture_from_c.h"
#include "tests/support/capture_module.h"

namespace capture_interface_test {
namespace {

using testing_support::CallsOf;

// Put into output variables before a call; finding it there afterwards shows that the method wrote
// nothing.
constexpr long kSentinel = 0x5EED;

// Calls in the log whose line begins with the prefix, arguments included.
size_t CallsStartingWith(const std::string& prefix) {
  // A line shorter than the prefix compares as different, so it needs no length check.
  size_t count = 0;
  for (const std::string& line : testing_support::CallLog())
    if (line.compare(0, prefix.size(), prefix) == 0) ++count;
  return count;
}

// Holds one filter of slot 1 and its extended interface. Each test calls Create first, with extra
// camera keys if it needs a special camera.
class BaseInterfaceTest : public testing_support::CaptureFilterTest {
 protected:
  // The members would otherwise be destroyed only after the base class has torn down its part,
  // leaving a filter with an open camera during that step.
  void TearDown() override {
    capture.Reset();
    filter.Reset();
    CaptureFilterTest::TearDown();
  }
  void Create(const std::string& cameraKeys = "") {
    // The keys are added to the section of camera 1, one per line. Without keys the scenario
    // already in place is kept. Loading comes before the creation, which opens the camera.
    if (!cameraKeys.empty()) LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys);
    ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
    ASSERT_EQ(filter.As(&capture), S_OK);
    // Creating the filter makes camera calls of its own; after this the log holds only those of
    // the test.
    simctl_ClearCallLog();
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnCaptureEx> capture;
};

TEST_F(BaseInterfaceTest, BothInterfacesAreOnePointerWhoseIdentityIsTheFilters) {
  Create();
  ComPtr<ITarnCapture> base;
  ASSERT_EQ(filter.As(&base), S_OK);
  // Compared as void pointers, so that the compiler makes no conversion between the two types that
  // could hide different addresses.
  EXPECT_EQ(static_cast<void*>(base.Get()), static_cast<void*>(capture.Get()));
  // COM promises a stable pointer only for IUnknown, so the identity of the object is compared
  // through that interface and not through the others.
  ComPtr<IUnknown> fromInterface, fromFilter;
  ASSERT_EQ(capture.As(&fromInterface), S_OK);
  ASSERT_EQ(filter.As(&fromFilter), S_OK);
  EXPECT_EQ(fromInterface.Get(), fromFilter.Get());
  ComPtr<IBaseFilter> back;
  EXPECT_EQ(capture.As(&back), S_OK);
}

TEST_F(BaseInterfaceTest, ACallerInCReachesEverySlotInOrder) {
  Create();
  CapturePassFromC pass;
  CaptureFromC(filter.Get(), &pass);
  // Read after the pass from C, so it shows what all its calls together left in the camera.
  const SimCameraState state = testing_support::CameraState();

  EXPECT_EQ(pass.sameBothWays, S_OK);
  EXPECT_EQ(pass.getMultipliers, S_OK);
  EXPECT_GT(pass.red, 0);
  EXPECT_EQ(pass.setMultipliers, S_OK);
  EXPECT_EQ(pass.numberOfCameras, S_OK);
  EXPECT_EQ(pass.cameras, 2);
  EXPECT_EQ(pass.cameraInfo, S_OK);
  EXPECT_STREQ(pass.sensorName, "SIM1300C");
  EXPECT_EQ(pass.dllVersion, S_OK);
  EXPECT_EQ(pass.version, 0x04000000);
  // This method and ConnectToCamera are expected to fail. Their distinct results also show that
  // the C caller reached these very slots and not their neighbours.
  EXPECT_EQ(pass.reservedQuery, E_OUTOFMEMORY);
  EXPECT_EQ(pass.connect, E_UNEXPECTED);
  EXPECT_EQ(pass.setBadPixel, S_OK);
  EXPECT_EQ(pass.getBadPixel, S_OK);
  EXPECT_EQ(pass.badPixel, 1);
  EXPECT_EQ(pass.hotPixelCommand, S_OK);
  EXPECT_EQ(pass.saveSettings, S_OK);
  EXPECT_EQ(pass.setGainBoost, S_OK);
  EXPECT_EQ(pass.getGainBoost, S_OK);
  EXPECT_EQ(pass.gainBoost, 1);
  EXPECT_EQ(pass.setHardwareGamma, S_OK);
  EXPECT_EQ(pass.getHardwareGamma, S_OK);
  EXPECT_EQ(pass.hardwareGamma, 1);
  EXPECT_EQ(pass.parameterSetNull, S_OK);
  EXPECT_EQ(CallsOf("tn_ParameterSet").size(), 1u);

  // Only the green factor was set; red and blue kept their gains.
  EXPECT_EQ(CallsStartingWith("tn_SetHWGainFactor(1, 32774, 150)"), 1u);
  // The prefixes end after the command's comma, so a call with any value at all would be counted.
  for (const char* untouched :
       {"tn_SetHWGainFactor(1, 32772,", "tn_SetHWGainFactor(1, 32773,", "tn_SetHWGainFactor(1, 32775,"})
    EXPECT_EQ(CallsStartingWith(untouched), 0u) << untouched;
  EXPECT_EQ(state.redGain, 8);
  EXPECT_EQ(state.blueGain, 12);
}

// A null pointer argument: E_POINTER, no camera call, nothing written.
TEST_F(BaseInterfaceTest, NullPointersAreRefusedBeforeTheCameraIsAsked) {
  Create();
  long a = kSentinel, b = kSentinel;
  TARN_SENSOR_INFO sensor = {};
  TARN_CAMERA_INFO camera = {};
  // Points to itself, which gives it a known value that is not null; the check at the end compares
  // with it.
  void* p = &p;
  UINT block = 0;
  struct Row {
    const char* name;
    HRESULT result;
  };
  // The calls are made here, in the order of the rows, while the array is filled; the loop below
  // only compares. Where a method has several outputs, one is null and the others valid, so a
  // method that wrote before checking them all would change a, b or p.
  const Row rows[] = {
      {"GetWhiteBalanceMultipliers red", capture->GetWhiteBalanceMultipliers(nullptr, &a, &b)},
      {"GetWhiteBalanceMultipliers blue", capture->GetWhiteBalanceMultipliers(&a, &b, nullptr)},
      {"GetNumberOfCameras", capture->GetNumberOfCameras(nullptr)},
      {"GetCameraInfo sensor", capture->GetCameraInfo(nullptr, &camera)},
      {"GetCameraInfo camera", capture->GetCameraInfo(&sensor, nullptr)},
      {"GetDLLVersion", capture->GetDLLVersion(nullptr)},
      {"ReservedQuery first", capture->ReservedQuery(nullptr, &p, &p)},
      {"ReservedQuery second", capture->ReservedQuery(&p, nullptr, &p)},
      {"ReservedQuery third", capture->ReservedQuery(&p, &p, nullptr)},
      {"GetBadPixelCorrection", capture->GetBadPixelCorrection(nullptr)},
      {"HotPixelCommand block", capture->HotPixelCommand(0x8000, nullptr, sizeof(block))},
      {"GetGainBoost", capture->GetGainBoost(nullptr)},
      {"GetHardwareGamma", capture->GetHardwareGamma(nullptr)},
      {"ParameterSetCommand block", capture->ParameterSetCommand(2, nullptr, 16)},
      {"LoadParameters", capture->LoadParameters(nullptr)},
      {"SaveParameters", capture->SaveParameters(nullptr)},
  };
  for (const Row& row : rows) EXPECT_EQ(row.result, E_POINTER) << row.name;
  EXPECT_EQ(a, kSentinel);
  EXPECT_EQ(b, kSentinel);
  EXPECT_EQ(p, static_cast<void*>(&p));
  // Looked at once after all rows, since a single forbidden call from any of them would leave its
  // line in the log.
  for (const char* entry : {"tn_SetHWGainFactor", "tn_GetNumberOfCameras", "tn_HotPixel", "tn_SetGainBoost",
                            "tn_SetHardwareGamma", "tn_ParameterSet", "tn_SetBadPixelCorrection"})
    EXPECT_TRUE(CallsOf(entry).empty()) << entry;
}

TEST_F(BaseInterfaceTest, AMonochromeCameraHasNoWhiteBalanceMultipliers) {
  Create("color = mono");
  long red = kSentinel, green = kSentinel, blue = kSentinel;
  EXPECT_EQ(capture->GetWhiteBalanceMultipliers(&red, &green, &blue), CO_E_NOT_SUPPORTED);
  EXPECT_EQ(capture->SetWhiteBalanceMultipliers(-1, 150, -1), CO_E_NOT_SUPPORTED);
  EXPECT_EQ(red, kSentinel);
  // Both methods refuse before the first gain call, so the camera is not even asked for its
  // present factors.
  EXPECT_TRUE(CallsOf("tn_SetHWGainFactor").empty());
}

// Failing camera calls: E_FAIL, the caller's variables untouched; raw values pass failures on.
TEST_F(BaseInterfaceTest, CameraFailuresAreReportedAndLeaveOutputsAlone) {
  Create();
  long red = kSentinel, green = kSentinel, blue = kSentinel;
  // Two gain calls succeed and the third fails. That red still has its sentinel shows that the
  // method gathers all three values before it writes the first.
  simctl_InjectStatusAfter("tn_SetHWGainFactor", 2, 1, -1);
  EXPECT_EQ(capture->GetWhiteBalanceMultipliers(&red, &green, &blue), E_FAIL);
  EXPECT_EQ(red, kSentinel);
  EXPECT_EQ(green, kSentinel);
  EXPECT_EQ(blue, kSentinel);

  long enable = kSentinel;
  simctl_InjectStatusWhere("tn_HotPixel", 0x8000, 0, 1, 1);
  EXPECT_EQ(capture->GetBadPixelCorrection(&enable), E_FAIL);
  EXPECT_EQ(enable, kSentinel);

  // Only the call with mode 2, which switches the correction on, fails. The threshold read before
  // it succeeds, so the error has to come from the switch itself.
  simctl_InjectStatusWhere("tn_SetBadPixelCorrection", 2, 0, 1, 1);
  EXPECT_EQ(capture->SetBadPixelCorrection(1), E_FAIL) << "a refused switch is no success";

  simctl_InjectStatus("tn_SetGainBoost", 1, 1);
  EXPECT_EQ(capture->SetGainBoost(1), E_FAIL);
  simctl_InjectStatus("tn_HotPixel", 1, 1);
  UINT mode = 0;
  EXPECT_EQ(capture->HotPixelCommand(0x8000, &mode, sizeof(mode)), E_FAIL);

  long cameras = kSentinel;
  simctl_InjectStatus("tn_GetNumberOfCameras", 1, 1);
  // Here the failure is visible only in the value: the method succeeds and hands on the -1.
  EXPECT_EQ(capture->GetNumberOfCameras(&cameras), S_OK);
  EXPECT_EQ(cameras, -1);
}

TEST_F(BaseInterfaceTest, BadPixelCorrectionIsOnOnlyForOneAndKeepsTheThreshold) {
  Create();
  struct Row {
    long enable;
    long expected;
  };
  // The 1 between the others turns the correction on again, so that both 2 and 0 are seen to
  // switch it off.
  for (const Row& row : {Row{1, 1}, Row{2, 0}, Row{1, 1}, Row{0, 0}}) {
    // Cleared for each row, so that the counts of one below belong to this row alone.
    simctl_ClearCallLog();
    EXPECT_EQ(capture->SetBadPixelCorrection(row.enable), S_OK) << row.enable;
    // Neither of the possible answers, so a getter that wrote nothing would fail the comparison.
    long enabled = -1;
    EXPECT_EQ(capture->GetBadPixelCorrection(&enabled), S_OK);
    EXPECT_EQ(enabled, row.expected) << row.enable;
    // The threshold is read first and passed back with the mode.
    const std::string mode = std::to_string(row.expected != 0 ? 2 : 0);
    EXPECT_EQ(CallsStartingWith("tn_SetBadPixelCorrection(1, 32769,"), 1u);
    EXPECT_EQ(CallsStartingWith("tn_SetBadPixelCorrection(1, " + mode + ", "), 1u) << row.enable;
  }
}

TEST_F(BaseInterfaceTest, ACameraWithoutHotPixelCorrectionRefusesBadPixelCorrection) {
  Create("hot_pixel_modes = 0");
  long enabled = kSentinel;
  EXPECT_EQ(capture->SetBadPixelCorrection(1), CO_E_NOT_SUPPORTED);
  EXPECT_EQ(capture->GetBadPixelCorrection(&enabled), CO_E_NOT_SUPPORTED);
  EXPECT_EQ(enabled, kSentinel);
  // The refusal comes before the threshold is read, as that read would go through the same entry
  // point.
  EXPECT_TRUE(CallsOf("tn_SetBadPixelCorrection").empty());
}

TEST_F(BaseInterfaceTest, GainBoostAndHardwareGammaRoundTripAndRefuseWhatTheCameraLacks) {
  Create();
  long mode = -1;
  EXPECT_EQ(capture->SetGainBoost(1), S_OK);
  EXPECT_EQ(capture->GetGainBoost(&mode), S_OK);
  EXPECT_EQ(mode, 1);
  // A mode the camera refuses is an error, and the mode set before stays in force.
  EXPECT_EQ(capture->SetGainBoost(7), E_FAIL);
  EXPECT_EQ(capture->GetGainBoost(&mode), S_OK);
  EXPECT_EQ(mode, 1);
  EXPECT_EQ(capture->SetHardwareGamma(1), S_OK);
  EXPECT_EQ(capture->GetHardwareGamma(&mode), S_OK);
  EXPECT_EQ(mode, 1);
  // Switched off again too, since a getter that always answered 1 would pass the first half.
  EXPECT_EQ(capture->SetHardwareGamma(0), S_OK);
  EXPECT_EQ(capture->GetHardwareGamma(&mode), S_OK);
  EXPECT_EQ(mode, 0);
}

TEST_F(BaseInterfaceTest, WithoutHardwareGammaTheSetFails) {
  Create("hardware_gamma = no\ngain_boost = no");
  // A missing feature gives E_FAIL here, unlike white balance and bad pixel correction, which
  // answer CO_E_NOT_SUPPORTED: these two results must not be exchanged.
  EXPECT_EQ(capture->SetHardwareGamma(1), E_FAIL);
  EXPECT_EQ(capture->SetGainBoost(1), E_FAIL);
}

TEST_F(BaseInterfaceTest, ConnectToCameraNeverChangesTheCamera) {
  Create();
  // Index 1 is the camera the filter already has open, and it is refused like the others.
  for (long index : {0L, 1L, 2L, -1L}) EXPECT_EQ(capture->ConnectToCamera(index), E_UNEXPECTED) << index;
  // Create emptied the log, so a single camera call from any of the four attempts would show.
  EXPECT_TRUE(testing_support::CallLog().empty());
  EXPECT_EQ(testing_support::CameraState().open, 1);
}

}  // namespace
}  // namespace capture_interface_test
