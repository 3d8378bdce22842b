// ITarnEdgeEnhancement on the filter: the camera's edge enhancement level, its range and default.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnEdgeEnhancementControls : public controls::ControlInterface<ITarnEdgeEnhancement> {
 public:
  STDMETHODIMP GetEdgeEnhancementRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP GetEdgeEnhancementDefault(UINT* value) override;
  STDMETHODIMP GetEdgeEnhancement(UINT* value) override;
  STDMETHODIMP SetEdgeEnhancement(UINT value) override;

 protected:
  explicit CTarnEdgeEnhancementControls(ICaptureControlHost& host);
  ~CTarnEdgeEnhancementControls() = default;
};
