// ITarnEvent on the filter: camera events and notification messages that the camera library
// delivers straight to the application, for the kinds the filter leaves to it.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state: what an
// application registers is the camera library's.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnEventControls : public controls::ControlInterface<ITarnEvent> {
 public:
  STDMETHODIMP InitEvent(HANDLE event, long which) override;
  STDMETHODIMP EnableEvent(long which) override;
  STDMETHODIMP DisableEvent(long which) override;
  STDMETHODIMP ExitEvent(long which) override;
  STDMETHODIMP EnableMessage(long which, HWND window) override;

 protected:
  explicit CTarnEventControls(ICaptureControlHost& host);
  ~CTarnEventControls() = default;
};
