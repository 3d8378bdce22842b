// ITarnCaptureEx::LoadSettings, SaveSettings and ResetDefaults: the slot's saved settings and the
// camera's defaults, each with the pin's format brought in line.
#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/tarn_capture_stream.h"

// Traces the entry and checks that both camera and pin exist. The callers below use m_pCam and
// m_pPin without further checks and answer false with E_UNEXPECTED.
bool CTarnCapture::_EnterSettingsMethod(const char* name) const {
  Trace(kTraceEntryExit | kTraceInfo, "~%d~ ITarnCapture / %s ->>\n", m_traceNumber, name);
  if (m_pCam != nullptr && m_pPin != nullptr) return true;
  Trace(kTraceError, "{%d} ITarnCapture / %s: ERROR: Bad state: No device object!\n", m_traceNumber, name);
  return false;
}

// Callers hold m_pLock across this check and the changes that follow it, so both happen under one
// lock.
HRESULT CTarnCapture::_RequireStopped(const char* name) const {
  if (m_State == State_Stopped) return S_OK;
  Trace(kTraceError, "{%d} ITarnCapture / %s: ERROR: Bad state: not stopped!\n", m_traceNumber, name);
  return VFW_E_NOT_STOPPED;
}

HRESULT CTarnCapture::ControlLoadSettings() {
  static const char kName[] = "CTarnCapture::LoadSettings";
  if (!_EnterSettingsMethod(kName)) return E_UNEXPECTED;
  {
    CAutoLock lock(m_pLock);
    const HRESULT hr = _RequireStopped(kName);
    if (FAILED(hr)) return hr;
    _ApplySlotSettings();
  }
  // Outside the state lock: a connected pin asks the graph to reconnect.
  const HRESULT hr = m_pPin->RestoreFormatFromCamera();
  // A failure here undoes nothing: the slot's settings have already been applied, and the caller
  // gets the pin's own error code.
  if (FAILED(hr)) Trace(kTraceError, "~%d~ %s: ERROR: Cannot restore the previous set format!\n", m_traceNumber, kName);
  return hr;
}

HRESULT CTarnCapture::ControlSaveSettings() {
  static const char kName[] = "CTarnCapture::SaveSettings";
  if (!_EnterSettingsMethod(kName)) return E_UNEXPECTED;
  // Saving does not call _RequireStopped, so unlike loading and resetting it is also accepted
  // while the filter is paused or running.
  CAutoLock lock(m_pLock);
  return _SaveSlotSettings();
}

HRESULT CTarnCapture::ControlResetDefaults() {
  static const char kName[] = "CTarnCapture::ResetDefaults";
  if (!_EnterSettingsMethod(kName)) return E_UNEXPECTED;
  {
    CAutoLock lock(m_pLock);
    const HRESULT hr = _RequireStopped(kName);
    if (FAILED(hr)) return hr;
    const int status = m_pCam->ResetToDefault();
    // A failed reset returns before the areas, the flip and the media types are touched.
    if (status != 0) {
      Trace(kTraceError,
            "{%d} ITarnCapture / %s: ERROR: Resetting device to default configuartion failed with code %#010x!\n",
            m_traceNumber, kName, static_cast<unsigned>(status));
      return E_UNEXPECTED;
    }
    // The camera's own measurement areas from now on, and the driver's flip on the defaults.
    m_autoWbArea = {};
    m_autoBrightnessArea = {};
    // This has to follow ResetToDefault, because the flip is toggled relative to the state the
    // reset leaves.
    if (m_flipVertical) _ToggleVerticalFlip();
    // The media type list and the frame time range are brought up to date before the pin restores
    // its format below.
    SettingsChooseMediaTypeList();
    FrameTimeRangeChanged();
  }
  // The block above has released the state lock, which the possible reconnection needs, as in
  // ControlLoadSettings. If this fails the camera stays on its defaults, and the caller sees
  // E_UNEXPECTED instead of the pin's code.
  const HRESULT hr = m_pPin->RestoreFormatFromCamera();
  if (FAILED(hr)) {
    Trace(kTraceError, "{%d} ITarnCapture / %s: ERROR: Setting media type on default configuartion failed!\n",
          m_traceNumber, kName);
    return E_UNEXPECTED;
  }
  return S_OK;
}
