/*
 * Passes the calls for the sensor's automatic gain and shutter on to the camera object, one camera
 * call for each method. Yes-or-no questions go through Query, mode getters through Read with the
 * caller's pointer, and changes through Set with a lambda that carries the new value. The gain and
 * shutter halves mirror each other, while the combined feature has only its two queries here. No
 * method checks one feature against another or keeps a result, so any ordering between calls is up
 * to the caller.
 */
#include "interfaces/photometry_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnPhotometry = {"ITarnPhotometry", E_INVALIDARG};

}  // namespace

CTarnPhotometryControls::CTarnPhotometryControls(ICaptureControlHost& host) : ControlInterface(host, kTarnPhotometry) {}

STDMETHODIMP CTarnPhotometryControls::Photometry_IsAutoGainSupported(TarnBool* supported) {
  return Call("Photometry_IsAutoGainSupported").Query(supported, [](CTarn& c) {
    return c.IsSensorAutoGainSupported();
  });
}

STDMETHODIMP CTarnPhotometryControls::Photometry_IsAutoGainEnabled(TarnBool* enabled) {
  return Call("Photometry_IsAutoGainEnabled").Query(enabled, [](CTarn& c) { return c.IsSensorAutoGainEnabled(); });
}

STDMETHODIMP CTarnPhotometryControls::Photometry_AutoGainEnable(TarnBool enable) {
  // enable is used twice: the lambda's copy goes to the camera, and the cast to int matches the %d
  // in the trace text.
  return Call("Photometry_AutoGainEnable")
      .Set([enable](CTarn& c) { return c.SetSensorAutoGainEnabled(enable); },
           "Setting 'enabled' status of sensor's auto gain feature to %d", static_cast<int>(enable));
}

STDMETHODIMP CTarnPhotometryControls::Photometry_GetAutoGainMode(UINT* mode) {
  // The camera's getter is handed over directly, with the pointer it fills as the last argument,
  // so no lambda is needed.
  return Call("Photometry_GetAutoGainMode")
      .Read(&CTarn::GetAutoGainPhotometryMode, "Retrieving mode of sensor's auto gain feature", mode);
}

STDMETHODIMP CTarnPhotometryControls::Photometry_SetAutoGainMode(UINT mode) {
  // The mode is not compared with the supported modes here; the result of the camera call decides.
  // The text has no placeholder, so it does not show which mode was asked for.
  return Call("Photometry_SetAutoGainMode")
      .Set([mode](CTarn& c) { return c.SetAutoGainPhotometryMode(static_cast<int>(mode)); },
           "Setting mode of sensor's auto gain feature");
}

STDMETHODIMP CTarnPhotometryControls::Photometry_GetDefaultAutoGainMode(UINT* mode) {
  return Call("Photometry_GetDefaultAutoGainMode")
      .Read(&CTarn::GetDefaultAutoGainPhotometryMode, "Retrieving default mode of sensor's auto gain feature", mode);
}

STDMETHODIMP CTarnPhotometryControls::Photometry_GetSupportedAutoGainModes(UINT* modes) {
  // A single UINT answers for all the supported modes, so there is no buffer or count to pass as
  // there is for a list.
  return Call("Photometry_GetSupportedAutoGainModes")
      .Read(&CTarn::GetSupportedAutoGainPhotometryModes, "Retrieving supported modes of sensor's auto gain feature",
            modes);
}

STDMETHODIMP CTarnPhotometryControls::Photometry_IsAutoShutterSupported(TarnBool* supported) {
  return Call("Photometry_IsAutoShutterSupported").Query(supported, [](CTarn& c) {
    return c.IsSensorAutoShutterSupported();
  });
}

STDMETHODIMP CTarnPhotometryControls::Photometry_IsAutoShutterEnabled(TarnBool* enabled) {
  // Asks for the current state, separately from whether the sensor has the feature: the support
  // query is not made first.
  return Call("Photometry_IsAutoShutterEnabled").Query(enabled, [](CTarn& c) {
    return c.IsSensorAutoShutterEnabled();
  });
}

STDMETHODIMP CTarnPhotometryControls::Photometry_AutoShutterEnable(TarnBool enable) {
  // Switches only the shutter's automatic; the gain's has its own setter, and neither method
  // touches the other's.
  return Call("Photometry_AutoShutterEnable")
      .Set([enable](CTarn& c) { return c.SetSensorAutoShutterEnabled(enable); },
           "Setting 'enabled' status of sensor's auto shutter feature to %d", static_cast<int>(enable));
}

STDMETHODIMP CTarnPhotometryControls::Photometry_GetAutoShutterMode(UINT* mode) {
  return Call("Photometry_GetAutoShutterMode")
      .Read(&CTarn::GetAutoShutterPhotometryMode, "Retrieving mode of sensor's auto shutter feature", mode);
}

STDMETHODIMP CTarnPhotometryControls::Photometry_SetAutoShutterMode(UINT mode) {
  // The interface carries modes as UINT while the setter is given an int, hence the cast, as in
  // the gain's setter.
  return Call("Photometry_SetAutoShutterMode")
      .Set([mode](CTarn& c) { return c.SetAutoShutterPhotometryMode(static_cast<int>(mode)); },
           "Setting mode of sensor's auto shutter feature");
}

STDMETHODIMP CTarnPhotometryControls::Photometry_GetDefaultAutoShutterMode(UINT* mode) {
  // Reads the default only. To go back to it, a caller passes the value on to
  // Photometry_SetAutoShutterMode.
  return Call("Photometry_GetDefaultAutoShutterMode")
      .Read(&CTarn::GetDefaultAutoShutterPhotometryMode, "Retrieving default mode of sensor's auto shutter feature",
            mode);
}

STDMETHODIMP CTarnPhotometryControls::Photometry_GetSupportedAutoShutterModes(UINT* modes) {
  return Call("Photometry_GetSupportedAutoShutterModes")
      .Read(&CTarn::GetSupportedAutoShutterPhotometryModes,
            "Retrieving supported modes of sensor's auto shutter feature", modes);
}

STDMETHODIMP CTarnPhotometryControls::Photometry_IsAutoGainShutterSupported(TarnBool* supported) {
  // The combined feature is a question of its own to the camera, not worked out from the separate
  // gain and shutter queries, so its answer need not follow from theirs.
  return Call("Photometry_IsAutoGainShutterSupported").Query(supported, [](CTarn& c) {
    return c.IsSensorAutoGainShutterSupported();
  });
}

STDMETHODIMP CTarnPhotometryControls::Photometry_IsAutoGainShutterEnabled(TarnBool* enabled) {
  // Likewise the camera's own combined state, not the two separate enabled states joined together.
  return Call("Photometry_IsAutoGainShutterEnabled").Query(enabled, [](CTarn& c) {
    return c.IsSensorAutoGainShutterEnabled();
  });
}
