// ITarnColorTemperature on the filter: the camera's RGB colour model, its colour temperature and
// its lens shading model.
//
// The RGB model "none" (0) is the filter's own: the camera object's RGB-model setting is 1 while
// it is chosen, the settings persistence keeps it, and the camera keeps its last model meanwhile.
// The setting is a plain value of the camera object that application threads read and write
// here without a lock; a model set while another thread chooses "none" leaves whichever wrote
// last, as two sets of any camera value do.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnColorTemperatureControls : public controls::ControlInterface<ITarnColorTemperature> {
 public:
  STDMETHODIMP RGBModel_IsSupported(TarnBool* supported) override;
  STDMETHODIMP RGBModel_GetMode(long* model) override;
  STDMETHODIMP RGBModel_SetMode(long model) override;
  STDMETHODIMP RGBModel_GetDefaultMode(long* model) override;
  STDMETHODIMP RGBModel_GetSupportedModes(long* models) override;
  STDMETHODIMP ColorTemperature_IsSupported(TarnBool* supported) override;
  STDMETHODIMP ColorTemperature_GetValue(UINT* kelvin) override;
  STDMETHODIMP ColorTemperature_SetValue(UINT kelvin) override;
  STDMETHODIMP ColorTemperature_GetDefaultValue(UINT* kelvin) override;
  STDMETHODIMP ColorTemperature_GetRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP ColorTemperature_SetLensShadingModel(UINT model) override;
  STDMETHODIMP ColorTemperature_GetLensShadingModel(UINT* model) override;
  STDMETHODIMP ColorTemperature_GetLensShadingModelSupported(UINT* models) override;
  STDMETHODIMP ColorTemperature_GetLensShadingModelDefault(UINT* model) override;

 protected:
  explicit CTarnColorTemperatureControls(ICaptureControlHost& host);
  ~CTarnColorTemperatureControls() = default;
};
