// ITarnPhotometry on the filter: the sensor's own automatic gain and shutter, their photometry
// modes, and the two together. A sensor without the automatic reads as "not supported" and "off"
// in the queries and fails every other method.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnPhotometryControls : public controls::ControlInterface<ITarnPhotometry> {
 public:
  STDMETHODIMP Photometry_IsAutoGainSupported(TarnBool* supported) override;
  STDMETHODIMP Photometry_IsAutoGainEnabled(TarnBool* enabled) override;
  STDMETHODIMP Photometry_AutoGainEnable(TarnBool enable) override;
  STDMETHODIMP Photometry_GetAutoGainMode(UINT* mode) override;
  STDMETHODIMP Photometry_SetAutoGainMode(UINT mode) override;
  STDMETHODIMP Photometry_GetDefaultAutoGainMode(UINT* mode) override;
  STDMETHODIMP Photometry_GetSupportedAutoGainModes(UINT* modes) override;
  STDMETHODIMP Photometry_IsAutoShutterSupported(TarnBool* supported) override;
  STDMETHODIMP Photometry_IsAutoShutterEnabled(TarnBool* enabled) override;
  STDMETHODIMP Photometry_AutoShutterEnable(TarnBool enable) override;
  STDMETHODIMP Photometry_GetAutoShutterMode(UINT* mode) override;
  STDMETHODIMP Photometry_SetAutoShutterMode(UINT mode) override;
  STDMETHODIMP Photometry_GetDefaultAutoShutterMode(UINT* mode) override;
  STDMETHODIMP Photometry_GetSupportedAutoShutterModes(UINT* modes) override;
  STDMETHODIMP Photometry_IsAutoGainShutterSupported(TarnBool* supported) override;
  STDMETHODIMP Photometry_IsAutoGainShutterEnabled(TarnBool* enabled) override;

 protected:
  explicit CTarnPhotometryControls(ICaptureControlHost& host);
  ~CTarnPhotometryControls() = default;
};
