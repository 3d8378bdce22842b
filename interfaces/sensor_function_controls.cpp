/*
 * Serves six small interfaces over image functions, each method being a single Call on the camera
 * object. Yes-or-no questions go through Query, values through Read and changes through Set; none
 * goes through Geometry. The classes share no state and differ in the traits their constructors
 * pass to ControlInterface. Two of the enabled states come with a separate status and pass through
 * StateOn first.
 */
#include "interfaces/sensor_function_controls.h"

namespace {

// One entry per class, used by that class's constructor. The failure code is the same in all six,
// so the name is what tells them apart.
constexpr controls::InterfaceTraits kTarnSensorAwb = {"ITarnSensorAWB", E_INVALIDARG};
constexpr controls::InterfaceTraits kTarnAutoContrast = {"ITarnAutoContrast", E_INVALIDARG};
constexpr controls::InterfaceTraits kTarnAutoBacklight = {"ITarnAutoBacklight", E_INVALIDARG};
constexpr controls::InterfaceTraits kTarnAntiFlicker = {"ITarnAntiFlicker", E_INVALIDARG};
constexpr controls::InterfaceTraits kTarnScenePreset = {"ITarnScenePreset", E_INVALIDARG};
constexpr controls::InterfaceTraits kTarnImageStabilization = {"ITarnImageStabilization", E_INVALIDARG};

// A state the camera object reads with its status apart: on only when the read succeeded and said
// so, so that a failing status never reads as "enabled".
template <int (CTarn::*Read)(bool*) const>
int StateOn(CTarn& camera) {
  // Starts as false, so a read that reports success without writing anything still counts as off.
  bool on = false;
  // The read runs before on is tested, because && evaluates its left side first. Status 0 with on
  // true gives 1, status 0 with on false gives 0, and a non-zero status gives 0 whatever on holds.
  // A failed read therefore looks like "off" to the query, not like an error.
  return (camera.*Read)(&on) == 0 && on ? 1 : 0;
}

}  // namespace

CTarnSensorAwbControls::CTarnSensorAwbControls(ICaptureControlHost& host) : ControlInterface(host, kTarnSensorAwb) {}

STDMETHODIMP CTarnSensorAwbControls::SensorAWB_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsSensorAwbSupported(); });
}

// This getter returns the answer itself, so it needs no StateOn, unlike the contrast and backlight
// queries.
STDMETHODIMP CTarnSensorAwbControls::SensorAWB_IsEnabled(TarnBool* enabled) {
  return Call(__func__).Query(enabled, [](CTarn& c) { return c.IsSensorAwbEnabled(); });
}

STDMETHODIMP CTarnSensorAwbControls::SensorAWB_Enable(TarnBool enable) {
  // The cast makes the text argument match %d whatever type TarnBool has.
  return Call(__func__).Set([enable](CTarn& c) { return c.SetSensorAwbEnabled(enable); },
                            "Setting 'enabled' status of sensor's auto white balance feature to %d",
                            static_cast<int>(enable));
}

// Read works with a reader that returns a status and writes its value through a pointer, so value
// and error do not have to share one int as they do with Value.
STDMETHODIMP CTarnSensorAwbControls::SensorAWB_GetMode(UINT* mode) {
  return Call(__func__).Read(&CTarn::GetSensorAwbMode, "Retrieving mode of sensor's auto white balance feature", mode);
}

// The camera object takes the mode as an int: values up to 2147483647 stay as they are, a larger
// one arrives negative, 4294967295 as -1. The mode is not compared with
// SensorAWB_GetSupportedModes here; accepting or refusing it is left to SetSensorAwbMode. The anti
// flicker and scene preset setters work the same way.
STDMETHODIMP CTarnSensorAwbControls::SensorAWB_SetMode(UINT mode) {
  return Call(__func__).Set([mode](CTarn& c) { return c.SetSensorAwbMode(static_cast<int>(mode)); },
                            "Setting mode of sensor's auto white balance feature");
}

STDMETHODIMP CTarnSensorAwbControls::SensorAWB_GetSupportedModes(UINT* modes) {
  return Call(__func__).Read(&CTarn::GetSupportedSensorAwbModes,
                             "Retrieving supported modes of sensor's auto white balance feature", modes);
}

CTarnAutoContrastControls::CTarnAutoContrastControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnAutoContrast) {}

STDMETHODIMP CTarnAutoContrastControls::AutoContrast_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsAutoContrastSupported(); });
}

// Enabled while the value differs from its default.
STDMETHODIMP CTarnAutoContrastControls::AutoContrast_IsEnabled(TarnBool* enabled) {
  return Call(__func__).Query(enabled, StateOn<&CTarn::ReadAutoContrastChanged>);
}

STDMETHODIMP CTarnAutoContrastControls::AutoContrast_GetValue(double* value) {
  return Call(__func__).Read(&CTarn::GetAutoContrast, "Retrieving value of auto contrast correction feature", value);
}

// This is also the feature's switch, as the class has no enable method. A value other than the
// default makes AutoContrast_IsEnabled answer on; writing back the one from
// AutoContrast_GetDefaultValue makes it answer off.
STDMETHODIMP CTarnAutoContrastControls::AutoContrast_SetValue(double value) {
  return Call(__func__).Set([value](CTarn& c) { return c.SetAutoContrast(value); },
                            "Setting value of auto contrast correction feature");
}

