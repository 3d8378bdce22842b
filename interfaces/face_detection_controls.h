// ITarnFaceDetection on the filter: face detection by the camera, its search angle, the faces it
// found, and the overlays it draws around them.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnFaceDetectionControls : public controls::ControlInterface<ITarnFaceDetection> {
 public:
  STDMETHODIMP FDT_IsSupported(TarnBool* supported) override;
  STDMETHODIMP FDT_IsEnabled(TarnBool* enabled) override;
  STDMETHODIMP FDT_Enable(TarnBool enable) override;
  STDMETHODIMP FDT_IsSuspended(TarnBool* suspended) override;
  STDMETHODIMP FDT_Suspend(TarnBool suspend) override;
  STDMETHODIMP FDT_IsSearchAngleEnabled(TarnBool* enabled) override;
  STDMETHODIMP FDT_EnableSearchAngle(TarnBool enable) override;
  STDMETHODIMP FDT_GetSearchAngle(UINT* angle) override;
  STDMETHODIMP FDT_SetSearchAngle(UINT angle) override;
  STDMETHODIMP FDT_GetFaceList(void* list, UINT size) override;
  STDMETHODIMP FDT_GetNumFaces(UINT* count) override;
  STDMETHODIMP FDT_GetMaxNumFaces(UINT* count) override;
  STDMETHODIMP FDT_GetMaxNumOvl(UINT* count) override;
  STDMETHODIMP FDT_SetMaxNumOvl(UINT count) override;
  STDMETHODIMP FDT_GetLineWidthOvl(UINT* width) override;
  STDMETHODIMP FDT_SetLineWidthOvl(UINT width) override;
  STDMETHODIMP FDT_GetResolution(UINT* horizontal, UINT* vertical) override;
  // A reserved slot: E_NOTIMPL at once, with or without a camera.
  STDMETHODIMP FDT_Reserved1() override { return E_NOTIMPL; }

 protected:
  explicit CTarnFaceDetectionControls(ICaptureControlHost& host);
  ~CTarnFaceDetectionControls() = default;
};
