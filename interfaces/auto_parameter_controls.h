// ITarnAutoParameter on the filter: the kind of automatic white balance, whether it is on, and
// the RGB colour model it balances in ("tn_AutoParameter").
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnAutoParameterControls : public controls::ControlInterface<ITarnAutoParameter> {
 public:
  STDMETHODIMP AutoParameter_GetSupportedAWBTypes(UINT* types) override;
  STDMETHODIMP AutoParameter_GetAWBType(UINT* type) override;
  STDMETHODIMP AutoParameter_SetAWBType(UINT type) override;
  STDMETHODIMP AutoParameter_GetEnableAWB(UINT* enable) override;
  STDMETHODIMP AutoParameter_SetEnableAWB(UINT enable) override;
  STDMETHODIMP AutoParameter_GetSupportedRGBColorModelAWB(UINT* models) override;
  STDMETHODIMP AutoParameter_GetRGBColorModelAWB(UINT* model) override;
  STDMETHODIMP AutoParameter_SetRGBColorModelAWB(UINT model) override;

 protected:
  explicit CTarnAutoParameterControls(ICaptureControlHost& host);
  ~CTarnAutoParameterControls() = default;
};
