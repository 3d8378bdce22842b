// ITarnCapture and ITarnCaptureEx on the filter: camera information, the white balance
// multipliers, bad-pixel correction, gain boost, hardware gamma and the camera library's hot-pixel
// and parameter-set commands; the settings methods are the filter's own (the host's).
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown);
// one pointer answers both interfaces. Methods run on any application thread, beside streaming.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnCaptureControls : public controls::ControlInterface<ITarnCaptureEx> {
 public:
  // ITarnCapture.
  STDMETHODIMP GetWhiteBalanceMultipliers(long* red, long* green, long* blue) override;
  STDMETHODIMP SetWhiteBalanceMultipliers(long red, long green, long blue) override;
  STDMETHODIMP GetNumberOfCameras(long* count) override;
  STDMETHODIMP GetCameraInfo(TARN_SENSOR_INFO* sensorInfo, TARN_CAMERA_INFO* cameraInfo) override;
  STDMETHODIMP GetDLLVersion(long* version) override;
  STDMETHODIMP ReservedQuery(void** first, void** second, void* third) override;
  STDMETHODIMP ConnectToCamera(long lIndex) override;
  STDMETHODIMP SetBadPixelCorrection(long enable) override;
  STDMETHODIMP GetBadPixelCorrection(long* enable) override;
  STDMETHODIMP HotPixelCommand(UINT command, void* parameter, UINT parameterSize) override;

  // ITarnCaptureEx.
  STDMETHODIMP LoadSettings() override;
  STDMETHODIMP SaveSettings() override;
  STDMETHODIMP ResetDefaults() override;
  STDMETHODIMP SetGainBoost(long mode) override;
  STDMETHODIMP GetGainBoost(long* mode) override;
  STDMETHODIMP SetHardwareGamma(long mode) override;
  STDMETHODIMP GetHardwareGamma(long* mode) override;
  STDMETHODIMP ParameterSetCommand(UINT command, void* parameter, UINT parameterSize) override;
  STDMETHODIMP LoadParameters(const char* filename) override;
  STDMETHODIMP SaveParameters(const char* filename) override;

 protected:
  explicit CTarnCaptureControls(ICaptureControlHost& host);
  ~CTarnCaptureControls() = default;
};
