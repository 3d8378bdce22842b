// Software and sensor automatic-feature parameters through "tn_SetAutoParameter".
#include <gtest/gtest.h>

#include "tests/automatics/automatics_fixture.h"

namespace automatics_tests {
namespace {

using automatics_tests::operator<<;

using testing_support::CallsOf;

// A row for a parameter read by value: get returns the number itself and has no separate status.
// The pointers take and return int, so a parameter of another type is converted inside the row's
// lambdas.
struct ValueCase {
  const char* name;
  int (*set)(const CTarn&, int);
  int (*get)(const CTarn&);
  int standard;  // what a fresh camera reads
  int accepted;
  int refused;  // out of range: the library's refusal passes through
};

class SoftwareValue : public CameraTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SoftwareValue, ReadsItsDefaultKeepsAnAcceptedValueAndPassesARefusalThrough) {
  const ValueCase& c = GetParam();
  Open("automatics = all");
  EXPECT_EQ(c.get(*camera), c.standard);
  EXPECT_EQ(c.set(*camera, c.accepted), 0);
  EXPECT_EQ(c.get(*camera), c.accepted);
  EXPECT_EQ(c.set(*camera, c.refused), 125);
  // The refusal must not disturb what was set before: for BrightnessReference, 90 is kept after
  // 256 has answered 125.
  EXPECT_EQ(c.get(*camera), c.accepted);
}

// BrightnessMaxExposure is a double, so its row counts in halves: 33 is sent as 16.5 and reads
// back as 16.5 * 2 = 33, with nothing lost in the cast. The WbRange rows pass -1 for the end they
// do not test, which leaves that end as it is, while the WbOffset rows pass 0, since -1 is a real
// offset.
INSTANTIATE_TEST_SUITE_P(
    Parameters, SoftwareValue,
    ::testing::Values(
        ValueCase{"BrightnessReference", [](const CTarn& t, int v) { return t.SetAutoBrightnessReference(v); },
                  [](const CTarn& t) { return t.GetAutoBrightnessReference(); }, 128, 90, 256},
        ValueCase{"BrightnessMaxGain", [](const CTarn& t, int v) { return t.SetAutoBrightnessMaxGain(v); },
                  [](const CTarn& t) { return t.GetAutoBrightnessMaxGain(); }, 100, 60, 101},
        ValueCase{"BrightnessMaxExposure",
                  [](const CTarn& t, int v) { return t.SetAutoBrightnessMaxExposure(v / 2.0); },
                  [](const CTarn& t) { return static_cast<int>(t.GetAutoBrightnessMaxExposure() * 2.0); }, 0, 33, -2},
        ValueCase{"BrightnessSpeed", [](const CTarn& t, int v) { return t.SetAutoBrightnessSpeed(v); },
                  [](const CTarn& t) { return t.GetAutoBrightnessSpeed(); }, 50, 5, -1},
        ValueCase{"WbSpeed", [](const CTarn& t, int v) { return t.SetAutoWbSpeed(v); },
                  [](const CTarn& t) { return t.GetAutoWbSpeed(); }, 50, 80, 101},
        ValueCase{"WbOffsetRed", [](const CTarn& t, int v) { return t.SetAutoWbGainOffsets(v, 0); },
                  [](const CTarn& t) { return t.GetAutoWbGainOffsetRed(); }, 0, -12, 51},
        ValueCase{"WbOffsetBlue", [](const CTarn& t, int v) { return t.SetAutoWbGainOffsets(0, v); },
                  [](const CTarn& t) { return t.GetAutoWbGainOffsetBlue(); }, 0, 7, -51},
        ValueCase{"WbRangeMin", [](const CTarn& t, int v) { return t.SetAutoWbGainRange(v, -1); },
                  [](const CTarn& t) { return t.GetAutoWbGainRangeMin(); }, 0, 20, 101},
        ValueCase{"WbRangeMax", [](const CTarn& t, int v) { return t.SetAutoWbGainRange(-1, v); },
                  [](const CTarn& t) { return t.GetAutoWbGainRangeMax(); }, 100, 70, 200}),
    [](const auto& info) { return CaseName(info.param.name); });

// The status forms: the same parameters, a pair read in one call, outputs left alone on failure.
struct StatusReadCase {
  const char* name;
  // Sets values that differ from the defaults, so the read cannot pass by returning what a fresh
  // camera holds.
  int (*set)(const CTarn&);
  int (*read)(const CTarn&, INT* first, INT* second);  // a single value leaves `second` alone
  INT first;
  INT second;
};

class StatusRead : public CameraTest, public ::testing::WithParamInterface<StatusReadCase> {};

// None of the rows sets this number, so an output that still holds it was not written.
constexpr INT kUntouched = 7777;

TEST_P(StatusRead, ReadsOnceAndWritesOnlyOnSuccess) {
  const StatusReadCase& c = GetParam();
  Open("automatics = all");
  ASSERT_EQ(c.set(*camera), 0);
  simctl_ClearCallLog();
  INT first = kUntouched, second = kUntouched;
  EXPECT_EQ(c.read(*camera, &first, &second), 0);
  EXPECT_EQ(first, c.first);
  EXPECT_EQ(second, c.second);
  // One call also for the pairs: red and blue, or minimum and maximum, come back together and not
  // through two reads.
  EXPECT_EQ(CallsOf("tn_SetAutoParameter").size(), 1u);

  // Fails the next call only, which the following read uses up. 125 must come back unchanged and
  // neither output may be written, not even cleared.
  simctl_InjectStatus("tn_SetAutoParameter", 1, 125);
  first = second = kUntouched;
  EXPECT_EQ(c.read(*camera, &first, &second), 125);
  EXPECT_EQ(first, kUntouched);
  EXPECT_EQ(second, kUntouched);
  // After ExitCamera the reads answer 1 and still leave the output alone. This has to be the last
  // part, since nothing reopens the camera.
  ASSERT_EQ(camera->ExitCamera(), 0);
  EXPECT_EQ(c.read(*camera, &first, &second), 1) << "without a camera";
  EXPECT_EQ(first, kUntouched);
}

// In the WbGainOffsets row red is -1, a valid offset. Status 0 tells it apart from a failure,
// which the form that returns the value cannot do.
INSTANTIATE_TEST_SUITE_P(
    Parameters, StatusRead,
    ::testing::Values(
        StatusReadCase{"BrightnessReference", [](const CTarn& t) { return t.SetAutoBrightnessReference(90); },
                       [](const CTarn& t, INT* v, INT*) { return t.ReadAutoBrightnessReference(v); }, 90, kUntouched},
        StatusReadCase{"BrightnessMaxGain", [](const CTarn& t) { return t.SetAutoBrightnessMaxGain(60); },
                       [](const CTarn& t, INT* v, INT*) { return t.ReadAutoBrightnessMaxGain(v); }, 60, kUntouched},
        StatusReadCase{"BrightnessSpeed", [](const CTarn& t) { return t.SetAutoBrightnessSpeed(5); },
                       [](const CTarn& t, INT* v, INT*) { return t.ReadAutoBrightnessSpeed(v); }, 5, kUntouched},
        StatusReadCase{"WbSpeed", [](const CTarn& t) { return t.SetAutoWbSpeed(80); },
                       [](const CTarn& t, INT* v, INT*) { return t.ReadAutoWbSpeed(v); }, 80, kUntouched},
        StatusReadCase{"WbGainOffsets", [](const CTarn& t) { return t.SetAutoWbGainOffsets(-1, 7); },
                       [](const CTarn& t, INT* r, INT* b) { return t.ReadAutoWbGainOffsets(r, b); }, -1, 7},
        StatusReadCase{"WbGainRange", [](const CTarn& t) { return t.SetAutoWbGainRange(20, 70); },
                       [](const CTarn& t, INT* lo, INT* hi) { return t.ReadAutoWbGainRange(lo, hi); }, 20, 70}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CameraTest, TheLongestExposureReadsBackAsSet) {
  Open("automatics = all");
  ASSERT_EQ(camera->SetAutoBrightnessMaxExposure(1.001), 0);
  double ms = -5.0;
  EXPECT_EQ(camera->ReadAutoBrightnessMaxExposure(&ms), 0);
  // Compared exactly: 1.001 has no exact binary form, so this holds only if the same double comes
  // back, without rounding to whole numbers or passing through a narrower type.
  EXPECT_EQ(ms, 1.001);
  simctl_InjectStatus("tn_SetAutoParameter", 1, -1);
  EXPECT_EQ(camera->ReadAutoBrightnessMaxExposure(&ms), -1);
  EXPECT_EQ(ms, 1.001) << "a failed read leaves the output alone";
}

TEST_F(CameraTest, WbParametersOfAMonochromeCameraCannotBeRead) {
  Open("color = mono");
  INT red = kUntouched, blue = kUntouched;
  EXPECT_EQ(camera->ReadAutoWbGainOffsets(&red, &blue), kTnNotSupported);
  EXPECT_EQ(red, kUntouched);
  EXPECT_EQ(blue, kUntouched);
  EXPECT_EQ(camera->GetAutoWbGainOffsetRed(), -1) << "the value form cannot tell this from an offset of -1";
}

TEST_F(CameraTest, AFailingReadGivesMinusOne) {
  Open("automatics = all");
  // Two failures, one for each of the reads below, as each makes a single library call. Both turn
  // the status 1 into the value -1, so the status itself is lost in this form.
  simctl_InjectStatus("tn_SetAutoParameter", 2, 1);
  EXPECT_EQ(camera->GetAutoBrightnessReference(), -1);
  EXPECT_EQ(camera->GetAutoBrightnessMaxExposure(), -1.0);
}

TEST_F(CameraTest, WbGainRangeMinusOnePassesANullValue) {
  Open("automatics = all");
  // -1 means that this end stays as it is and is sent as a null pointer; both ends go out in one
  // call. In SetAutoWbGainOffsets -1 is an ordinary value.
  ASSERT_EQ(camera->SetAutoWbGainRange(-1, 8), 0);
  auto calls = CallsOf("tn_SetAutoParameter");
  ASSERT_EQ(calls.size(), 1u);
  // 32778 is 0x800A. Only the start is compared, as the entry goes on with the address of the
  // second value.
  EXPECT_EQ(calls[0].rfind("tn_SetAutoParameter(1, 32778, null, 0x", 0), 0u) << calls[0];
  EXPECT_EQ(camera->GetAutoWbGainRangeMax(), 8) << "value2 carried 8.0";
  EXPECT_EQ(camera->GetAutoWbGainRangeMin(), 0) << "the null end stayed";
}

// A row for an on/off parameter. Its keys enable just the one feature it needs, so a switch that
// depended on another feature as well would fail here.
struct SwitchCase {
  const char* name;
  const char* keys;
  int (*set)(const CTarn&, bool);
  bool (*read)(const CTarn&);
  bool readsOnAtHalf;  // "enabled when not 0" switches read 0.5 as on
};

class Switches : public CameraTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(Switches, FollowTheSwitchAndReadOnByTheirOwnRule) {
  const SwitchCase& c = GetParam();
  Open(c.keys);
  EXPECT_FALSE(c.read(*camera));
  EXPECT_EQ(c.set(*camera, true), 0);
  EXPECT_TRUE(c.read(*camera));
  EXPECT_EQ(c.set(*camera, false), 0);
  EXPECT_FALSE(c.read(*camera));

  // The second round makes a switched-on feature answer 0.5, which tells the two reading rules
  // apart: the first five rows read it as off, the sensor switches and the backlight as on. The
  // std::string is needed because two char pointers cannot be added.
  Open(std::string(c.keys) + "\nauto_switch_on_answer = 0.5");
  ASSERT_EQ(c.set(*camera, true), 0);
  EXPECT_EQ(c.read(*camera), c.readsOnAtHalf);
}

// A lambda converts to a function pointer only if its return type fits exactly, so the backlight
// row compares with 0 to return a bool.
INSTANTIATE_TEST_SUITE_P(
    Parameters, Switches,
    ::testing::Values(SwitchCase{"AutoGain", "automatics = gain",
                                 [](const CTarn& t, bool on) { return t.SetAutoGainEnabled(on); },
                                 [](const CTarn& t) { return t.IsAutoGainEnabled(); }, false},
                      SwitchCase{"AutoShutter", "automatics = shutter",
                                 [](const CTarn& t, bool on) { return t.SetAutoShutterEnabled(on); },
                                 [](const CTarn& t) { return t.IsAutoShutterEnabled(); }, false},
                      SwitchCase{"AutoFramerate", "automatics = framerate",
                                 [](const CTarn& t, bool on) { return t.SetAutoFramerateEnabled(on); },
                                 [](const CTarn& t) { return t.IsAutoFramerateEnabled(); }, false},
                      SwitchCase{"WhiteBalance", "automatics = white_balance",
                                 [](const CTarn& t, bool on) { return t.SetAutoWhiteBalance(on); },
                                 [](const CTarn& t) { return t.IsAutoWhiteBalanceEnabled(); }, false},
                      SwitchCase{"WhiteBalanceVariant", "automatics = white_balance",
                                 [](const CTarn& t, bool on) { return t.SetAutoWhiteBalanceVariant(on); },
                                 [](const CTarn& t) { return t.IsAutoWhiteBalanceVariantOn(); }, false},
                      SwitchCase{"SensorShutter", "automatics = sensor_shutter",
                                 [](const CTarn& t, bool on) { return t.SetSensorAutoShutterEnabled(on); },
                                 [](const CTarn& t) { return t.IsSensorAutoShutterEnabled(); }, true},
                      SwitchCase{"SensorGain", "automatics = sensor_gain",
                                 [](const CTarn& t, bool on) { return t.SetSensorAutoGainEnabled(on); },
                                 [](const CTarn& t) { return t.IsSensorAutoGainEnabled(); }, true},
                      SwitchCase{"SensorGainShutter", "automatics = sensor_gain_shutter",
                                 [](const CTarn& t, bool on) { return t.SetSensorAutoGainShutterEnabled(on); },
                                 [](const CTarn& t) { return t.IsSensorAutoGainShutterEnabled(); }, true},
                      SwitchCase{"SensorFramerate", "automatics = sensor_framerate",
                                 [](const CTarn& t, bool on) { return t.SetSensorAutoFramerateEnabled(on); },
                                 [](const CTarn& t) { return t.IsSensorAutoFramerateEnabled(); }, true},
                      SwitchCase{"SensorAwb", "automatics = sensor_white_balance",
                                 [](const CTarn& t, bool on) { return t.SetSensorAwbEnabled(on); },
                                 [](const CTarn& t) { return t.IsSensorAwbEnabled(); }, true},
                      SwitchCase{"Backlight", "automatics = backlight",
                                 [](const CTarn& t, bool on) { return t.SetAutoBacklightEnabled(on); },
                                 [](const CTarn& t) { return t.IsAutoBacklightEnabled() != 0; }, true}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CameraTest, GatedSwitchesOfAMissingFeatureAnswer155WithoutASetCall) {
  Open("automatics = shutter,gain");
  EXPECT_EQ(camera->SetAutoWhiteBalance(true), kTnNotSupported);
  EXPECT_EQ(camera->SetAutoWhiteBalanceVariant(true), kTnNotSupported);
  EXPECT_EQ(camera->SetSensorAwbEnabled(true), kTnNotSupported);
  EXPECT_EQ(camera->SetAutoBacklightEnabled(true), kTnNotSupported);
  EXPECT_FALSE(camera->IsAutoWhiteBalanceEnabled());
  // Covers the read as well as the four sets: IsAutoWhiteBalanceEnabled also stops at the check
  // for the feature and answers false without asking for the value.
  EXPECT_EQ(CallsSinceOpen("tn_SetAutoParameter"), 0);
}

TEST_F(CameraTest, PlainWhiteBalanceClearsTheVariantFirstAndTheVariantSwitchesItLast) {
  Open("automatics = white_balance");
  ASSERT_EQ(camera->SetAutoWhiteBalanceVariant(true), 0);
  ASSERT_TRUE(camera->IsAutoWhiteBalanceVariantOn());
  simctl_ClearCallLog();
  ASSERT_EQ(camera->SetAutoWhiteBalance(true), 0);
  auto calls = CallsOf("tn_SetAutoParameter");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_NE(calls[0].find("(1, 32782, "), std::string::npos) << "0x800E first: " << calls[0];
  EXPECT_NE(calls[1].find("(1, 34820, "), std::string::npos) << "then 0x8804: " << calls[1];
  // The plain switch leaves the variant off although it was on before, so the two do not read as
  // on together afterwards.
  EXPECT_FALSE(camera->IsAutoWhiteBalanceVariantOn());
  EXPECT_TRUE(camera->IsAutoWhiteBalanceEnabled());

  // Hits the first call of the operation below. The failed call changes nothing, so white balance,
  // switched on above, still reads as on at the end.
  simctl_InjectStatus("tn_SetAutoParameter", 1, 1);
  EXPECT_EQ(camera->SetAutoWhiteBalanceVariant(false), 1) << "a failing first step ends the operation";
  EXPECT_TRUE(camera->IsAutoWhiteBalanceEnabled());
}

// The unnamed namespace keeps this apart from the ModeCase of feature_value_test.cpp, which has
// other fields. Without it, a program linking both would hold two different types of one name,
// which C++ forbids.
struct ModeCase {
  const char* name;
  const char* keys;
  int (*set)(const CTarn&, int);
  int (*get)(const CTarn&, INT*);
  int (*standard)(const CTarn&, INT*);
  int (*supported)(const CTarn&, INT*);
  // The test sets mode 2 and expects 8 to be refused, so a row's mask must contain the bit 0x2 and
  // lack the bit 0x8.
  INT supportedModes;
};

class Modes : public CameraTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, ChooseAmongTheSupportedModes) {
  const ModeCase& c = GetParam();
  Open(c.keys);
  INT value = -5;
  EXPECT_EQ(c.supported(*camera, &value), 0);
  EXPECT_EQ(value, c.supportedModes);
  EXPECT_EQ(c.standard(*camera, &value), 0);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(c.set(*camera, 2), 0);
  EXPECT_EQ(c.get(*camera, &value), 0);
  EXPECT_EQ(value, 2);
  // 3 is 1 | 2: both bits are supported in each row, but a set takes one mode at a time. 8 is a
  // single mode but outside the masks 0x7 and 0x3.
  EXPECT_EQ(c.set(*camera, 3), 125) << "not a single supported mode";
  EXPECT_EQ(c.set(*camera, 8), 125) << "not among the supported modes";

  // Both keys are needed to cover the table. automatics = none takes the photometry modes away,
  // but the AntiFlicker row has already passed its first part with that setting, so there
  // anti_flicker_modes = 0 does the work.
  Open("automatics = none\nanti_flicker_modes = 0");
  value = -5;
  EXPECT_EQ(c.set(*camera, 2), kTnNotSupported);
  EXPECT_EQ(c.supported(*camera, &value), kTnNotSupported);
  // Neither the set nor the mask read gets as far as tn_SetAutoParameter; the refusal comes before
  // it.
  EXPECT_EQ(CallsSinceOpen("tn_SetAutoParameter"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, Modes,
    ::testing::Values(ModeCase{"ShutterPhotometry", "automatics = sensor_shutter\nshutter_photometry_modes = 0x7",
                               [](const CTarn& t, int m) { return t.SetAutoShutterPhotometryMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetAutoShutterPhotometryMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetDefaultAutoShutterPhotometryMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetSupportedAutoShutterPhotometryModes(m); }, 0x7},
                      ModeCase{"GainPhotometry", "automatics = sensor_gain\ngain_photometry_modes = 0x3",
                               [](const CTarn& t, int m) { return t.SetAutoGainPhotometryMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetAutoGainPhotometryMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetDefaultAutoGainPhotometryMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetSupportedAutoGainPhotometryModes(m); }, 0x3},
                      ModeCase{"AntiFlicker", "automatics = none\nanti_flicker_modes = 0x3",
                               [](const CTarn& t, int m) { return t.SetAntiFlickerMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetAntiFlickerMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetDefaultAntiFlickerMode(m); },
                               [](const CTarn& t, INT* m) { return t.GetSupportedAntiFlickerModes(m); }, 0x3}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CameraTest, SupportedModeMasksReadTheInfoAgainAndPassItsFailureThrough) {
  Open("automatics = sensor_white_balance\nsensor_wb_modes = 0x5");
  INT modes = -5;
  EXPECT_EQ(camera->GetSupportedSensorAwbModes(&modes), 0);
  EXPECT_EQ(modes, 0x5);
  // One call checks whether the feature is there and one reads the mask afresh, so the mask is not
  // served from the first answer.
  EXPECT_EQ(CallsSinceOpen("tn_GetAutoInfo"), 2);
  // Counting starts at this line: one call, the check, passes and the second, the mask read, fails
  // with 33. The output is cleared between them, so it ends at 0 rather than -5.
  simctl_InjectStatusAfter("tn_GetAutoInfo", 1, 1, 33);
  modes = -5;
  EXPECT_EQ(camera->GetSupportedSensorAwbModes(&modes), 33);
  EXPECT_EQ(modes, 0) << "cleared once the gate passed";
}

TEST_F(CameraTest, SensorAwbModeTravelsThroughTheSwitchCodes) {
  Open("automatics = sensor_white_balance");
  // The mode shares its value with the on/off switch. A stored 4 is not 0, so IsSensorAwbEnabled
  // gives true although SetSensorAwbEnabled was not called here: choosing a mode also turns the
  // feature on.
  ASSERT_EQ(camera->SetSensorAwbMode(4), 0);
  INT mode = 0;
  EXPECT_EQ(camera->GetSensorAwbMode(&mode), 0);
  EXPECT_EQ(mode, 4);
  EXPECT_TRUE(camera->IsSensorAwbEnabled());
}

}  // namespace
}  // namespace automatics_tests
