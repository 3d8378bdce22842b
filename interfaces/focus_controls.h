// ITarnFocus on the filter: automatic and manual focus of a camera with a motorised lens, the
// automatic focus's measurement zone with its limits, and the zone's weights.
//
// A weight list is exchanged only when the caller's count is the camera's number of weights, and
// through the filter's own buffer, so that a failed read leaves the caller's array untouched.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnFocusControls : public controls::ControlInterface<ITarnFocus> {
 public:
  STDMETHODIMP Focus_IsSupported(TarnBool* supported) override;
  STDMETHODIMP Focus_SetAutoFocus(TarnBool enable) override;
  STDMETHODIMP Focus_GetAutoFocus(TarnBool* enabled) override;
  STDMETHODIMP Focus_GetAutoFocusStatus(long* status) override;
  STDMETHODIMP Focus_SetEnableAutoFocusOnce() override;
  STDMETHODIMP Focus_SetManualFocus(UINT position) override;
  STDMETHODIMP Focus_GetManualFocus(UINT* position) override;
  STDMETHODIMP Focus_GetManualFocusRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP Focus_GetAutoFocusZone(RECT* zone) override;
  STDMETHODIMP Focus_SetAutoFocusZone(RECT* zone) override;
  STDMETHODIMP Focus_GetAutoFocusZoneDefault(RECT* zone) override;
  STDMETHODIMP Focus_GetAutoFocusZonePosMin(POINT* position) override;
  STDMETHODIMP Focus_GetAutoFocusZonePosMax(POINT* position) override;
  STDMETHODIMP Focus_GetAutoFocusZonePosInc(POINT* increment) override;
  STDMETHODIMP Focus_GetAutoFocusZoneSizeMin(SIZE* size) override;
  STDMETHODIMP Focus_GetAutoFocusZoneSizeMax(SIZE* size) override;
  STDMETHODIMP Focus_GetAutoFocusZoneSizeInc(SIZE* increment) override;
  STDMETHODIMP Focus_GetAutoFocusZoneWeight(UINT count, long* weights) override;
  STDMETHODIMP Focus_SetAutoFocusZoneWeight(UINT count, long* weights) override;
  STDMETHODIMP Focus_GetAutoFocusZoneWeightDefault(UINT count, long* weights) override;
  STDMETHODIMP Focus_GetAutoFocusZoneWeightCount(UINT* count) override;

 protected:
  explicit CTarnFocusControls(ICaptureControlHost& host);
  ~CTarnFocusControls() = default;
};
