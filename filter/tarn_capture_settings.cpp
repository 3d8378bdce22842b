// The filter's side of its slot's stored settings: what the reader and the writer reach in the
// filter, loading and saving them, and the configuration a newly opened camera starts with.
#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr UINT kParameterSetLoadFromCamera = 1;
constexpr int kStartupFromCameraSet = 1;
constexpr int kStartupFromCameraSetToo = 2;
constexpr INT kSoftwareTriggerMode = 0x1008;

// The pin's format from the camera's present configuration; a failure is traced and returned.
HRESULT RestorePinFormat(CTarnCaptureStream* pin, int slot, const char* name) {
  const HRESULT hr = pin != nullptr ? pin->RestoreFormatFromCamera() : E_UNEXPECTED;
  if (FAILED(hr))
    Trace(kTraceError, "~%d~ %s: ERROR: Cannot restore the previous set format! (hr==%#010x)\n", slot, name,
          static_cast<unsigned>(hr));
  return hr;
}

}  // namespace

HRESULT CTarnCapture::SettingsAutoWhiteBalanceIsSupported(bool* supported) {
  return _AutoWhiteBalance_IsSupported(supported);
}

HRESULT CTarnCapture::SettingsAutoWhiteBalanceEnable(bool on, bool variant) {
  return _AutoWhiteBalance_Enable(on, variant);
}

HRESULT CTarnCapture::SettingsAutoWhiteBalanceGet(bool* on, bool* variant) {
  return _AutoWhiteBalance_Get(on, variant);
}

void CTarnCapture::SettingsSetAutoWbArea(const RECT& area) {
  CAutoLock lock(pStateLock());
  m_autoWbArea = area;
}

void CTarnCapture::SettingsSetAutoBrightnessArea(const RECT& area) {
  CAutoLock lock(pStateLock());
  m_autoBrightnessArea = area;
}

// The graph's threads read the offered list under the state lock.
void CTarnCapture::SettingsChooseMediaTypeList() {
  CAutoLock lock(pStateLock());
  const bool software = m_pCam->GetExternalTrigger() == kSoftwareTriggerMode &&
                        !m_mediaTypeLists.Of(CMediaTypeLists::Alternative::SoftwareTrigger).empty();
  _UseMediaTypeAlternative(software ? CMediaTypeLists::Alternative::SoftwareTrigger
                                    : CMediaTypeLists::Alternative::FreeRunning);
}

HRESULT CTarnCapture::_LoadSlotSettings() {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  _ApplySlotSettings();
  return RestorePinFormat(m_pPin, m_traceNumber, "CTarnCapture::_LoadSlotSettings");
}

void CTarnCapture::_ApplySlotSettings() {
  char deviceKey[kDeviceKeyBufferSize];
  SettingsDeviceKey(m_traceNumber, deviceKey);
  const SettingsLoadResult loaded = LoadSettingsFromRegistry(*this, deviceKey);
  // The flip option mirrors the camera in every lifetime of a filter; a stored orientation that
  // reached the camera included it already.
  if (m_flipVertical && !loaded.orientationApplied) _ToggleVerticalFlip();
  {
    CAutoLock lock(pStateLock());
    FrameTimeRangeChanged();
  }
}

HRESULT CTarnCapture::_SaveSlotSettings() {
  static const char kName[] = "CTarnCapture::_SaveSlotSettings";
  char deviceKey[kDeviceKeyBufferSize];
  SettingsDeviceKey(m_traceNumber, deviceKey);
  const SettingsSaveResult saved = SaveSettingsToRegistry(*this, deviceKey);
  if (!saved.saved) return E_FAIL;
  if (saved.failedWrites == 0) return S_OK;
  Trace(kTraceError, "~%d~ %s: ERROR: %d settings could not be written!\n", m_traceNumber, kName, saved.failedWrites);
  return E_FAIL;
}

// The format is restored once on either path. The camera's own set carries no flip: the flip
// option is applied on top, as after loading the slot's settings without an orientation.
void CTarnCapture::_ApplyStartupConfiguration(int parameterSetSetting) {
  static const char kName[] = "CTarnCapture::OpenCamera";
  if (parameterSetSetting != kStartupFromCameraSet && parameterSetSetting != kStartupFromCameraSetToo) {
    _LoadSlotSettings();
    return;
  }
  const int status = m_pCam->ParameterSet(kParameterSetLoadFromCamera, nullptr, 0);
  if (status != 0)
    Trace(kTraceError, "~%d~ %s: ERROR: Loading the camera's parameter set failed with status %d!\n", m_traceNumber,
          kName, status);
  if (m_flipVertical) _ToggleVerticalFlip();
  RestorePinFormat(m_pPin, m_traceNumber, kName);
}

void CTarnCapture::_SaveSettings() {
  const HRESULT hr = _SaveSlotSettings();
  if (FAILED(hr))
    Trace(kTraceError, "~%d~ %s: ERROR: Saving the slot's settings failed! (hr==%#010x)\n", m_traceNumber,
          "CTarnCapture::CloseCamera", static_cast<unsigned>(hr));
}
