// ITarnPhotometry and ITarnAutoFramerate: every method's result, outputs and library calls,
// checked in the camera's state; queries read a refusal as "no", everything else fails with its
// outputs left alone; null pointers are E_INVALIDARG; what "enabled" means for each automatic.
#include "tests/gain_interfaces/gain_fixture.h"

namespace gain_interfaces_test {
namespace {

// Every automatic; the automatic gain's modes 1 and 2, the automatic shutter's 4 and 8.
const char kModes[] = "gain_photometry_modes = 0x3\nshutter_photometry_modes = 0xC\n";
// A sensor with the automatic shutter alone, for asking after the gain and combined automatics it
// lacks. It sets no photometry modes, so the state shows 1 for both modes where kModes gives 1 and
// 4.
const char kShutterOnly[] = "automatics = sensor_shutter\n";
// Everything after the first equals sign is the text of the camera's stored parameter set, itself
// a setting with its own equals sign. It takes effect when the set is loaded with
// ParameterSetCommand, which the users of this constant call first.
const char kGainShutterOn[] = "stored_parameter_set_text = sensor_auto_gain_shutter = 1\n";
// Whether the sensor's automatics are supported is read from the auto information record.
#define GATE "tn_GetDLLVersion(); tn_GetAutoInfo(1, p)"

// The order is gain switch, shutter switch, gain mode, shutter mode. With kModes an untouched
// camera reads "0,0,1,4", so "1,0,1,4" after enabling the gain shows that the other three values
// were left alone.
std::string Sensor(const SimCameraState& s) {
  return Text(s.sensorAutoGain, s.sensorAutoShutter, s.gainPhotometryMode, s.shutterPhotometryMode);
}
// The sensor's switch comes first and the driver's second: "1,0" means that only the sensor's
// automatic is on.
std::string FrameRate(const SimCameraState& s) { return Text(s.sensorAutoFrameRate, s.autoFrameRate); }

// GATE is a macro so that the compiler joins it with the string literal that follows. Each method
// reads the support information first. If the automatic is missing, a support query still succeeds
// with 0, while a set or a mode query ends with E_FAIL after the gate, with no further library
// call. Mode 4 for the gain gets past the gate, since the automatic exists, and is refused by the
// library because the mask 0x3 holds only 1 and 2. The supported modes are read with a second
// tn_GetAutoInfo call after the gate.
const CallRow kPhotometryCalls[] = {
    {"IsAutoGainSupported", kModes, GET(w.photometry->Photometry_IsAutoGainSupported(o.q()), o.flag), S_OK, "1", GATE},
    {"IsAutoGainSupportedWithoutIt", kShutterOnly, GET(w.photometry->Photometry_IsAutoGainSupported(o.q()), o.flag),
     S_OK, "0", GATE},
    {"IsAutoGainEnabled", kModes, GET(w.photometry->Photometry_IsAutoGainEnabled(o.q()), o.flag), S_OK, "0",
     GATE "; tn_SetAutoParameter(1, 34825, p, null)"},
    {"AutoGainEnable", kModes, SET(w.photometry->Photometry_AutoGainEnable(true)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 34824, p, null)", Sensor, "1,0,1,4"},
    {"AutoGainEnableWithoutIt", kShutterOnly, SET(w.photometry->Photometry_AutoGainEnable(true)), E_FAIL, "", GATE,
     Sensor, "0,0,1,1"},
    {"GetAutoGainMode", kModes, GET(w.photometry->Photometry_GetAutoGainMode(&o.u), o.u), S_OK, "1",
     GATE "; tn_SetAutoParameter(1, 32801, p, null)"},
    {"SetAutoGainMode", kModes, SET(w.photometry->Photometry_SetAutoGainMode(2)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 32799, p, null)", Sensor, "0,0,2,4"},
    {"SetAutoGainModeUnsupported", kModes, SET(w.photometry->Photometry_SetAutoGainMode(4)), E_FAIL, "",
     GATE "; tn_SetAutoParameter(1, 32799, p, null)", Sensor, "0,0,1,4"},
    {"GetDefaultAutoGainMode", kModes, GET(w.photometry->Photometry_GetDefaultAutoGainMode(&o.u), o.u), S_OK, "1",
     GATE "; tn_SetAutoParameter(1, 32803, p, null)"},
    {"GetSupportedAutoGainModes", kModes, GET(w.photometry->Photometry_GetSupportedAutoGainModes(&o.u), o.u), S_OK, "3",
     GATE "; tn_GetAutoInfo(1, p)"},
    {"GetSupportedAutoGainModesWithoutIt", kShutterOnly,
     GET(w.photometry->Photometry_GetSupportedAutoGainModes(&o.u), o.u), E_FAIL, "-", GATE},
    {"IsAutoShutterSupported", kModes, GET(w.photometry->Photometry_IsAutoShutterSupported(o.q()), o.flag), S_OK, "1",
     GATE},
    {"IsAutoShutterEnabled", kModes, GET(w.photometry->Photometry_IsAutoShutterEnabled(o.q()), o.flag), S_OK, "0",
     GATE "; tn_SetAutoParameter(1, 34833, p, null)"},
    {"AutoShutterEnable", kModes, SET(w.photometry->Photometry_AutoShutterEnable(true)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 34832, p, null)", Sensor, "0,1,1,4"},
    {"GetAutoShutterMode", kModes, GET(w.photometry->Photometry_GetAutoShutterMode(&o.u), o.u), S_OK, "4",
     GATE "; tn_SetAutoParameter(1, 32800, p, null)"},
    {"SetAutoShutterMode", kModes, SET(w.photometry->Photometry_SetAutoShutterMode(8)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 32798, p, null)", Sensor, "0,0,1,8"},
    {"GetDefaultAutoShutterMode", kModes, GET(w.photometry->Photometry_GetDefaultAutoShutterMode(&o.u), o.u), S_OK, "4",
     GATE "; tn_SetAutoParameter(1, 32802, p, null)"},
    {"GetSupportedAutoShutterModes", kModes, GET(w.photometry->Photometry_GetSupportedAutoShutterModes(&o.u), o.u),
     S_OK, "12", GATE "; tn_GetAutoInfo(1, p)"},
    {"IsAutoGainShutterSupported", kModes, GET(w.photometry->Photometry_IsAutoGainShutterSupported(o.q()), o.flag),
     S_OK, "1", GATE},
    {"IsAutoGainShutterSupportedWithoutIt", kShutterOnly,
     GET(w.photometry->Photometry_IsAutoGainShutterSupported(o.q()), o.flag), S_OK, "0", GATE},
    {"IsAutoGainShutterEnabled", kModes, GET(w.photometry->Photometry_IsAutoGainShutterEnabled(o.q()), o.flag), S_OK,
     "0", GATE "; tn_SetAutoParameter(1, 34835, p, null)"},
};
// CallTable is instantiated once more below and once for the gain interface, so each use needs a
// prefix of its own.
INSTANTIATE_TEST_SUITE_P(Photometry, CallTable, ::testing::ValuesIn(kPhotometryCalls), RowName<CallRow>);

const CallRow kFramerateCalls[] = {
    {"SensorIsSupported", "", GET(w.framerate->AutoFramerateSensor_IsSupported(o.q()), o.flag), S_OK, "1", GATE},
    {"SensorIsSupportedWithoutIt", "automatics = framerate\n",
     GET(w.framerate->AutoFramerateSensor_IsSupported(o.q()), o.flag), S_OK, "0", GATE},
    {"SensorIsEnabled", "", GET(w.framerate->AutoFramerateSensor_IsEnabled(o.q()), o.flag), S_OK, "0",
     GATE "; tn_SetAutoParameter(1, 34837, p, null)"},
    {"SensorEnable", "", SET(w.framerate->AutoFramerateSensor_Enable(true)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 34836, p, null)", FrameRate, "1,0"},
    {"SensorEnableWithoutIt", "automatics = framerate\n", SET(w.framerate->AutoFramerateSensor_Enable(true)), E_FAIL,
     "", GATE, FrameRate, "0,0"},
    {"DriverIsSupported", "", GET(w.framerate->AutoFramerateDriver_IsSupported(o.q()), o.flag), S_OK, "1", GATE},
    {"DriverIsSupportedWithoutIt", "automatics = sensor_framerate\n",
     GET(w.framerate->AutoFramerateDriver_IsSupported(o.q()), o.flag), S_OK, "0", GATE},
    {"DriverIsEnabled", "", GET(w.framerate->AutoFramerateDriver_IsEnabled(o.q()), o.flag), S_OK, "0",
     "tn_SetAutoParameter(1, 34823, p, null)"},
    {"DriverEnable", "", SET(w.framerate->AutoFramerateDriver_Enable(true)), S_OK, "",
     "tn_SetAutoParameter(1, 34822, p, null)", FrameRate, "0,1"},
    // The library's switch is asked without a capability test; the library refuses it.
    {"DriverEnableWithoutIt", "automatics = sensor_framerate\n", SET(w.framerate->AutoFramerateDriver_Enable(true)),
     E_FAIL, "", "tn_SetAutoParameter(1, 34822, p, null)", FrameRate, "0,0"},
    {"GetFramerate", "frame_rate = 12.5\n", GET(w.framerate->AutoFramerate_GetFramerate(&o.f), o.f), S_OK, "12.5",
     "tn_SetFrameRate(1, 32768, p)"},
};
// The row names begin with Sensor or Driver because the methods of the two halves otherwise share
// their names, and names must be unique within one instantiation.
INSTANTIATE_TEST_SUITE_P(AutoFramerate, CallTable, ::testing::ValuesIn(kFramerateCalls), RowName<CallRow>);

// A row names the library function that is made to fail, which of its commands are affected, an
// optional call made beforehand, the call under test and its outcomes. The rows for "enabled"
// switch the automatic on beforehand; without that, a 0 could just mean that it was off. The
// combined automatic has no such switch, so its row loads the stored parameter set instead.
// Support queries and mode masks fail in tn_GetAutoInfo, the function that supplies their answer.
// The others fail in tn_SetAutoParameter, so the gate still passes and the failure hits the step
// behind it.
const FailureRow kFailures[] = {
    {"IsAutoGainSupported", kModes, "tn_GetAutoInfo", kAnyCall, nullptr,
     GET(w.photometry->Photometry_IsAutoGainSupported(o.q()), o.flag), kReadsNo},
    {"IsAutoGainEnabled", kModes, "tn_SetAutoParameter", kAnyCall, SET(w.photometry->Photometry_AutoGainEnable(true)),
     GET(w.photometry->Photometry_IsAutoGainEnabled(o.q()), o.flag), kReadsNo},
    {"AutoGainEnable", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.photometry->Photometry_AutoGainEnable(true)), kFails},
    {"GetAutoGainMode", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.photometry->Photometry_GetAutoGainMode(&o.u), o.u), kFails},
    {"SetAutoGainMode", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.photometry->Photometry_SetAutoGainMode(2)), kFails},
    {"GetDefaultAutoGainMode", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.photometry->Photometry_GetDefaultAutoGainMode(&o.u), o.u), kFails},
    {"GetSupportedAutoGainModes", kModes, "tn_GetAutoInfo", kAnyCall, nullptr,
     GET(w.photometry->Photometry_GetSupportedAutoGainModes(&o.u), o.u), kFails},
    {"IsAutoShutterSupported", kModes, "tn_GetAutoInfo", kAnyCall, nullptr,
     GET(w.photometry->Photometry_IsAutoShutterSupported(o.q()), o.flag), kReadsNo},
    {"IsAutoShutterEnabled", kModes, "tn_SetAutoParameter", kAnyCall,
     SET(w.photometry->Photometry_AutoShutterEnable(true)),
     GET(w.photometry->Photometry_IsAutoShutterEnabled(o.q()), o.flag), kReadsNo},
    {"AutoShutterEnable", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.photometry->Photometry_AutoShutterEnable(true)), kFails},
    {"GetAutoShutterMode", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.photometry->Photometry_GetAutoShutterMode(&o.u), o.u), kFails},
    {"SetAutoShutterMode", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     SET(w.photometry->Photometry_SetAutoShutterMode(8)), kFails},
    {"GetDefaultAutoShutterMode", kModes, "tn_SetAutoParameter", kAnyCall, nullptr,
     GET(w.photometry->Photometry_GetDefaultAutoShutterMode(&o.u), o.u), kFails},
    {"GetSupportedAutoShutterModes", kModes, "tn_GetAutoInfo", kAnyCall, nullptr,
     GET(w.photometry->Photometry_GetSupportedAutoShutterModes(&o.u), o.u), kFails},
    {"IsAutoGainShutterSupported", kModes, "tn_GetAutoInfo", kAnyCall, nullptr,
     GET(w.photometry->Photometry_IsAutoGainShutterSupported(o.q()), o.flag), kReadsNo},
    {"IsAutoGainShutterEnabled", kGainShutterOn, "tn_SetAutoParameter", kAnyCall,
     SET(w.capture->ParameterSetCommand(1, nullptr, 0)),
     GET(w.photometry->Photometry_IsAutoGainShutterEnabled(o.q()), o.flag), kReadsNo},
    {"SensorIsSupported", "", "tn_GetAutoInfo", kAnyCall, nullptr,
     GET(w.framerate->AutoFramerateSensor_IsSupported(o.q()), o.flag), kReadsNo},
    {"SensorIsEnabled", "", "tn_SetAutoParameter", kAnyCall, SET(w.framerate->AutoFramerateSensor_Enable(true)),
     GET(w.framerate->AutoFramerateSensor_IsEnabled(o.q()), o.flag), kReadsNo},
    {"SensorEnable", "", "tn_SetAutoParameter", kAnyCall, nullptr, SET(w.framerate->AutoFramerateSensor_Enable(true)),
     kFails},
    {"DriverIsSupported", "", "tn_GetAutoInfo", kAnyCall, nullptr,
     GET(w.framerate->AutoFramerateDriver_IsSupported(o.q()), o.flag), kReadsNo},
    {"DriverIsEnabled", "", "tn_SetAutoParameter", kAnyCall, SET(w.framerate->AutoFramerateDriver_Enable(true)),
     GET(w.framerate->AutoFramerateDriver_IsEnabled(o.q()), o.flag), kReadsNo},
    {"DriverEnable", "", "tn_SetAutoParameter", kAnyCall, nullptr, SET(w.framerate->AutoFramerateDriver_Enable(true)),
     kFails},
    // The camera cannot tell its rate: E_FAIL, the output left alone.
    {"GetFramerate", "", "tn_SetFrameRate", 32768, nullptr, GET(w.framerate->AutoFramerate_GetFramerate(&o.f), o.f),
     kFails},
};
// Both interfaces share one table here, so a row added for one of them must not reuse a name that
// the other has already taken.
INSTANTIATE_TEST_SUITE_P(PhotometryAndFramerate, FailureTable, ::testing::ValuesIn(kFailures), RowName<FailureRow>);

// The queries are wrapped in SET because a null pointer leaves no output to compare. The cameras
// have the automatics in question, so a missing capability cannot be the cause of the refusal.
// Enable and set methods take no pointer and therefore have no rows.
const RefusalRow kRefusals[] = {
    {"IsAutoGainSupported", kModes, SET(w.photometry->Photometry_IsAutoGainSupported(nullptr)), E_INVALIDARG},
    {"IsAutoGainEnabled", kModes, SET(w.photometry->Photometry_IsAutoGainEnabled(nullptr)), E_INVALIDARG},
    {"GetAutoGainMode", kModes, SET(w.photometry->Photometry_GetAutoGainMode(nullptr)), E_INVALIDARG},
    {"GetDefaultAutoGainMode", kModes, SET(w.photometry->Photometry_GetDefaultAutoGainMode(nullptr)), E_INVALIDARG},
    {"GetSupportedAutoGainModes", kModes, SET(w.photometry->Photometry_GetSupportedAutoGainModes(nullptr)),
     E_INVALIDARG},
    {"IsAutoShutterSupported", kModes, SET(w.photometry->Photometry_IsAutoShutterSupported(nullptr)), E_INVALIDARG},
    {"IsAutoShutterEnabled", kModes, SET(w.photometry->Photometry_IsAutoShutterEnabled(nullptr)), E_INVALIDARG},
    {"GetAutoShutterMode", kModes, SET(w.photometry->Photometry_GetAutoShutterMode(nullptr)), E_INVALIDARG},
    {"GetDefaultAutoShutterMode", kModes, SET(w.photometry->Photometry_GetDefaultAutoShutterMode(nullptr)),
     E_INVALIDARG},
    {"GetSupportedAutoShutterModes", kModes, SET(w.photometry->Photometry_GetSupportedAutoShutterModes(nullptr)),
     E_INVALIDARG},
    {"IsAutoGainShutterSupported", kModes, SET(w.photometry->Photometry_IsAutoGainShutterSupported(nullptr)),
     E_INVALIDARG},
    {"IsAutoGainShutterEnabled", kModes, SET(w.photometry->Photometry_IsAutoGainShutterEnabled(nullptr)), E_INVALIDARG},
    {"SensorIsSupported", "", SET(w.framerate->AutoFramerateSensor_IsSupported(nullptr)), E_INVALIDARG},
    {"SensorIsEnabled", "", SET(w.framerate->AutoFramerateSensor_IsEnabled(nullptr)), E_INVALIDARG},
    {"DriverIsSupported", "", SET(w.framerate->AutoFramerateDriver_IsSupported(nullptr)), E_INVALIDARG},
    {"DriverIsEnabled", "", SET(w.framerate->AutoFramerateDriver_IsEnabled(nullptr)), E_INVALIDARG},
    {"GetFramerate", "", SET(w.framerate->AutoFramerate_GetFramerate(nullptr)), E_INVALIDARG},
};
// Row names repeat those of the failure table, which is allowed because the two belong to
// different suites.
INSTANTIATE_TEST_SUITE_P(PhotometryAndFramerate, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

// The sensor's automatics count as on for any answer but 0.0, the library's frame rate only for
// exactly 1.0: with a camera whose switches answer 0.5, only the library's reads as off.
TEST_F(GainInterfacesTest, EachAutomaticReadsAsOnByItsOwnRule) {
  // The answer 0.5 lies between the two rules: it is not 0.0, but it is not exactly 1.0 either. An
  // answer of 0.0 or 1.0 would make both rules agree and prove nothing.
  Create("auto_switch_on_answer = 0.5\n");
  // These are assertions that stop the test, since the readings below mean something only when all
  // three switches were really turned on.
  ASSERT_EQ(photometry->Photometry_AutoGainEnable(true), S_OK);
  ASSERT_EQ(framerate->AutoFramerateSensor_Enable(true), S_OK);
  ASSERT_EQ(framerate->AutoFramerateDriver_Enable(true), S_OK);
  // Each query gets outputs of its own, so one answer cannot stand in for another that was never
  // written.
  Outputs gainOn, sensorRateOn, driverRateOn;
  EXPECT_EQ(photometry->Photometry_IsAutoGainEnabled(gainOn.q()), S_OK);
  EXPECT_EQ(framerate->AutoFramerateSensor_IsEnabled(sensorRateOn.q()), S_OK);
  EXPECT_EQ(framerate->AutoFramerateDriver_IsEnabled(driverRateOn.q()), S_OK);
  // For the sensor's two automatics 0.5 != 0.0 holds and gives 1; for the driver's, 0.5 == 1.0
  // does not hold and gives 0.
  EXPECT_EQ(Text(gainOn.flag, sensorRateOn.flag, driverRateOn.flag), "1,1,0");
}

// The combined automatic has no switch here: the camera's stored parameter set turns it on.
TEST_F(GainInterfacesTest, TheCombinedAutomaticReadsAsTheCameraHasIt) {
  Create(kGainShutterOn);
  // Loading has to come before the query, because the setting lives in the stored set and
  // ITarnPhotometry offers no call that could turn this automatic on.
  ASSERT_EQ(capture->ParameterSetCommand(1, nullptr, 0), S_OK);
  Outputs on;
  EXPECT_EQ(photometry->Photometry_IsAutoGainShutterEnabled(on.q()), S_OK);
  EXPECT_EQ(Text(on.flag), "1");
}

}  // namespace
}  // namespace gain_interfaces_test
