// ITarnAutoFramerate on the filter: automatic frame rate by the sensor or by the camera library,
// and the camera's current frame rate.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnAutoFramerateControls : public controls::ControlInterface<ITarnAutoFramerate> {
 public:
  STDMETHODIMP AutoFramerateSensor_IsSupported(TarnBool* supported) override;
  STDMETHODIMP AutoFramerateSensor_IsEnabled(TarnBool* enabled) override;
  STDMETHODIMP AutoFramerateSensor_Enable(TarnBool enable) override;
  STDMETHODIMP AutoFramerateDriver_IsSupported(TarnBool* supported) override;
  STDMETHODIMP AutoFramerateDriver_IsEnabled(TarnBool* enabled) override;
  STDMETHODIMP AutoFramerateDriver_Enable(TarnBool enable) override;
  STDMETHODIMP AutoFramerate_GetFramerate(double* framesPerSecond) override;

 protected:
  explicit CTarnAutoFramerateControls(ICaptureControlHost& host);
  ~CTarnAutoFramerateControls() = default;
};
