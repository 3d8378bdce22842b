// ITarnTrigger on the filter: which trigger kinds the camera has, the mode IAMVideoControl
// switches on, the trigger input's level and the burst size.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; the trigger mode they choose is the
// filter's (ICaptureControlHost::ControlSetTriggerMode).
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnTriggerControls : public controls::ControlInterface<ITarnTrigger> {
 public:
  STDMETHODIMP Trigger_IsFallingEdgeSupported(TarnBool* supported) override;
  STDMETHODIMP Trigger_IsRisingEdgeSupported(TarnBool* supported) override;
  STDMETHODIMP Trigger_IsSoftwareTriggerSupported(TarnBool* supported) override;
  STDMETHODIMP Trigger_SetTriggerMode(long mode) override;
  STDMETHODIMP Trigger_GetTriggerMode(long* mode) override;
  STDMETHODIMP Trigger_GetTriggerStatus(long* status) override;
  STDMETHODIMP Trigger_GetBurstSizeSupported(UINT* supported) override;
  STDMETHODIMP Trigger_GetBurstSizeRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP Trigger_GetBurstSize(UINT* size) override;
  STDMETHODIMP Trigger_SetBurstSize(UINT size) override;

 protected:
  explicit CTarnTriggerControls(ICaptureControlHost& host);
  ~CTarnTriggerControls() = default;
};
