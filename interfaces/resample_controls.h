// ITarnResample on the filter: the subsampling and binning modes, which factors the camera has
// for each, the resulting factor per direction and the image size.
//
// A new mode is a geometry change (the host's: only while the filter is stopped, the pin's format
// following the new size). The filter derives from this class and supplies the IUnknown methods.
// Methods run on any application thread, beside streaming.
#pragma once

#include "TarnCapture.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnResampleControls : public controls::ControlInterface<ITarnResample> {
 public:
  STDMETHODIMP Subsampling_SetMode(long mode) override;
  STDMETHODIMP Subsampling_GetMode(long* mode) override;
  STDMETHODIMP Subsampling_GetVerticalResolution(long* factor) override;
  STDMETHODIMP Subsampling_GetHorizontalResolution(long* factor) override;
  STDMETHODIMP Subsampling_IsVertical2xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsHorizontal2xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsVertical3xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsHorizontal3xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsVertical4xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsHorizontal4xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsVertical5xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsHorizontal5xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsVertical6xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsHorizontal6xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsVertical8xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsHorizontal8xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsVertical16xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsHorizontal16xSupported(TarnBool* supported) override;
  STDMETHODIMP Subsampling_IsTypeFlagSet(TarnBool* set) override;
  STDMETHODIMP Binning_SetMode(long mode) override;
  STDMETHODIMP Binning_GetMode(long* mode) override;
  STDMETHODIMP Binning_GetVerticalResolution(long* factor) override;
  STDMETHODIMP Binning_GetHorizontalResolution(long* factor) override;
  STDMETHODIMP Binning_GetImageWidth(long* width) override;
  STDMETHODIMP Binning_GetImageHeight(long* height) override;
  STDMETHODIMP Binning_IsVertical2xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsHorizontal2xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsVertical3xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsHorizontal3xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsVertical4xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsHorizontal4xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsVertical6xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsHorizontal6xSupported(TarnBool* supported) override;
  STDMETHODIMP Binning_IsTypeFlagSet(TarnBool* set) override;

 protected:
  explicit CTarnResampleControls(ICaptureControlHost& host);
  ~CTarnResampleControls() = default;

 private:
  // A bit of the camera's capabilities (a factor it has, the type flag) as a support query.
  template <int (CTarn::*Bit)() const>
  HRESULT Supported(const char* name, TarnBool* supported) const;
  // A value the camera object answers itself, negative when it cannot.
  template <int (CTarn::*Read)() const>
  HRESULT ValueOf(const char* name, long* value, const char* errorText) const;
};
