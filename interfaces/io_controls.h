// ITarnIO on the filter: the levels of the general-purpose I/O lines and which of them are
// outputs.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnIoControls : public controls::ControlInterface<ITarnIO> {
 public:
  STDMETHODIMP IO_SetGPIO(long state) override;
  STDMETHODIMP IO_GetGPIO(long* state) override;
  STDMETHODIMP IO_SetIOMask(long mask) override;
  STDMETHODIMP IO_GetIOMask(long* mask) override;
  STDMETHODIMP IO_IOMaskInputSupported(long* mask) override;
  STDMETHODIMP IO_IOMaskOutputSupported(long* mask) override;

 protected:
  explicit CTarnIoControls(ICaptureControlHost& host);
  ~CTarnIoControls() = default;
};
