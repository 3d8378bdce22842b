// ITarnDigitalZoom on the filter: the camera's digital zoom factor among its list of factors.
//
// The caller's buffer for the list is checked against the camera's number of factors before the
// list is read, and filled only after the read succeeded.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnDigitalZoomControls : public controls::ControlInterface<ITarnDigitalZoom> {
 public:
  STDMETHODIMP DigitalZoom_IsSupported(TarnBool* supported) override;
  STDMETHODIMP DigitalZoom_GetNumZoomFactors(UINT* count) override;
  STDMETHODIMP DigitalZoom_GetZoomFactors(double* factors, UINT size) override;
  STDMETHODIMP DigitalZoom_GetZoomFactor(double* factor) override;
  STDMETHODIMP DigitalZoom_SetZoomFactor(double factor) override;
  STDMETHODIMP DigitalZoom_GetZoomFactorDefault(double* factor) override;
  STDMETHODIMP DigitalZoom_GetZoomFactorRange(double* minimum, double* maximum, double* increment) override;

 protected:
  explicit CTarnDigitalZoomControls(ICaptureControlHost& host);
  ~CTarnDigitalZoomControls() = default;
};
