// Automatic exposure and automatic gain: each chooses among the camera's three kinds of
// automatic control, in this order of preference: the library's software automatic, the sensor's
// own, the sensor's combined gain and shutter automatic.
//
// Results: S_OK; E_FAIL without a camera object or when the camera refuses; E_INVALIDARG for a
// null output; CO_E_NOT_SUPPORTED when the camera has none of the three kinds.
#pragma once

#include <windows.h>

class CTarn;

class CAutoControls {
 public:
  enum class Function { Exposure, Gain };

  static HRESULT IsSupported(const CTarn* camera, Function function, bool* supported);
  // Switching on uses the first kind the camera has. Switching off switches off every kind the
  // camera has, so that no automatic of the function keeps running.
  static HRESULT Enable(const CTarn* camera, Function function, bool on, DWORD traceNumber);
  // Enabled when any kind of the function is on.
  static HRESULT IsEnabled(const CTarn* camera, Function function, bool* enabled);
};
