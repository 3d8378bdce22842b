// ITarnSaturation and ITarnSharpness on the filter: two camera values of the same shape, each with
// its support query, range and default.
//
// The filter derives from these classes and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnSaturationControls : public controls::ControlInterface<ITarnSaturation> {
 public:
  STDMETHODIMP Saturation_IsSupported(TarnBool* supported) override;
  STDMETHODIMP Saturation_GetValue(long* value) override;
  STDMETHODIMP Saturation_SetValue(long value) override;
  STDMETHODIMP Saturation_GetDefaultValue(long* value) override;
  STDMETHODIMP Saturation_GetRange(long* minimum, long* maximum, long* increment) override;

 protected:
  explicit CTarnSaturationControls(ICaptureControlHost& host);
  ~CTarnSaturationControls() = default;
};

class CTarnSharpnessControls : public controls::ControlInterface<ITarnSharpness> {
 public:
  STDMETHODIMP Sharpness_IsSupported(TarnBool* supported) override;
  STDMETHODIMP Sharpness_GetValue(long* value) override;
  STDMETHODIMP Sharpness_SetValue(long value) override;
  STDMETHODIMP Sharpness_GetDefaultValue(long* value) override;
  STDMETHODIMP Sharpness_GetRange(long* minimum, long* maximum, long* increment) override;

 protected:
  explicit CTarnSharpnessControls(ICaptureControlHost& host);
  ~CTarnSharpnessControls() = default;
};
