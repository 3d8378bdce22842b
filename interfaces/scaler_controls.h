// ITarnScaler on the filter: the sensor's own scaler, its information record and the image size.
//
// A scaler setting and a new image size are geometry changes (the host's: only while the filter
// is stopped, the pin's format following the new size). The filter derives from this class and
// supplies the IUnknown methods. Methods run on any application thread, beside streaming.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnScalerControls : public controls::ControlInterface<ITarnScaler> {
 public:
  STDMETHODIMP SetSensorScaler(UINT mode, double factor) override;
  STDMETHODIMP GetSensorScalerInfo(void* info, UINT size) override;
  STDMETHODIMP GetScalerImageWidth(long* width) override;
  STDMETHODIMP GetScalerImageHeight(long* height) override;
  STDMETHODIMP SetImageSize(long width, long height) override;

 protected:
  explicit CTarnScalerControls(ICaptureControlHost& host);
  ~CTarnScalerControls() = default;

 private:
  // The scaler's methods write their trace lines under the name ITarnCapture (Call), those of the
  // image size under ITarnResample.
  controls::Method CallImageSize(const char* name) const;
};
