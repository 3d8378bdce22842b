// ITarnHotPixel on the filter: which hot-pixel correction runs, and the hot-pixel lists (the
// camera library's software user list, the camera's factory and user lists) with the software
// user list's files. Each method is one command of the camera library's hot-pixel call.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/command_method.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

class CTarnHotPixelControls : public controls::ControlInterface<ITarnHotPixel> {
 public:
  STDMETHODIMP HotPixel_DisableCorrection() override;
  STDMETHODIMP HotPixel_EnableCameraCorrection() override;
  STDMETHODIMP HotPixel_EnableSoftwareUserCorrection() override;
  STDMETHODIMP HotPixel_SensorCorrection(TarnBool enable) override;
  STDMETHODIMP HotPixel_GetCorrectionMode(UINT* mode) override;
  STDMETHODIMP HotPixel_GetSupportedCorrectionModes(UINT* modes) override;
  STDMETHODIMP HotPixel_CheckSoftwareUserList() override;
  STDMETHODIMP HotPixel_GetSoftwareUserListNumber(UINT* count) override;
  STDMETHODIMP HotPixel_GetSoftwareUserList(WORD* list, UINT count) override;
  STDMETHODIMP HotPixel_SetSoftwareUserList(WORD* list, UINT count) override;
  STDMETHODIMP HotPixel_SaveUserList(const char* fileName) override;
  STDMETHODIMP HotPixel_LoadUserList(const char* fileName) override;
  STDMETHODIMP HotPixel_SaveUserListUnicode(const wchar_t* fileName) override;
  STDMETHODIMP HotPixel_LoadUserListUnicode(const wchar_t* fileName) override;
  STDMETHODIMP HotPixel_CheckCameraFactoryList() override;
  STDMETHODIMP HotPixel_GetCameraFactoryListNumber(UINT* count) override;
  STDMETHODIMP HotPixel_GetCameraFactoryList(WORD* list, UINT count) override;
  STDMETHODIMP HotPixel_CheckCameraUserList() override;
  STDMETHODIMP HotPixel_GetCameraUserListNumber(UINT* count) override;
  STDMETHODIMP HotPixel_GetCameraUserList(WORD* list, UINT count) override;
  STDMETHODIMP HotPixel_SetCameraUserList(WORD* list, UINT count) override;
  STDMETHODIMP HotPixel_DeleteCameraUserList() override;
  STDMETHODIMP HotPixel_GetCameraUserListMaxNumber(UINT* count) override;
  STDMETHODIMP HotPixel_GetMergedCameraListNumber(UINT* count) override;
  STDMETHODIMP HotPixel_GetMergedCameraList(WORD* list, UINT count) override;

 protected:
  explicit CTarnHotPixelControls(ICaptureControlHost& host);
  ~CTarnHotPixelControls() = default;

 private:
  controls::CommandMethod Command(const char* name) const;
  // A list of count pixels read into, or (isSet) sent from, the caller's buffer.
  HRESULT List(const char* name, const controls::CommandRow& row, WORD* list, UINT count, bool isSet) const;
};
