// ITarnCameraLUT on the filter: the camera's lookup table, in the camera library's modes.
//
// The caller sizes the three arrays with the entry count it passes; the count is checked against
// the table's size before the camera is asked, so that the library never reads or writes past
// what the caller holds. A read goes through the filter's own tables and reaches the caller's
// arrays only after success.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnCameraLutControls : public controls::ControlInterface<ITarnCameraLUT> {
 public:
  STDMETHODIMP SetCameraLUT(UINT mode, UINT entries, double* redOrGrey, double* green, double* blue) override;
  STDMETHODIMP GetCameraLUT(UINT mode, UINT entries, double* redOrGrey, double* green, double* blue) override;

 protected:
  explicit CTarnCameraLutControls(ICaptureControlHost& host);
  ~CTarnCameraLutControls() = default;
};
