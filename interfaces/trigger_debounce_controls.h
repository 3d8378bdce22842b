// ITarnTriggerDebounce on the filter: the filtering of the trigger input, its mode and delay.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnTriggerDebounceControls : public controls::ControlInterface<ITarnTriggerDebounce> {
 public:
  STDMETHODIMP TriggerDebounce_IsSupported(TarnBool* supported) override;
  STDMETHODIMP TriggerDebounce_GetMode(UINT* mode) override;
  STDMETHODIMP TriggerDebounce_SetMode(UINT mode) override;
  STDMETHODIMP TriggerDebounce_GetDefaultMode(UINT* mode) override;
  STDMETHODIMP TriggerDebounce_GetSupportedModes(UINT* modes) override;
  STDMETHODIMP TriggerDebounce_GetDelay(UINT* delay) override;
  STDMETHODIMP TriggerDebounce_SetDelay(UINT delay) override;
  STDMETHODIMP TriggerDebounce_GetDefaultDelay(UINT* delay) override;
  STDMETHODIMP TriggerDebounce_GetDelayRange(UINT* minimum, UINT* maximum, UINT* increment) override;

 protected:
  explicit CTarnTriggerDebounceControls(ICaptureControlHost& host);
  ~CTarnTriggerDebounceControls() = default;
};
