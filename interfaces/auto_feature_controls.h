// ITarnAutoFeatures on the filter: the parameters of the camera library's brightness and white
// balance automatics (reference, limits, speeds, gain offsets and range) and their measurement
// areas. Every set writes an entry trace, every get an exit trace; a null pointer is E_POINTER.
// Setting an area leaves the pin's format alone.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnAutoFeatureControls : public controls::ControlInterface<ITarnAutoFeatures> {
 public:
  STDMETHODIMP SetAutoBrightnessReference(long value) override;
  STDMETHODIMP GetAutoBrightnessReference(long* value) override;
  STDMETHODIMP SetAutoBrightnessMaxExposure(long microseconds) override;
  STDMETHODIMP GetAutoBrightnessMaxExposure(long* microseconds) override;
  STDMETHODIMP SetAutoBrightnessMaxGain(long value) override;
  STDMETHODIMP GetAutoBrightnessMaxGain(long* value) override;
  STDMETHODIMP SetAutoBrightnessSpeed(long value) override;
  STDMETHODIMP GetAutoBrightnessSpeed(long* value) override;
  STDMETHODIMP SetAutoBrightnessAOI(long x, long y, long width, long height) override;
  STDMETHODIMP GetAutoBrightnessAOI(long* x, long* y, long* width, long* height) override;
  STDMETHODIMP SetAutoWBGainOffsets(long red, long blue) override;
  STDMETHODIMP GetAutoWBGainOffsets(long* red, long* blue) override;
  STDMETHODIMP SetAutoWBGainRange(long minimum, long maximum) override;
  STDMETHODIMP GetAutoWBGainRange(long* minimum, long* maximum) override;
  STDMETHODIMP SetAutoWBSpeed(long value) override;
  STDMETHODIMP GetAutoWBSpeed(long* value) override;
  STDMETHODIMP SetAutoWBAOI(long x, long y, long width, long height) override;
  STDMETHODIMP GetAutoWBAOI(long* x, long* y, long* width, long* height) override;

 protected:
  explicit CTarnAutoFeatureControls(ICaptureControlHost& host);
  ~CTarnAutoFeatureControls() = default;
};
