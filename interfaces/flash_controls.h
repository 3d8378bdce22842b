// ITarnFlash on the filter: the flash strobe output, its delay and duration, and the GPIO ports
// that carry the flash as well.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnFlashControls : public controls::ControlInterface<ITarnFlash> {
 public:
  STDMETHODIMP Flash_SetStrobeMode(long mode) override;
  STDMETHODIMP Flash_GetStrobeMode(long* mode) override;
  STDMETHODIMP Flash_GetDuration(long* duration) override;
  STDMETHODIMP Flash_GetDurationRange(long* minimum, long* maximum, long* increment) override;
  STDMETHODIMP Flash_SetDelayDuration(long delay, long duration) override;
  STDMETHODIMP Flash_GetDelay(long* delay) override;
  STDMETHODIMP Flash_GetDelayRange(long* minimum, long* maximum, long* increment) override;
  STDMETHODIMP Flash_GetGlobalExposureWindow(long* delay, long* duration) override;
  STDMETHODIMP Flash_GetSupportedGPIOPorts(long* ports) override;
  STDMETHODIMP Flash_EnableGPIOPort(long port) override;

 protected:
  explicit CTarnFlashControls(ICaptureControlHost& host);
  ~CTarnFlashControls() = default;
};
