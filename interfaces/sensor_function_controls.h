// The filter's small interfaces over image functions that run in the sensor or the camera:
// ITarnSensorAWB, ITarnAutoContrast, ITarnAutoBacklight, ITarnAntiFlicker, ITarnScenePreset and
// ITarnImageStabilization, one class each. Automatic contrast and automatic backlight exclude each
// other; the camera object enforces it.
//
// The filter derives from these classes and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnSensorAwbControls : public controls::ControlInterface<ITarnSensorAWB> {
 public:
  STDMETHODIMP SensorAWB_IsSupported(TarnBool* supported) override;
  STDMETHODIMP SensorAWB_IsEnabled(TarnBool* enabled) override;
  STDMETHODIMP SensorAWB_Enable(TarnBool enable) override;
  STDMETHODIMP SensorAWB_GetMode(UINT* mode) override;
  STDMETHODIMP SensorAWB_SetMode(UINT mode) override;
  STDMETHODIMP SensorAWB_GetSupportedModes(UINT* modes) override;

 protected:
  explicit CTarnSensorAwbControls(ICaptureControlHost& host);
  ~CTarnSensorAwbControls() = default;
};

class CTarnAutoContrastControls : public controls::ControlInterface<ITarnAutoContrast> {
 public:
  STDMETHODIMP AutoContrast_IsSupported(TarnBool* supported) override;
  STDMETHODIMP AutoContrast_IsEnabled(TarnBool* enabled) override;
  STDMETHODIMP AutoContrast_GetValue(double* value) override;
  STDMETHODIMP AutoContrast_SetValue(double value) override;
  STDMETHODIMP AutoContrast_GetDefaultValue(double* value) override;
  STDMETHODIMP AutoContrast_GetRange(double* minimum, double* maximum, double* increment) override;

 protected:
  explicit CTarnAutoContrastControls(ICaptureControlHost& host);
  ~CTarnAutoContrastControls() = default;
};

class CTarnAutoBacklightControls : public controls::ControlInterface<ITarnAutoBacklight> {
 public:
  STDMETHODIMP AutoBacklight_IsSupported(TarnBool* supported) override;
  STDMETHODIMP AutoBacklight_IsEnabled(TarnBool* enabled) override;
  STDMETHODIMP AutoBacklight_Enable(TarnBool enable) override;
  // Reserved slots: E_NOTIMPL at once, with or without a camera.
  STDMETHODIMP AutoBacklight_Reserved1() override { return E_NOTIMPL; }
  STDMETHODIMP AutoBacklight_Reserved2() override { return E_NOTIMPL; }
  STDMETHODIMP AutoBacklight_Reserved3() override { return E_NOTIMPL; }
  STDMETHODIMP AutoBacklight_Reserved4() override { return E_NOTIMPL; }

 protected:
  explicit CTarnAutoBacklightControls(ICaptureControlHost& host);
  ~CTarnAutoBacklightControls() = default;
};

class CTarnAntiFlickerControls : public controls::ControlInterface<ITarnAntiFlicker> {
 public:
  STDMETHODIMP AntiFlicker_IsSupported(TarnBool* supported) override;
  STDMETHODIMP AntiFlicker_GetMode(UINT* mode) override;
  STDMETHODIMP AntiFlicker_SetMode(UINT mode) override;
  STDMETHODIMP AntiFlicker_GetDefaultMode(UINT* mode) override;
  STDMETHODIMP AntiFlicker_GetSupportedModes(UINT* modes) override;

 protected:
  explicit CTarnAntiFlickerControls(ICaptureControlHost& host);
  ~CTarnAntiFlickerControls() = default;
};

class CTarnScenePresetControls : public controls::ControlInterface<ITarnScenePreset> {
 public:
  STDMETHODIMP ScenePreset_IsSupported(TarnBool* supported) override;
  STDMETHODIMP ScenePreset_GetMode(UINT* mode) override;
  STDMETHODIMP ScenePreset_SetMode(UINT mode) override;
  STDMETHODIMP ScenePreset_GetDefaultMode(UINT* mode) override;
  STDMETHODIMP ScenePreset_GetSupportedModes(UINT* modes) override;

 protected:
  explicit CTarnScenePresetControls(ICaptureControlHost& host);
  ~CTarnScenePresetControls() = default;
};

class CTarnImageStabilizationControls : public controls::ControlInterface<ITarnImageStabilization> {
 public:
  STDMETHODIMP ImgStab_IsSupported(TarnBool* supported) override;
  STDMETHODIMP ImgStab_IsEnabled(TarnBool* enabled) override;
  STDMETHODIMP ImgStab_Enable(TarnBool enable) override;
  // A reserved slot: E_NOTIMPL at once, with or without a camera.
  STDMETHODIMP ImgStab_Reserved1() override { return E_NOTIMPL; }

 protected:
  explicit CTarnImageStabilizationControls(ICaptureControlHost& host);
  ~CTarnImageStabilizationControls() = default;
};
