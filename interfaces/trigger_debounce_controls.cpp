/*
 * Forwards the trigger debounce interface to the camera object and keeps nothing of its own. Each
 * method names itself through Call and then picks one of three routes: Query for the support
 * question, Read for values the camera hands back, or Set for a change. Reads name a CTarn member
 * function and pass on the caller's pointers, while Query and Set take a lambda that is given the
 * camera.
 */
#include "interfaces/trigger_debounce_controls.h"

namespace {

// Static storage, so it outlives any object whose base class is handed it.
constexpr controls::InterfaceTraits kTarnTriggerDebounce = {"ITarnTriggerDebounce", E_INVALIDARG};

}  // namespace

CTarnTriggerDebounceControls::CTarnTriggerDebounceControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnTriggerDebounce) {}

// The camera's yes or no is itself the answer, so no error text goes along as it does with Read
// and Set.
STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_IsSupported(TarnBool* supported) {
  return Call("TriggerDebounce_IsSupported").Query(supported, [](CTarn& c) { return c.IsTriggerDebounceSupported(); });
}

STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_GetMode(UINT* mode) {
  return Call("TriggerDebounce_GetMode")
      .Read(&CTarn::GetTriggerDebounceMode, "Retrieving mode of trigger debounce", mode);
}

// The camera takes a signed INT, so a value above INT_MAX arrives negative: 4294967295 becomes -1.
STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_SetMode(UINT mode) {
  return Call("TriggerDebounce_SetMode")
      .Set([mode](CTarn& c) { return c.SetTriggerDebounceMode(static_cast<INT>(mode)); },
           "Setting mode of trigger debounce");
}

STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_GetDefaultMode(UINT* mode) {
  return Call("TriggerDebounce_GetDefaultMode")
      .Read(&CTarn::GetDefaultTriggerDebounceMode, "Retrieving default mode of trigger debounce", mode);
}

STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_GetSupportedModes(UINT* modes) {
  return Call("TriggerDebounce_GetSupportedModes")
      .Read(&CTarn::GetSupportedTriggerDebounceModes, "Retrieving supported modes of trigger debounce", modes);
}

STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_GetDelay(UINT* delay) {
  return Call("TriggerDebounce_GetDelay")
      .Read(&CTarn::GetTriggerDebounceDelay, "Retrieving delay of trigger debounce feature", delay);
}

// Same signed conversion as for the mode; the delay range is not consulted here.
STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_SetDelay(UINT delay) {
  return Call("TriggerDebounce_SetDelay")
      .Set([delay](CTarn& c) { return c.SetTriggerDebounceDelay(static_cast<INT>(delay)); },
           "Setting delay of trigger debounce feature");
}

STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_GetDefaultDelay(UINT* delay) {
  return Call("TriggerDebounce_GetDefaultDelay")
      .Read(&CTarn::GetDefaultTriggerDebounceDelay, "Retrieving default delay of trigger debounce feature", delay);
}

// All three pointers have one type, so the compiler would not notice a swap: keep minimum,
// maximum, increment.
STDMETHODIMP CTarnTriggerDebounceControls::TriggerDebounce_GetDelayRange(UINT* minimum, UINT* maximum,
                                                                         UINT* increment) {
  return Call("TriggerDebounce_GetDelayRange")
      .Read(&CTarn::GetTriggerDebounceDelayRange, "Retrieving delay range of trigger debounce feature", minimum,
            maximum, increment);
}
