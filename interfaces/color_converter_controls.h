// ITarnColorConverter on the filter: the camera library's colour conversion algorithm for the
// colour mode the camera has at the moment of the call.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnColorConverterControls : public controls::ControlInterface<ITarnColorConverter> {
 public:
  STDMETHODIMP ColorConverter_SetMode(long convertMode) override;
  STDMETHODIMP ColorConverter_GetCurrentMode(long* convertMode) override;
  STDMETHODIMP ColorConverter_GetDefaultMode(long* convertMode) override;
  STDMETHODIMP ColorConverter_GetSupportedModes(long* modes) override;

 protected:
  explicit CTarnColorConverterControls(ICaptureControlHost& host);
  ~CTarnColorConverterControls() = default;
};
