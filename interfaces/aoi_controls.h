// ITarnAOI on the filter: the image AOI and the measurement areas of the automatic brightness and
// white balance, each in the camera's form and as a RECT, the steps and ranges of the image AOI,
// and the camera library's AOI commands passed through.
//
// A new image AOI is a geometry change (the host's: only while the filter is stopped, the pin's
// format following its size); the measurement areas change at any time. The filter derives from
// this class and supplies the IUnknown methods. Methods run on any application thread, beside
// streaming.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnAoiControls : public controls::ControlInterface<ITarnAOI> {
 public:
  STDMETHODIMP AOI_IsArbitraryAOISupported(TarnBool* supported) override;
  STDMETHODIMP AOI_GetImageAOI(TARN_AOI_RECT* aoi) override;
  STDMETHODIMP AOI_GetImageAOIRect(RECT* rect) override;
  STDMETHODIMP AOI_SetImageAOI(TARN_AOI_RECT* aoi) override;
  STDMETHODIMP AOI_SetImageAOIRect(RECT* rect) override;
  STDMETHODIMP AOI_GetAutoBrightnessAOI(TARN_AOI_RECT* aoi) override;
  STDMETHODIMP AOI_GetAutoBrightnessAOIRect(RECT* rect) override;
  STDMETHODIMP AOI_SetAutoBrightnessAOI(TARN_AOI_RECT* aoi) override;
  STDMETHODIMP AOI_SetAutoBrightnessAOIRect(RECT* rect) override;
  STDMETHODIMP AOI_GetAutoWBAOI(TARN_AOI_RECT* aoi) override;
  STDMETHODIMP AOI_GetAutoWBAOIRect(RECT* rect) override;
  STDMETHODIMP AOI_SetAutoWBAOI(TARN_AOI_RECT* aoi) override;
  STDMETHODIMP AOI_SetAutoWBAOIRect(RECT* rect) override;
  STDMETHODIMP AOI_GetIncPosX(long* increment) override;
  STDMETHODIMP AOI_GetIncPosY(long* increment) override;
  STDMETHODIMP AOI_GetIncSizeX(long* increment) override;
  STDMETHODIMP AOI_GetIncSizeY(long* increment) override;
  STDMETHODIMP AOI_GetMinMaxPosX(long* minimum, long* maximum) override;
  STDMETHODIMP AOI_GetMinMaxPosY(long* minimum, long* maximum) override;
  STDMETHODIMP AOI_GetMinMaxSizeX(long* minimum, long* maximum) override;
  STDMETHODIMP AOI_GetMinMaxSizeY(long* minimum, long* maximum) override;
  STDMETHODIMP AOI_Generic(UINT command, void* parameter, UINT parameterSize) override;

 protected:
  explicit CTarnAoiControls(ICaptureControlHost& host);
  ~CTarnAoiControls() = default;

 private:
  // How a set reaches the camera: as a change of the picture's geometry, or as a plain set.
  enum class SetKind { kGeometry, kPlain };

  // A set of an area given by pointer: the pointer is checked like an output, and the camera
  // operation gets a copy of the area.
  template <class Area, class Operation>
  HRESULT SetArea(const char* name, const Area* area, SetKind kind, const char* errorText, Operation set) const;
};
