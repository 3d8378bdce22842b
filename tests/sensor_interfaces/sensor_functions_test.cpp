// ITarnSensorAWB, ITarnAutoContrast, ITarnAutoBacklight, ITarnAntiFlicker, ITarnScenePreset and
// ITarnImageStabilization: every method's result, outputs and library calls, checked in the
// camera's state; queries read a refusal as "no", everything else fails with its outputs left
// alone; null pointers are E_INVALIDARG; automatic contrast and backlight exclude each other.
#include "tests/sensor_interfaces/sensor_fixture.h"

namespace sensor_interfaces_test {
namespace {

// Scenario for the rows that expect white balance, contrast, backlight, scene presets and
// stabilization to be present. Those rows rely on its figures: white balance modes 7, contrast 0
// to 100 in steps of 1 with default 50, scene modes 15. Flicker rows that need modes use
// kFlickerModes; the flicker rows with a null pointer can stay on this one, because E_INVALIDARG
// is expected whatever the camera supports.
const char kColor[] = "";
// Takes the functions away so that the support check decides each row: IsSupported still returns
// S_OK with "0", while the other methods stop with E_FAIL and make no further parameter call.
// BacklightWithoutIt shows the check twice, since enabling first asks whether contrast is enabled,
// which reads as "no" here, and then meets the backlight's own check.
const char kNoSensorFunctions[] =
    "automatics = shutter\nanti_flicker_modes = 0\nscene_presets = none\nstabilization = no\n";
// The mask 0x6 has bits 2 and 4 set and bit 1 clear. SetMode(4) is therefore accepted, SetMode(1)
// is refused and leaves the mode at 2, and the supported modes are shown as "6".
const char kFlickerModes[] = "anti_flicker_modes = 0x6\n";
// Whether a sensor automatic is supported is read from the auto information record.
#define GATE "tn_GetDLLVersion(); tn_GetAutoInfo(1, p)"

// One number carries both the switch and the mode: "0" is off, "1" is what Enable(true) leaves,
// "4" is what SetMode(4) leaves. In the row with mode 99 the library call is still expected, so
// the refusal comes from the library and not from a range check in the filter; the state must then
// still be "0".
std::string Awb(const SimCameraState& s) { return Text(s.sensorAutoWhiteBalance); }
// Contrast comes first, backlight second. Both are read together because the two exclude each
// other, so a row must show that a call changed its own half and left the other alone: "70,0"
// after a refused backlight, "50,1" after a refused contrast.
std::string ContrastBacklight(const SimCameraState& s) { return Text(s.autoContrast, s.autoBacklight); }
// Starts at "2" under kFlickerModes, so the refused mode 1 can be told from an accepted one.
std::string Flicker(const SimCameraState& s) { return Text(s.antiFlickerMode); }
// A preset is one bit. SetMode(8) is stored as "8", while SetMode(3) combines bits 1 and 2, is
// refused after the library call and leaves the starting preset "1".
std::string Scene(const SimCameraState& s) { return Text(s.scenePreset); }
std::string Stabilization(const SimCameraState& s) { return Text(s.imageStabilization); }

// Setup steps such as this one run before a row's call, and their own library calls are not part
// of the row's expected trace. This one succeeds only while the contrast is at its default:
// enabling reads the value (32805) and the default (32808) before it writes (32817). Switching off
// goes straight to the write, so it cannot be refused on account of the contrast.
HRESULT BacklightOn(const Interfaces& w, std::string*) { return w.backlight->AutoBacklight_Enable(true); }
// Any value other than the default of 50 counts as enabled, so 70 is enough to switch automatic
// contrast on. The step needs the backlight to be off, otherwise the set is refused.
HRESULT ContrastChanged(const Interfaces& w, std::string*) { return w.contrast->AutoContrast_SetValue(70.0); }
// Leaves the white balance in mode 1, which is the value AwbModeAfterEnable reads back.
HRESULT AwbOn(const Interfaces& w, std::string*) { return w.awb->SensorAWB_Enable(true); }

// Each row gives a name, the scenario, the call, its HRESULT, the outputs as text and the exact
// library calls in order; a state reader with its expected text and a setup step may follow. An
// output of "-" stands for one the failed method left alone. GATE is a string literal, so the text
// after it is joined at compile time, and every separator has to be written out as "; ". Adding,
// dropping or reordering a library call in a method breaks its row even when the result stays the
// same.
const CallRow kSensorCalls[] = {
    // ITarnSensorAWB: switching on and the mode are one parameter.
    {"AwbIsSupported", kColor, GET(w.awb->SensorAWB_IsSupported(o.q()), o.flag), S_OK, "1", GATE},
    {"AwbIsSupportedWithoutIt", kNoSensorFunctions, GET(w.awb->SensorAWB_IsSupported(o.q()), o.flag), S_OK, "0", GATE},
    {"AwbIsEnabled", kColor, GET(w.awb->SensorAWB_IsEnabled(o.q()), o.flag), S_OK, "1",
     GATE "; tn_SetAutoParameter(1, 34839, p, null)", nullptr, nullptr, AwbOn},
    {"AwbEnable", kColor, SET(w.awb->SensorAWB_Enable(true)), S_OK, "", GATE "; tn_SetAutoParameter(1, 34838, p, null)",
     Awb, "1"},
    {"AwbEnableWithoutIt", kNoSensorFunctions, SET(w.awb->SensorAWB_Enable(true)), E_FAIL, "", GATE, Awb, "0"},
    {"AwbModeAfterEnable", kColor, GET(w.awb->SensorAWB_GetMode(&o.u), o.u), S_OK, "1",
     GATE "; tn_SetAutoParameter(1, 34839, p, null)", nullptr, nullptr, AwbOn},
    {"AwbSetMode", kColor, SET(w.awb->SensorAWB_SetMode(4)), S_OK, "", GATE "; tn_SetAutoParameter(1, 34838, p, null)",
     Awb, "4"},
    {"AwbSetModeOutOfRange", kColor, SET(w.awb->SensorAWB_SetMode(99)), E_FAIL, "",
     GATE "; tn_SetAutoParameter(1, 34838, p, null)", Awb, "0"},
    {"AwbSupportedModes", kColor, GET(w.awb->SensorAWB_GetSupportedModes(&o.u), o.u), S_OK, "7",
     GATE "; tn_GetAutoInfo(1, p)"},
    // ITarnAutoContrast: enabled while the value is not the default (50).
    {"ContrastIsSupported", kColor, GET(w.contrast->AutoContrast_IsSupported(o.q()), o.flag), S_OK, "1", GATE},
    {"ContrastIsEnabledAtDefault", kColor, GET(w.contrast->AutoContrast_IsEnabled(o.q()), o.flag), S_OK, "0",
     GATE "; tn_SetAutoParameter(1, 32805, p, null); tn_SetAutoParameter(1, 32808, p, null)"},
    {"ContrastIsEnabledWhenChanged", kColor, GET(w.contrast->AutoContrast_IsEnabled(o.q()), o.flag), S_OK, "1",
     GATE "; tn_SetAutoParameter(1, 32805, p, null); tn_SetAutoParameter(1, 32808, p, null)", nullptr, nullptr,
     ContrastChanged},
    {"ContrastGetValue", kColor, GET(w.contrast->AutoContrast_GetValue(&o.f), o.f), S_OK, "70",
     GATE "; tn_SetAutoParameter(1, 32805, p, null)", nullptr, nullptr, ContrastChanged},
    {"ContrastSetValue", kColor, SET(w.contrast->AutoContrast_SetValue(65.0)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 32818, p, null); tn_GetDLLVersion(); "
          "tn_GetAutoInfo(1, p); tn_SetAutoParameter(1, 32804, p, null)",
     ContrastBacklight, "65,0"},
    {"ContrastSetValueWhileBacklightOn", kColor, SET(w.contrast->AutoContrast_SetValue(65.0)), E_FAIL, "",
     GATE "; tn_SetAutoParameter(1, 32818, p, null); tn_GetDLLVersion(); "
          "tn_GetAutoInfo(1, p); tn_SetAutoParameter(1, 32808, p, null)",
     ContrastBacklight, "50,1", BacklightOn},
    {"ContrastToDefaultWhileBacklightOn", kColor, SET(w.contrast->AutoContrast_SetValue(50.0)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 32818, p, null); tn_GetDLLVersion(); "
          "tn_GetAutoInfo(1, p); tn_SetAutoParameter(1, 32808, p, null); tn_GetDLLVersion(); tn_GetAutoInfo(1, p); "
          "tn_SetAutoParameter(1, 32804, p, null)",
     ContrastBacklight, "50,1", BacklightOn},
    {"ContrastSetValueOutOfRange", kColor, SET(w.contrast->AutoContrast_SetValue(101.0)), E_FAIL, "",
     GATE "; tn_SetAutoParameter(1, 32818, p, null); tn_GetDLLVersion(); "
          "tn_GetAutoInfo(1, p); tn_SetAutoParameter(1, 32804, p, null)",
     ContrastBacklight, "50,0"},
    {"ContrastDefault", kColor, GET(w.contrast->AutoContrast_GetDefaultValue(&o.f), o.f), S_OK, "50",
     GATE "; tn_SetAutoParameter(1, 32808, p, null)"},
    {"ContrastRange", kColor, GET(w.contrast->AutoContrast_GetRange(&o.f, &o.g, &o.h), o.f, o.g, o.h), S_OK, "0,100,1",
     GATE "; tn_SetAutoParameter(1, 32806, p, p); tn_SetAutoParameter(1, 32807, p, null)"},
    {"ContrastWithoutIt", kNoSensorFunctions, GET(w.contrast->AutoContrast_GetValue(&o.f), o.f), E_FAIL, "-", GATE},
    // ITarnAutoBacklight: switching on is refused while contrast is enabled, switching off never.
    {"BacklightIsSupported", kColor, GET(w.backlight->AutoBacklight_IsSupported(o.q()), o.flag), S_OK, "1", GATE},
    {"BacklightIsEnabled", kColor, GET(w.backlight->AutoBacklight_IsEnabled(o.q()), o.flag), S_OK, "1",
     GATE "; tn_SetAutoParameter(1, 32818, p, null)", nullptr, nullptr, BacklightOn},
    {"BacklightEnable", kColor, SET(w.backlight->AutoBacklight_Enable(true)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 32805, p, null); tn_SetAutoParameter(1, 32808, "
          "p, null); tn_GetDLLVersion(); tn_GetAutoInfo(1, p); tn_SetAutoParameter(1, 32817, p, null)",
     ContrastBacklight, "50,1"},
    {"BacklightEnableWhileContrastChanged", kColor, SET(w.backlight->AutoBacklight_Enable(true)), E_FAIL, "",
     GATE "; tn_SetAutoParameter(1, 32805, p, null); tn_SetAutoParameter(1, 32808, "
          "p, null)",
     ContrastBacklight, "70,0", ContrastChanged},
    {"BacklightOffWhileContrastChanged", kColor, SET(w.backlight->AutoBacklight_Enable(false)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 32817, p, null)", ContrastBacklight, "70,0", ContrastChanged},
    {"BacklightWithoutIt", kNoSensorFunctions, SET(w.backlight->AutoBacklight_Enable(true)), E_FAIL, "",
     GATE "; tn_GetDLLVersion(); tn_GetAutoInfo(1, p)"},
    // ITarnAntiFlicker: modes are the bits of the auto information's mask.
    {"FlickerIsSupported", kFlickerModes, GET(w.flicker->AntiFlicker_IsSupported(o.q()), o.flag), S_OK, "1", GATE},
    {"FlickerIsSupportedWithoutModes", kNoSensorFunctions, GET(w.flicker->AntiFlicker_IsSupported(o.q()), o.flag), S_OK,
     "0", GATE},
    {"FlickerGetMode", kFlickerModes, GET(w.flicker->AntiFlicker_GetMode(&o.u), o.u), S_OK, "2",
     GATE "; tn_SetAutoParameter(1, 32823, p, null)"},
    {"FlickerSetMode", kFlickerModes, SET(w.flicker->AntiFlicker_SetMode(4)), S_OK, "",
     GATE "; tn_SetAutoParameter(1, 32822, p, null)", Flicker, "4"},
    {"FlickerSetUnsupportedMode", kFlickerModes, SET(w.flicker->AntiFlicker_SetMode(1)), E_FAIL, "",
     GATE "; tn_SetAutoParameter(1, 32822, p, null)", Flicker, "2"},
    {"FlickerDefaultMode", kFlickerModes, GET(w.flicker->AntiFlicker_GetDefaultMode(&o.u), o.u), S_OK, "2",
     GATE "; tn_SetAutoParameter(1, 32824, p, null)"},
    {"FlickerSupportedModes", kFlickerModes, GET(w.flicker->AntiFlicker_GetSupportedModes(&o.u), o.u), S_OK, "6",
     GATE "; tn_GetAutoInfo(1, p)"},
    // ITarnScenePreset.
    {"SceneIsSupported", kColor, GET(w.scene->ScenePreset_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4)"},
    {"SceneIsSupportedWithoutIt", kNoSensorFunctions, GET(w.scene->ScenePreset_IsSupported(o.q()), o.flag), S_OK, "0",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4)"},
    {"SceneGetMode", kColor, GET(w.scene->ScenePreset_GetMode(&o.u), o.u), S_OK, "1",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4); tn_ScenePreset(1, 3, p, 4)"},
    {"SceneSetMode", kColor, SET(w.scene->ScenePreset_SetMode(8)), S_OK, "",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4); tn_ScenePreset(1, 2, p, 4)", Scene, "8"},
    {"SceneSetTwoModes", kColor, SET(w.scene->ScenePreset_SetMode(3)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4); tn_ScenePreset(1, 2, p, 4)", Scene, "1"},
    {"SceneDefaultMode", kColor, GET(w.scene->ScenePreset_GetDefaultMode(&o.u), o.u), S_OK, "1",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4); tn_ScenePreset(1, 4, p, 4)"},
    {"SceneSupportedModes", kColor, GET(w.scene->ScenePreset_GetSupportedModes(&o.u), o.u), S_OK, "15",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4); tn_ScenePreset(1, 1, p, 4)"},
    {"SceneWithoutIt", kNoSensorFunctions, GET(w.scene->ScenePreset_GetMode(&o.u), o.u), E_FAIL, "-",
     "tn_GetDLLVersion(); tn_ScenePreset(1, 1, p, 4)"},
    // ITarnImageStabilization.
    {"StabilizationIsSupported", kColor, GET(w.stabilization->ImgStab_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_ImageStabilization(1, 0, p, 4)"},
    {"StabilizationIsEnabled", kColor, GET(w.stabilization->ImgStab_IsEnabled(o.q()), o.flag), S_OK, "0",
     "tn_GetDLLVersion(); tn_ImageStabilization(1, 0, p, 4); tn_ImageStabilization(1, 3, p, 4)"},
    {"StabilizationEnable", kColor, SET(w.stabilization->ImgStab_Enable(true)), S_OK, "",
     "tn_GetDLLVersion(); tn_ImageStabilization(1, 0, p, 4); tn_ImageStabilization(1, 2, null, 0)", Stabilization, "1"},
    {"StabilizationDisable", kColor, SET(w.stabilization->ImgStab_Enable(false)), S_OK, "",
     "tn_GetDLLVersion(); tn_ImageStabilization(1, 0, p, 4); tn_ImageStabilization(1, 1, null, 0)", Stabilization, "0"},
    {"StabilizationWithoutIt", kNoSensorFunctions, SET(w.stabilization->ImgStab_Enable(true)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_ImageStabilization(1, 0, p, 4)", Stabilization, "0"},
    {"StabilizationQueryWithoutIt", kNoSensorFunctions, GET(w.stabilization->ImgStab_IsSupported(o.q()), o.flag), S_OK,
     "0", "tn_GetDLLVersion(); tn_ImageStabilization(1, 0, p, 4)"},
};
// The test names come from RowName, and googletest requires them to be unique within one
// instantiation, so two rows of a table must not share a name. The same name in another table is
// fine, as is the repeated prefix Sensor, because each table is a suite of its own.
INSTANTIATE_TEST_SUITE_P(Sensor, CallTable, ::testing::ValuesIn(kSensorCalls), RowName<CallRow>);

// Library functions whose failure is injected, spelled as in the expected traces above. The
// support check of white balance, contrast, backlight and anti-flicker goes through
// tn_GetAutoInfo, so failing that one stops a method at the check, while failing
// tn_SetAutoParameter lets the check pass and hits the read or write behind it.
const char kAuto[] = "tn_SetAutoParameter";
const char kInfo[] = "tn_GetAutoInfo";
// Support check and real work share this function and differ only in the second argument. The
// supported modes even repeat the same call: once for the check, once for the value.
const char kScene[] = "tn_ScenePreset";
const char kStab[] = "tn_ImageStabilization";
// Needed so that the failed IsEnabled read means something: with stabilization off, the answer
// would be "0" with or without the failure. AwbOn, ContrastChanged and BacklightOn serve the
// IsEnabled rows of their interfaces in the same way.
HRESULT StabilizationOn(const Interfaces& w, std::string*) { return w.stabilization->ImgStab_Enable(true); }

// Each row names the library function to fail, which of its calls to fail, a setup step, the
// method and the verdict. A number instead of kAnyCall picks a call by its command, which lets
// earlier calls through. BacklightEnable fails only at 32817, so the contrast reads before it
// still succeed; the scene rows with 2, 3 and 4 get past the support check, which uses 1.
// ContrastIncrement fails only at 32807, after the call with 32806 has succeeded, so a range that
// is half read must still be reported as a failure.
const FailureRow kSensorFailures[] = {
    {"AwbIsSupported", kColor, kInfo, kAnyCall, nullptr, GET(w.awb->SensorAWB_IsSupported(o.q()), o.flag), kReadsNo},
    {"AwbIsEnabled", kColor, kAuto, kAnyCall, AwbOn, GET(w.awb->SensorAWB_IsEnabled(o.q()), o.flag), kReadsNo},
    {"AwbEnable", kColor, kAuto, kAnyCall, nullptr, SET(w.awb->SensorAWB_Enable(true)), kFails},
    {"AwbGetMode", kColor, kAuto, kAnyCall, AwbOn, GET(w.awb->SensorAWB_GetMode(&o.u), o.u), kFails},
    {"AwbSetMode", kColor, kAuto, kAnyCall, nullptr, SET(w.awb->SensorAWB_SetMode(2)), kFails},
    {"AwbSupportedModes", kColor, kInfo, kAnyCall, nullptr, GET(w.awb->SensorAWB_GetSupportedModes(&o.u), o.u), kFails},
    {"ContrastIsSupported", kColor, kInfo, kAnyCall, nullptr, GET(w.contrast->AutoContrast_IsSupported(o.q()), o.flag),
     kReadsNo},
    {"ContrastIsEnabled", kColor, kAuto, kAnyCall, ContrastChanged,
     GET(w.contrast->AutoContrast_IsEnabled(o.q()), o.flag), kReadsNo},
    {"ContrastGetValue", kColor, kAuto, kAnyCall, nullptr, GET(w.contrast->AutoContrast_GetValue(&o.f), o.f), kFails},
    {"ContrastSetValue", kColor, kAuto, kAnyCall, nullptr, SET(w.contrast->AutoContrast_SetValue(60.0)), kFails},
    {"ContrastDefault", kColor, kAuto, kAnyCall, nullptr, GET(w.contrast->AutoContrast_GetDefaultValue(&o.f), o.f),
     kFails},
    {"ContrastRange", kColor, kAuto, kAnyCall, nullptr,
     GET(w.contrast->AutoContrast_GetRange(&o.f, &o.g, &o.h), o.f, o.g, o.h), kFails},
    {"ContrastIncrement", kColor, kAuto, 32807, nullptr,
     GET(w.contrast->AutoContrast_GetRange(&o.f, &o.g, &o.h), o.f, o.g, o.h), kFails},
    {"BacklightIsSupported", kColor, kInfo, kAnyCall, nullptr,
     GET(w.backlight->AutoBacklight_IsSupported(o.q()), o.flag), kReadsNo},
    {"BacklightIsEnabled", kColor, kAuto, kAnyCall, BacklightOn,
     GET(w.backlight->AutoBacklight_IsEnabled(o.q()), o.flag), kReadsNo},
    {"BacklightEnable", kColor, kAuto, 32817, nullptr, SET(w.backlight->AutoBacklight_Enable(true)), kFails},
    {"BacklightDisable", kColor, kAuto, 32817, BacklightOn, SET(w.backlight->AutoBacklight_Enable(false)), kFails},
    {"FlickerIsSupported", kFlickerModes, kInfo, kAnyCall, nullptr,
     GET(w.flicker->AntiFlicker_IsSupported(o.q()), o.flag), kReadsNo},
    {"FlickerGetMode", kFlickerModes, kAuto, kAnyCall, nullptr, GET(w.flicker->AntiFlicker_GetMode(&o.u), o.u), kFails},
    {"FlickerSetMode", kFlickerModes, kAuto, kAnyCall, nullptr, SET(w.flicker->AntiFlicker_SetMode(4)), kFails},
    {"FlickerDefaultMode", kFlickerModes, kAuto, kAnyCall, nullptr,
     GET(w.flicker->AntiFlicker_GetDefaultMode(&o.u), o.u), kFails},
    {"FlickerSupportedModes", kFlickerModes, kInfo, kAnyCall, nullptr,
     GET(w.flicker->AntiFlicker_GetSupportedModes(&o.u), o.u), kFails},
    {"SceneIsSupported", kColor, kScene, kAnyCall, nullptr, GET(w.scene->ScenePreset_IsSupported(o.q()), o.flag),
     kReadsNo},
    {"SceneGetMode", kColor, kScene, 3, nullptr, GET(w.scene->ScenePreset_GetMode(&o.u), o.u), kFails},
    {"SceneSetMode", kColor, kScene, 2, nullptr, SET(w.scene->ScenePreset_SetMode(2)), kFails},
    {"SceneDefaultMode", kColor, kScene, 4, nullptr, GET(w.scene->ScenePreset_GetDefaultMode(&o.u), o.u), kFails},
    {"SceneSupportedModes", kColor, kScene, kAnyCall, nullptr, GET(w.scene->ScenePreset_GetSupportedModes(&o.u), o.u),
     kFails},
    {"StabilizationIsSupported", kColor, kStab, 0, nullptr, GET(w.stabilization->ImgStab_IsSupported(o.q()), o.flag),
     kReadsNo},
    {"StabilizationIsEnabled", kColor, kStab, 3, StabilizationOn,
     GET(w.stabilization->ImgStab_IsEnabled(o.q()), o.flag), kReadsNo},
    {"StabilizationEnable", kColor, kStab, 2, nullptr, SET(w.stabilization->ImgStab_Enable(true)), kFails},
};
INSTANTIATE_TEST_SUITE_P(Sensor, FailureTable, ::testing::ValuesIn(kSensorFailures), RowName<FailureRow>);

// GetRange has a row for each of its three pointers, with the other two valid and passed on as the
// outputs to show, so checking only the first pointer would not be enough. The reserved slots take
// no arguments and answer E_NOTIMPL; they are called because they hold a place in the vtable, and
// the methods after them depend on that place.
const RefusalRow kSensorRefusals[] = {
    {"AwbIsSupported", kColor, GET(w.awb->SensorAWB_IsSupported(nullptr)), E_INVALIDARG},
    {"AwbIsEnabled", kColor, GET(w.awb->SensorAWB_IsEnabled(nullptr)), E_INVALIDARG},
    {"AwbGetMode", kColor, GET(w.awb->SensorAWB_GetMode(nullptr)), E_INVALIDARG},
    {"AwbSupportedModes", kColor, GET(w.awb->SensorAWB_GetSupportedModes(nullptr)), E_INVALIDARG},
    {"ContrastIsSupported", kColor, GET(w.contrast->AutoContrast_IsSupported(nullptr)), E_INVALIDARG},
    {"ContrastIsEnabled", kColor, GET(w.contrast->AutoContrast_IsEnabled(nullptr)), E_INVALIDARG},
    {"ContrastGetValue", kColor, GET(w.contrast->AutoContrast_GetValue(nullptr)), E_INVALIDARG},
    {"ContrastDefault", kColor, GET(w.contrast->AutoContrast_GetDefaultValue(nullptr)), E_INVALIDARG},
    {"ContrastRangeMinimum", kColor, GET(w.contrast->AutoContrast_GetRange(nullptr, &o.g, &o.h), o.g, o.h),
     E_INVALIDARG},
    {"ContrastRangeMaximum", kColor, GET(w.contrast->AutoContrast_GetRange(&o.f, nullptr, &o.h), o.f, o.h),
     E_INVALIDARG},
    {"ContrastRangeIncrement", kColor, GET(w.contrast->AutoContrast_GetRange(&o.f, &o.g, nullptr), o.f, o.g),
     E_INVALIDARG},
    {"BacklightIsSupported", kColor, GET(w.backlight->AutoBacklight_IsSupported(nullptr)), E_INVALIDARG},
    {"BacklightIsEnabled", kColor, GET(w.backlight->AutoBacklight_IsEnabled(nullptr)), E_INVALIDARG},
    {"BacklightReserved1", kColor, SET(w.backlight->AutoBacklight_Reserved1()), E_NOTIMPL},
    {"BacklightReserved2", kColor, SET(w.backlight->AutoBacklight_Reserved2()), E_NOTIMPL},
    {"BacklightReserved3", kColor, SET(w.backlight->AutoBacklight_Reserved3()), E_NOTIMPL},
    {"BacklightReserved4", kColor, SET(w.backlight->AutoBacklight_Reserved4()), E_NOTIMPL},
    {"FlickerIsSupported", kColor, GET(w.flicker->AntiFlicker_IsSupported(nullptr)), E_INVALIDARG},
    {"FlickerGetMode", kColor, GET(w.flicker->AntiFlicker_GetMode(nullptr)), E_INVALIDARG},
    {"FlickerDefaultMode", kColor, GET(w.flicker->AntiFlicker_GetDefaultMode(nullptr)), E_INVALIDARG},
    {"FlickerSupportedModes", kColor, GET(w.flicker->AntiFlicker_GetSupportedModes(nullptr)), E_INVALIDARG},
    {"SceneIsSupported", kColor, GET(w.scene->ScenePreset_IsSupported(nullptr)), E_INVALIDARG},
    {"SceneGetMode", kColor, GET(w.scene->ScenePreset_GetMode(nullptr)), E_INVALIDARG},
    {"SceneDefaultMode", kColor, GET(w.scene->ScenePreset_GetDefaultMode(nullptr)), E_INVALIDARG},
    {"SceneSupportedModes", kColor, GET(w.scene->ScenePreset_GetSupportedModes(nullptr)), E_INVALIDARG},
    {"StabilizationIsSupported", kColor, GET(w.stabilization->ImgStab_IsSupported(nullptr)), E_INVALIDARG},
    {"StabilizationIsEnabled", kColor, GET(w.stabilization->ImgStab_IsEnabled(nullptr)), E_INVALIDARG},
    {"StabilizationReserved1", kColor, SET(w.stabilization->ImgStab_Reserved1()), E_NOTIMPL},
};
INSTANTIATE_TEST_SUITE_P(Sensor, RefusalTable, ::testing::ValuesIn(kSensorRefusals), RowName<RefusalRow>);

// A state read that fails never reads as "enabled", whatever status the camera answers: status 1
// (the camera object's "no camera") included.
TEST_F(SensorInterfacesTest, AStateReadThatFailsNeverReadsAsEnabled) {
  Create();
  std::string shown;
  // All four statuses run against the same filter and camera, so every pass has to end as it
  // began, with the backlight off and the contrast at 50. A pass that left either one on would
  // make the next setup step fail.
  for (const int status : {1, -1, 125, 126}) {
    SCOPED_TRACE(status);
    Outputs o;
    // The backlight really is on when the read fails, so "0" can come only from the failure. The
    // string is there for the step's signature and stays unused.
    ASSERT_EQ(BacklightOn(With(), &shown), S_OK);
    ASSERT_EQ(simctl_InjectStatusWhere(kAuto, 32818, 0, 1, status), 0);
    EXPECT_EQ(backlight->AutoBacklight_IsEnabled(o.q()), S_OK);
    EXPECT_EQ(Shown(o.flag), "0");
    // Has to come before the contrast is changed, because a value of 70 is refused while the
    // backlight is on.
    ASSERT_EQ(backlight->AutoBacklight_Enable(false), S_OK);

    // A fresh set of outputs, so that the "0" shown for the backlight cannot pass for the
    // contrast's answer.
    Outputs c;
    ASSERT_EQ(ContrastChanged(With(), &shown), S_OK);
    // IsEnabled compares the current value (32805) with the default (32808). Failing the first
    // read leaves nothing to compare, and the answer must be "no" although the value is 70.
    ASSERT_EQ(simctl_InjectStatusWhere(kAuto, 32805, 0, 1, status), 0);
    EXPECT_EQ(contrast->AutoContrast_IsEnabled(c.q()), S_OK);
    EXPECT_EQ(Shown(c.flag), "0");
    // Back to the default, which counts as off and lets the next pass enable the backlight.
    ASSERT_EQ(contrast->AutoContrast_SetValue(50.0), S_OK);
  }
}

// Switching from automatic contrast to automatic backlight means setting the contrast back to its
// default first; switching either off is never refused.
TEST_F(SensorInterfacesTest, ContrastAndBacklightHandOverThroughTheDefault) {
  Create();
  ASSERT_EQ(contrast->AutoContrast_SetValue(70.0), S_OK);
  // Refused because 70 differs from the default of 50.
  EXPECT_EQ(backlight->AutoBacklight_Enable(true), E_FAIL);
  // Accepted although contrast is enabled and the backlight is already off: only switching on
  // looks at the other function.
  EXPECT_EQ(backlight->AutoBacklight_Enable(false), S_OK);
  EXPECT_EQ(contrast->AutoContrast_SetValue(50.0), S_OK);
  Outputs o;
  EXPECT_EQ(contrast->AutoContrast_IsEnabled(o.q()), S_OK);
  EXPECT_EQ(Shown(o.flag), "0") << "the default switches automatic contrast off";
  EXPECT_EQ(backlight->AutoBacklight_Enable(true), S_OK);
  // With the backlight on, a set also reads the default and compares. 60 differs from 50, so it
  // ends there with E_FAIL and nothing is written; the 50 on the next line matches and goes
  // through to the write.
  EXPECT_EQ(contrast->AutoContrast_SetValue(60.0), E_FAIL);
  EXPECT_EQ(contrast->AutoContrast_SetValue(50.0), S_OK);
  const SimCameraState state = testing_support::CameraState();
  // The refused 60 left no trace, and writing the default did not switch the backlight off.
  EXPECT_EQ(Text(state.autoContrast, state.autoBacklight), "50,1");
}

// The sensor's white balance leads the colour gains of the live camera to its targets frame by
// frame while it is switched on through the interface, and leaves them alone while it is off.
TEST_F(SensorInterfacesTest, SensorWhiteBalanceMovesTheColourGainsWhileOn) {
  // The targets have to differ from the gains the camera starts with, otherwise the first half
  // could not tell a resting white balance from a working one.
  Create("auto_target_white_balance = 60, 30, 50\n");
  const SimCameraState before = testing_support::CameraState();
  // The automatics are stepped while the white balance is off, so unchanged gains show that the
  // switch holds them back and not that no step took place.
  ASSERT_EQ(simctl_StepAutomatics(1, 50), 0);
  SimCameraState state = testing_support::CameraState();
  EXPECT_EQ(Text(state.redGain, state.greenGain, state.blueGain),
            Text(before.redGain, before.greenGain, before.blueGain));

  ASSERT_EQ(awb->SensorAWB_Enable(true), S_OK);
  // The comparison below is exact, so the steps must be enough for the gains to arrive at 60, 30
  // and 50, not merely to move towards them.
  ASSERT_EQ(simctl_StepAutomatics(1, 200), 0);
  // The state is a snapshot and does not follow the camera, so it has to be fetched again after
  // the steps.
  state = testing_support::CameraState();
  EXPECT_EQ(Text(state.redGain, state.greenGain, state.blueGain, state.sensorAutoWhiteBalance), "60,30,50,1");
}

}  // namespace
}  // namespace sensor_interfaces_test
