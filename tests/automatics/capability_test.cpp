// Which automatic features the camera object reports, with the library version gates.
#include <gtest/gtest.h>

#include "tests/automatics/automatics_fixture.h"

namespace automatics_tests {
namespace {

using automatics_tests::operator<<;

// One question to the camera object under one scenario and library version. `test` goes through
// Call, which turns bool and integer results into int so that they fit one table.
struct CapabilityCase {
  const char* name;
  const char* keys;
  DWORD version;
  int (*test)(const CTarn&);
  int expected;
  // This is 0 where the version alone decides, and 1 where the camera's automatics have to be
  // looked up.
  int infoReads;
};

class Capability : public CameraTest, public ::testing::WithParamInterface<CapabilityCase> {};

TEST_P(Capability, ReportsTheFeatureOnlyWhenTheGateOpens) {
  const CapabilityCase& c = GetParam();
  Open(c.keys, c.version);
  EXPECT_EQ(c.test(*camera), c.expected);
  // The count is exact in both directions: a closed version gate must answer without touching the
  // library, and an open one must read the info once, not repeatedly.
  EXPECT_EQ(CallsSinceOpen("tn_GetAutoInfo"), c.infoReads);
}

// A version holds the major number in the top byte, the minor in the next and the build in the low
// 16 bits: 0x0200000B is 2.0.11 and 0x02010005 is 2.1.5. This one is 4.0.0, above the gates tested
// here.
constexpr DWORD kV4 = 0x04000000;
const char kAll[] = "automatics = all";
// The anti-flicker rows are driven by a key of their own, so this scenario also sets that mask to
// 0 beside switching off the automatics.
const char kNone[] = "automatics = none\nanti_flicker_modes = 0";

// Gates are tested in pairs, at the first version that passes and one build below it: 0x0200000B
// answers with one info read, 0x0200000A gives 0 with none. Gain answers 2 and white balance 4
// instead of 1, so callers must test these for non-zero, not compare with 1. Rows such as
// FramerateOnly give the camera a different automatic, to show that one feature is not mistaken
// for another.
INSTANTIATE_TEST_SUITE_P(
    Tests, Capability,
    ::testing::Values(
        CapabilityCase{"Shutter", kAll, kV4, Call<&CTarn::IsAutoShutterSupported>, 1, 1},
        CapabilityCase{"ShutterAbsent", kNone, kV4, Call<&CTarn::IsAutoShutterSupported>, 0, 1},
        CapabilityCase{"ShutterAt2_0_11", kAll, 0x0200000B, Call<&CTarn::IsAutoShutterSupported>, 1, 1},
        CapabilityCase{"ShutterBefore2_0_11", kAll, 0x0200000A, Call<&CTarn::IsAutoShutterSupported>, 0, 0},
        CapabilityCase{"GainAnswersTwo", kAll, 0x0200000B, Call<&CTarn::IsAutoGainSupported>, 2, 1},
        CapabilityCase{"GainBefore2_0_11", kAll, 0x0200000A, Call<&CTarn::IsAutoGainSupported>, 0, 0},
        CapabilityCase{"WhiteBalanceAnswersFour", kAll, 0x02010005, Call<&CTarn::IsAutoWhiteBalanceSupported>, 4, 1},
        CapabilityCase{"WhiteBalanceBefore2_1_5", kAll, 0x02010004, Call<&CTarn::IsAutoWhiteBalanceSupported>, 0, 0},
        CapabilityCase{"WhiteBalanceOnMono", "color = mono", kV4, Call<&CTarn::IsAutoWhiteBalanceSupported>, 0, 1},
        CapabilityCase{"Framerate", kAll, kV4, Call<&CTarn::IsAutoFramerateSupported>, 1, 1},
        CapabilityCase{"FramerateOnly", "automatics = framerate", kV4, Call<&CTarn::IsAutoShutterSupported>, 0, 1},
        CapabilityCase{"SensorShutter", "automatics = sensor_shutter", kV4, Call<&CTarn::IsSensorAutoShutterSupported>,
                       1, 1},
        CapabilityCase{"SensorShutterAbsent", kNone, kV4, Call<&CTarn::IsSensorAutoShutterSupported>, 0, 1},
        CapabilityCase{"SensorGain", kAll, kV4, Call<&CTarn::IsSensorAutoGainSupported>, 1, 1},
        CapabilityCase{"SensorGainShutter", kAll, kV4, Call<&CTarn::IsSensorAutoGainShutterSupported>, 1, 1},
        CapabilityCase{"SensorFramerate", kAll, kV4, Call<&CTarn::IsSensorAutoFramerateSupported>, 1, 1},
        CapabilityCase{"SensorAwb", kAll, 0x02010005, Call<&CTarn::IsSensorAwbSupported>, 1, 1},
        CapabilityCase{"SensorAwbAbsent", kNone, kV4, Call<&CTarn::IsSensorAwbSupported>, 0, 1},
        CapabilityCase{"Contrast", "automatics = contrast", kV4, Call<&CTarn::IsAutoContrastSupported>, 1, 1},
        CapabilityCase{"Backlight", "automatics = backlight", kV4, Call<&CTarn::IsAutoBacklightSupported>, 1, 1},
        CapabilityCase{"BacklightAbsent", "automatics = contrast", kV4, Call<&CTarn::IsAutoBacklightSupported>, 0, 1},
        CapabilityCase{"AntiFlicker", "anti_flicker_modes = 0x2", kV4, Call<&CTarn::IsAntiFlickerSupported>, 1, 1},
        CapabilityCase{"AntiFlickerAbsent", kNone, kV4, Call<&CTarn::IsAntiFlickerSupported>, 0, 1},
        CapabilityCase{"AntiFlickerBefore2_1_5", kAll, 0x02010004, Call<&CTarn::IsAntiFlickerSupported>, 0, 0}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CameraTest, AFailingInfoReadReportsEveryFeatureAbsent) {
  Open("automatics = all");
  // The failure is set for three reads, one for each of the three calls below, since each call
  // reads the info afresh.
  simctl_InjectStatus("tn_GetAutoInfo", 3, -1);
  EXPECT_FALSE(camera->IsAutoShutterSupported());
  // The setter reports the feature as not supported and does not pass on the -1 of the failed
  // read.
  EXPECT_EQ(camera->SetSensorAutoGainEnabled(true), kTnNotSupported);
  EXPECT_FALSE(camera->IsAntiFlickerSupported());
  // A feature that could not be confirmed must not be set, so no parameter call may follow the
  // failed reads.
  EXPECT_EQ(CallsSinceOpen("tn_SetAutoParameter"), 0);
}

TEST_F(CameraTest, WithoutACameraTestsAreFalseAndSettersAnswerTheirNoCameraValue) {
  Open("automatics = all");
  camera->ExitCamera();
  // Clearing comes after ExitCamera, so that the empty log checked at the end covers only the
  // calls made below.
  simctl_ClearCallLog();
  EXPECT_FALSE(camera->IsAutoShutterSupported());
  EXPECT_EQ(camera->IsAutoGainSupported(), 0);
  EXPECT_FALSE(camera->IsAutoGainEnabled());
  // The no-camera answer differs by method: some setters and switches give 1, while the brightness
  // getters and the white balance offset and range setters give -1. Callers cannot test for one
  // common value.
  EXPECT_EQ(camera->SetAutoGainEnabled(true), 1);
  EXPECT_EQ(camera->GetAutoBrightnessReference(), -1);
  EXPECT_EQ(camera->GetAutoBrightnessMaxExposure(), -1.0);
  EXPECT_EQ(camera->SetAutoWbGainOffsets(1, 2), -1);
  EXPECT_EQ(camera->SetAutoWbGainRange(1, 2), -1);
  EXPECT_EQ(camera->SetSensorAutoShutterEnabled(true), 1);
  EXPECT_EQ(camera->SetAutoContrast(10.0), 1);
  EXPECT_EQ(camera->SetAutoBacklightEnabled(true), 1);
  EXPECT_EQ(camera->AutoParameter(1, nullptr, 0), -1);
  EXPECT_TRUE(testing_support::CallLog().empty());
}

// Before 2.1.5 the sensor automatics do not exist: refused without asking the library at all.
TEST_F(CameraTest, Before2_1_5EverySensorAutomaticIsRefusedWithoutAnInfoRead) {
  Open("automatics = all", 0x02010004);
  // The value 7 marks an output nobody wrote. Three getters share `untouched`, so a write by any
  // one of them shows; `cleared` is apart because its getter behaves differently.
  INT untouched = 7, cleared = 7;
  double contrast = 3.0;
  // A braced list is evaluated from left to right, so the calls run in the order written. All of
  // them have run before the first status is checked.
  const int statuses[] = {camera->SetSensorAutoShutterEnabled(true),
                          camera->SetSensorAutoGainEnabled(true),
                          camera->SetSensorAutoGainShutterEnabled(true),
                          camera->SetSensorAutoFramerateEnabled(true),
                          camera->SetSensorAwbEnabled(true),
                          camera->SetSensorAwbMode(1),
                          camera->SetAutoShutterPhotometryMode(1),
                          camera->SetAutoGainPhotometryMode(1),
                          camera->GetAutoShutterPhotometryMode(&untouched),
                          camera->GetSupportedAutoGainPhotometryModes(&untouched),
                          camera->GetSupportedSensorAwbModes(&untouched),
                          camera->GetSensorAwbMode(&cleared),
                          camera->SetAntiFlickerMode(1),
                          camera->GetAutoContrast(&contrast),
                          camera->SetAutoWhiteBalance(true)};
  for (int status : statuses) EXPECT_EQ(status, kTnNotSupported);
  // The tests answer plain false here, not kTnNotSupported, which is non-zero and would read as
  // true.
  const bool tests[] = {camera->IsSensorAutoShutterSupported(),
                        camera->IsSensorAutoGainSupported(),
                        camera->IsSensorAutoGainShutterSupported(),
                        camera->IsSensorAutoFramerateSupported(),
                        camera->IsSensorAwbSupported(),
                        camera->IsSensorAutoShutterEnabled(),
                        camera->IsSensorAwbEnabled(),
                        camera->IsAutoContrastSupported(),
                        camera->IsAutoBacklightSupported(),
                        camera->IsAntiFlickerSupported()};
  for (bool test : tests) EXPECT_FALSE(test);
  EXPECT_EQ(untouched, 7) << "outputs are written only once the gate passed";
  EXPECT_EQ(cleared, 0) << "the sensor AWB mode getter clears its output first";
  EXPECT_EQ(simctl_GetCallCount("tn_GetAutoInfo"), 0);
  EXPECT_EQ(simctl_GetCallCount("tn_SetAutoParameter"), 0);
}

}  // namespace
}  // namespace automatics_tests
