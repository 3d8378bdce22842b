/*
 * Serves the RGB colour model, the colour temperature and the lens shading model. Most methods
 * hand a camera operation to a shape of Method and return its HRESULT. The current RGB model is
 * the exception: ReadModel and SetModel put the filter's own "none" in front of the camera, using
 * the RGB-model setting as the switch between them. The two must agree on that setting, since one
 * writes what the other tests.
 */
#include "interfaces/color_temperature_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnColorTemperature = {"ITarnColorTemperature", E_INVALIDARG};

constexpr long kNoModel = 0;
constexpr INT kNoModelChosen = 1;  // the camera object's RGB-model setting while "none" holds

// "None" reads as model 0 without asking the camera, which still has its last model.
int ReadModel(const CTarn& camera, INT* model) {
  // Any nonzero setting counts as "none", not just kNoModelChosen.
  if (camera.GetRgbModelSetting() != 0) {
    *model = kNoModel;
    return 0;
  }
  return camera.GetRgbModel(model);
}

// "None" is chosen without asking the camera. Another model ends "none" only once the camera
// took it: a refused model leaves the choice as it was.
int SetModel(CTarn& camera, long model) {
  if (model == kNoModel) {
    camera.SetRgbModelSetting(kNoModelChosen);
    return 0;
  }
  const int status = camera.SetRgbModel(static_cast<INT>(model));
  // Clearing the setting makes ReadModel ask the camera again. After "none" (setting 1), a model 2
  // that the camera accepts brings the setting to 0 and reads come from the camera; if it is
  // refused, the setting stays 1 and reads still give 0.
  if (status == 0) camera.SetRgbModelSetting(0);
  return status;
}

}  // namespace

CTarnColorTemperatureControls::CTarnColorTemperatureControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnColorTemperature) {}

STDMETHODIMP CTarnColorTemperatureControls::RGBModel_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsRgbModelSupported(); });
}

STDMETHODIMP CTarnColorTemperatureControls::RGBModel_GetMode(long* model) {
  // ReadModel stands where other reads name a CTarn member, so that "none" is answered. Naming
  // CTarn::GetRgbModel here would report the camera's last model while "none" is chosen.
  return Call(__func__).Read(ReadModel, "Retrieving mode of trigger debounce", model);
}

STDMETHODIMP CTarnColorTemperatureControls::RGBModel_SetMode(long model) {
  // The result is SetModel's status, so choosing "none" succeeds even if the camera would refuse a
  // model at that moment.
  return Call(__func__).Set([model](CTarn& c) { return SetModel(c, model); }, "Setting mode of rgb color");
}

STDMETHODIMP CTarnColorTemperatureControls::RGBModel_GetDefaultMode(long* model) {
  return Call(__func__).Read(&CTarn::GetDefaultRgbModel, "Retrieving default mode of trigger debounce", model);
}

STDMETHODIMP CTarnColorTemperatureControls::RGBModel_GetSupportedModes(long* models) {
  // The answer is the library's own; "none" is not added to it, although RGBModel_SetMode accepts
  // 0.
  return Call(__func__).Read(&CTarn::GetSupportedRgbModels, "Retrieving supported modes of trigger debounce", models);
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsColorTemperatureSupported(); });
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_GetValue(UINT* kelvin) {
  return Call(__func__).Read(&CTarn::GetColorTemperature, "Retrieving value of sensor's color temperature feature",
                             kelvin);
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_SetValue(UINT kelvin) {
  // The value is not compared with the range from ColorTemperature_GetRange here; a refusal has to
  // come from the camera's status.
  return Call(__func__).Set([kelvin](CTarn& c) { return c.SetColorTemperature(static_cast<INT>(kelvin)); },
                            "Setting value of sensor's color temperature feature");
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_GetDefaultValue(UINT* kelvin) {
  return Call(__func__).Read(&CTarn::GetDefaultColorTemperature,
                             "Retrieving default value of sensor's color temperature feature", kelvin);
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_GetRange(UINT* minimum, UINT* maximum, UINT* increment) {
  return Call(__func__).Read(&CTarn::GetColorTemperatureRange, "Retrieving range of sensor's color temperature feature",
                             minimum, maximum, increment);
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_SetLensShadingModel(UINT model) {
  // Unlike RGBModel_SetMode, this has no special case for 0: each model value goes to the camera.
  return Call(__func__).Set([model](CTarn& c) { return c.SetLensShadingModel(static_cast<INT>(model)); },
                            "Retrieving set lens shading model");
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_GetLensShadingModel(UINT* model) {
  return Call(__func__).Read(&CTarn::GetLensShadingModel, "Retrieving get lens shading model", model);
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_GetLensShadingModelSupported(UINT* models) {
  return Call(__func__).Read(&CTarn::GetSupportedLensShadingModels, "Retrieving get lens shading supported model",
                             models);
}

STDMETHODIMP CTarnColorTemperatureControls::ColorTemperature_GetLensShadingModelDefault(UINT* model) {
  return Call(__func__).Read(&CTarn::GetDefaultLensShadingModel, "Retrieving get lens shading default model", model);
}
