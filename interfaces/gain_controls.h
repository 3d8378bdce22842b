// ITarnGain on the filter: the sensor's hardware gains, their factors and gain boost, each gain
// chosen by a selector that is checked before the camera is asked.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnGainControls : public controls::ControlInterface<ITarnGain> {
 public:
  STDMETHODIMP Gain_IsMasterGainSupported(TarnBool* supported) override;
  STDMETHODIMP Gain_IsRGBGainSupported(TarnBool* supported) override;
  STDMETHODIMP Gain_GetHwGain(long which, long* gain) override;
  STDMETHODIMP Gain_SetHwGain(long which, long gain) override;
  STDMETHODIMP Gain_GetHwGainDefaults(long* master, long* red, long* green, long* blue) override;
  STDMETHODIMP Gain_GetHwGainRange(long which, long* minimum, long* maximum) override;
  STDMETHODIMP Gain_GetHwGainFactor(long which, long* factor) override;
  STDMETHODIMP Gain_SetHwGainFactor(long which, long factor) override;
  STDMETHODIMP Gain_GetHwGainFactorDefaults(long* master, long* red, long* green, long* blue) override;
  STDMETHODIMP Gain_InquireHwGainFactor(long which, long gain, long* factor) override;
  STDMETHODIMP Gain_GetHwGainFactorRange(long which, long* minimum, long* maximum) override;
  STDMETHODIMP Gain_IsGainBoostSupported(TarnBool* supported) override;
  STDMETHODIMP Gain_GetGainBoostValue(long* mode) override;
  STDMETHODIMP Gain_SetGainBoostValue(long mode) override;

 protected:
  explicit CTarnGainControls(ICaptureControlHost& host);
  ~CTarnGainControls() = default;
};
