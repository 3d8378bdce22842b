// ITarnImageFormat on the filter: the camera's predefined image formats, choosing one by its id,
// and whether the camera takes any AOI besides them.
//
// Choosing a format is a geometry change (the host's: only while the filter is stopped, the pin's
// format following its size). The filter derives from this class and supplies the IUnknown
// methods. Methods run on any application thread, beside streaming.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnImageFormatControls : public controls::ControlInterface<ITarnImageFormat> {
 public:
  STDMETHODIMP ImageFormat_GetList(void* list, UINT size) override;
  STDMETHODIMP ImageFormat_GetNumberOfEntries(UINT* count) override;
  STDMETHODIMP ImageFormat_SetFormat(UINT formatId) override;
  STDMETHODIMP ImageFormat_GetArbitraryAOISupported(UINT* supported) override;

 protected:
  explicit CTarnImageFormatControls(ICaptureControlHost& host);
  ~CTarnImageFormatControls() = default;
};
