/*
 * Forwards two parallel groups of calls, one for the sensor's automatic and one for the library's,
 * to separate CTarn methods. Yes or no questions go through Query, switches through Set, and the
 * current rate through Value.
 */
#include "interfaces/auto_framerate_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnAutoFramerate = {"ITarnAutoFramerate", E_INVALIDARG};

}  // namespace

CTarnAutoFramerateControls::CTarnAutoFramerateControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnAutoFramerate) {}

STDMETHODIMP CTarnAutoFramerateControls::AutoFramerateSensor_IsSupported(TarnBool* supported) {
  // The lambda returns the answer itself and not a status code, unlike the operations given to
  // Set.
  return Call("AutoFramerateSensor_IsSupported").Query(supported, [](CTarn& c) {
    return c.IsSensorAutoFramerateSupported();
  });
}

STDMETHODIMP CTarnAutoFramerateControls::AutoFramerateSensor_IsEnabled(TarnBool* enabled) {
  return Call("AutoFramerateSensor_IsEnabled").Query(enabled, [](CTarn& c) {
    return c.IsSensorAutoFramerateEnabled();
  });
}

STDMETHODIMP CTarnAutoFramerateControls::AutoFramerateSensor_Enable(TarnBool enable) {
  // The cast makes the argument match %d whatever integer type TarnBool is. Capture by value gives
  // the lambda its own copy of the switch.
  return Call("AutoFramerateSensor_Enable")
      .Set([enable](CTarn& c) { return c.SetSensorAutoFramerateEnabled(enable); },
           "Setting 'enabled' status of sensor's auto framerate feature to %d", static_cast<int>(enable));
}

STDMETHODIMP CTarnAutoFramerateControls::AutoFramerateDriver_IsSupported(TarnBool* supported) {
  return Call("AutoFramerateDriver_IsSupported").Query(supported, [](CTarn& c) {
    return c.IsAutoFramerateSupported();
  });
}

STDMETHODIMP CTarnAutoFramerateControls::AutoFramerateDriver_IsEnabled(TarnBool* enabled) {
  // Asks about the library's switch only; the sensor's automatic has its own query above.
  return Call("AutoFramerateDriver_IsEnabled").Query(enabled, [](CTarn& c) { return c.IsAutoFramerateEnabled(); });
}

// The library's switch takes no capability test: a library without the feature refuses it.
STDMETHODIMP CTarnAutoFramerateControls::AutoFramerateDriver_Enable(TarnBool enable) {
  return Call("AutoFramerateDriver_Enable")
      .Set([enable](CTarn& c) { return c.SetAutoFramerateEnabled(enable); },
           "Setting 'enabled' status of driver's auto framerate feature to %d", static_cast<int>(enable));
}

STDMETHODIMP CTarnAutoFramerateControls::AutoFramerate_GetFramerate(double* framesPerSecond) {
  // GetFrameRate returns the rate directly, so no status accompanies it here.
  return Call("AutoFramerate_GetFramerate")
      .Value(
          framesPerSecond, [](CTarn& c) { return c.GetFrameRate(); }, "Querying framerate");
}