STDMETHODIMP CTarnAutoContrastControls::AutoContrast_GetDefaultValue(double* value) {
  return Call(__func__).Read(&CTarn::GetDefaultAutoContrast,
                             "Retrieving default value of auto contrast correction feature", value);
}

// One read fills all three outputs. They are all double pointers, so the compiler cannot notice a
// changed order; it has to stay minimum, maximum, increment.
STDMETHODIMP CTarnAutoContrastControls::AutoContrast_GetRange(double* minimum, double* maximum, double* increment) {
  return Call(__func__).Read(&CTarn::GetAutoContrastRange, "Retrieving value range of auto contrast correction feature",
                             minimum, maximum, increment);
}

CTarnAutoBacklightControls::CTarnAutoBacklightControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnAutoBacklight) {}

STDMETHODIMP CTarnAutoBacklightControls::AutoBacklight_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsAutoBacklightSupported(); });
}

STDMETHODIMP CTarnAutoBacklightControls::AutoBacklight_IsEnabled(TarnBool* enabled) {
  return Call(__func__).Query(enabled, StateOn<&CTarn::ReadAutoBacklightEnabled>);
}

// Refused while automatic contrast is enabled, unless it switches backlight off.
STDMETHODIMP CTarnAutoBacklightControls::AutoBacklight_Enable(TarnBool enable) {
  // The refusal comes from SetAutoBacklightEnabled as its result; the contrast state is not looked
  // at here. To switch backlight on, a caller first sets contrast back to its default value.
  return Call(__func__).Set([enable](CTarn& c) { return c.SetAutoBacklightEnabled(enable); },
                            "Setting 'enabled' status of sensor's auto backlight compensation feature to %d",
                            static_cast<int>(enable));
}

CTarnAntiFlickerControls::CTarnAntiFlickerControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnAntiFlicker) {}

STDMETHODIMP CTarnAntiFlickerControls::AntiFlicker_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsAntiFlickerSupported(); });
}

STDMETHODIMP CTarnAntiFlickerControls::AntiFlicker_GetMode(UINT* mode) {
  return Call(__func__).Read(&CTarn::GetAntiFlickerMode, "Retrieving mode of sensor's anti flicker feature", mode);
}

STDMETHODIMP CTarnAntiFlickerControls::AntiFlicker_SetMode(UINT mode) {
  return Call(__func__).Set([mode](CTarn& c) { return c.SetAntiFlickerMode(static_cast<int>(mode)); },
                            "Setting mode of sensor's anti flicker feature");
}

// The default is asked of the camera object and only reported; reading it does not change the
// current mode.
STDMETHODIMP CTarnAntiFlickerControls::AntiFlicker_GetDefaultMode(UINT* mode) {
  return Call(__func__).Read(&CTarn::GetDefaultAntiFlickerMode,
                             "Retrieving default mode of sensor's anti flicker feature", mode);
}

STDMETHODIMP CTarnAntiFlickerControls::AntiFlicker_GetSupportedModes(UINT* modes) {
  return Call(__func__).Read(&CTarn::GetSupportedAntiFlickerModes,
                             "Retrieving supported modes of sensor's anti flicker feature", modes);
}

CTarnScenePresetControls::CTarnScenePresetControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnScenePreset) {}

STDMETHODIMP CTarnScenePresetControls::ScenePreset_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsScenePresetSupported(); });
}

STDMETHODIMP CTarnScenePresetControls::ScenePreset_GetMode(UINT* mode) {
  return Call(__func__).Read(&CTarn::GetScenePreset, "Retrieving mode of sensor's scene preset feature", mode);
}

STDMETHODIMP CTarnScenePresetControls::ScenePreset_SetMode(UINT mode) {
  return Call(__func__).Set([mode](CTarn& c) { return c.SetScenePreset(static_cast<INT>(mode)); },
                            "Setting mode of sensor's scene preset feature");
}

STDMETHODIMP CTarnScenePresetControls::ScenePreset_GetDefaultMode(UINT* mode) {
  return Call(__func__).Read(&CTarn::GetDefaultScenePreset, "Retrieving default mode of sensor's scene preset feature",
                             mode);
}

STDMETHODIMP CTarnScenePresetControls::ScenePreset_GetSupportedModes(UINT* modes) {
  return Call(__func__).Read(&CTarn::GetSupportedScenePresets,
                             "Retrieving supported modes of sensor's scene preset feature", modes);
}

CTarnImageStabilizationControls::CTarnImageStabilizationControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnImageStabilization) {}

STDMETHODIMP CTarnImageStabilizationControls::ImgStab_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsImageStabilizationSupported(); });
}

// The state comes as the getter's own result, as with the sensor's white balance, so StateOn is
// not involved.
STDMETHODIMP CTarnImageStabilizationControls::ImgStab_IsEnabled(TarnBool* enabled) {
  return Call(__func__).Query(enabled, [](CTarn& c) { return c.IsImageStabilizationEnabled(); });
}

STDMETHODIMP CTarnImageStabilizationControls::ImgStab_Enable(TarnBool enable) {
  return Call(__func__).Set([enable](CTarn& c) { return c.SetImageStabilizationEnabled(enable); },
                            "Setting 'enabled' status of image stabilization feature to %d", static_cast<int>(enable));
}
