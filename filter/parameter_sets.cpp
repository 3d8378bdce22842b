// ITarnCaptureEx::LoadParameters and SaveParameters: camera parameter sets, stored in the camera
// or in files, and the slot's settings by their reserved name.
#include <cstring>

#include "diag/trace.h"
#include "filter/parameter_set_name.h"
#include "filter/tarn_capture.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr UINT kLoadCameraSet = 1;
constexpr UINT kLoadFile = 2;
constexpr UINT kSaveCameraSet = 3;
constexpr UINT kSaveFile = 4;

// Sequence AOIs: which of the three the camera has (80), switching them off (83), which are
// active (84), and one's 112-byte record (82 reads, 81 writes; its first field names it, the
// field at byte 36 marks it for the next sequence).
constexpr UINT kAoiSequenceSupported = 80;
constexpr UINT kAoiSequenceSetActive = 83;
constexpr UINT kAoiSequenceGetActive = 84;
constexpr UINT kAoiSequenceGetRecord = 82;
constexpr UINT kAoiSequenceSetRecord = 81;
constexpr INT kSequenceAois[] = {0x1, 0x2, 0x4};
constexpr size_t kSequenceRecordSize = 112;
constexpr size_t kSequenceRecordMarkOffset = 36;

const char* Shown(const char* name) { return name == nullptr ? "(null)" : name; }

// (x, y, width, height) of an area given by its edges.
RECT AreaOf(const RECT& edges) { return {edges.left, edges.top, edges.right - edges.left, edges.bottom - edges.top}; }

}  // namespace

HRESULT CTarnCapture::_EnterParameterSetMethod(const char* method, const char* name, CParameterSetName* parsed) const {
  Trace(kTraceEntryExit | kTraceInfo, "~%d~ ITarnCapture / %s ->> (filename==%s)\n", m_traceNumber, method,
        Shown(name));
  if (!_EnterSettingsMethod(method)) return E_UNEXPECTED;
  const HRESULT hr = parsed->Parse(name);
  if (FAILED(hr)) Trace(kTraceError, "{%d} ITarnCapture / %s: ERROR: Bad file name!\n", m_traceNumber, method);
  return hr;
}

HRESULT CTarnCapture::ControlLoadParameters(const char* name) {
  static const char kName[] = "CTarnCapture::LoadParameters";
  CParameterSetName parsed;
  HRESULT hr = _EnterParameterSetMethod(kName, name, &parsed);
  if (FAILED(hr)) return hr;
  if (parsed.target() == CParameterSetName::Target::SlotSettings) return ControlLoadSettings();
  {
    CAutoLock lock(m_pLock);
    hr = _RequireStopped(kName);
    if (FAILED(hr)) return hr;
    const UINT command = parsed.target() == CParameterSetName::Target::CameraSet ? kLoadCameraSet : kLoadFile;
    const int status = m_pCam->ParameterSet(command, const_cast<wchar_t*>(parsed.FileName()), 0);
    if (status != 0) {
      Trace(kTraceError, "{%d} ITarnCapture / %s: ERROR: Loading the parameter set failed with code %#010x! (%s)\n",
            m_traceNumber, kName, static_cast<unsigned>(status), m_pCam->GetLastErrorText());
      hr = E_FAIL;
    } else {
      _AlignGeometryToParameterSet();
    }
  }
  // Even a set that failed half-way may have changed the camera: the pin follows what it has.
  const HRESULT restored = m_pPin->RestoreFormatFromCamera();
  if (FAILED(restored)) Trace(kTraceError, "{%d} ITarnCapture / %s: ERROR: SetFormat failed!\n", m_traceNumber, kName);
  return FAILED(hr) ? hr : restored;
}

HRESULT CTarnCapture::ControlSaveParameters(const char* name) {
  static const char kName[] = "CTarnCapture::SaveParameters";
  CParameterSetName parsed;
  HRESULT hr = _EnterParameterSetMethod(kName, name, &parsed);
  if (FAILED(hr)) return hr;
  if (parsed.target() == CParameterSetName::Target::SlotSettings) return ControlSaveSettings();
  CAutoLock lock(m_pLock);
  // The stored set holds the camera's own orientation, without the driver's flip.
  if (m_flipVertical) _ToggleVerticalFlip();
  const UINT command = parsed.target() == CParameterSetName::Target::CameraSet ? kSaveCameraSet : kSaveFile;
  const int status = m_pCam->ParameterSet(command, const_cast<wchar_t*>(parsed.FileName()), 0);
  if (m_flipVertical) _ToggleVerticalFlip();
  if (status != 0) {
    Trace(kTraceError, "{%d} ITarnCapture / %s: ERROR: Saving the parameter set failed with code %#010x! (%s)\n",
          m_traceNumber, kName, static_cast<unsigned>(status), m_pCam->GetLastErrorText());
    return E_FAIL;
  }
  return S_OK;
}

// A set may carry the image position as absolute sensor coordinates, which this filter does not
// use, and it leaves the library's view of size and position to be set again.
void CTarnCapture::_AlignGeometryToParameterSet() {
  static const char kName[] = "CTarnCapture::LoadParameters";
  CTarn& camera = *m_pCam;
  if (camera.IsSensor523()) {
    RECT image = {};
    camera.GetAoiRect(CTarn::kAoiGetImage, &image);
    camera.SetImageFormatForSize(image.right - image.left, image.bottom - image.top, camera.GetFrameRate() > 15.0);
  } else {
    if (camera.GetImagePosAbsoluteX() == CTarn::kAoiAbsolutePosition ||
        camera.GetImagePosAbsoluteY() == CTarn::kAoiAbsolutePosition) {
      Trace(kTraceInfo,
            "~%d~ %s: The parameter set gives an absolute AOI position: the position becomes relative; the "
            "sequence, brightness and white balance AOIs are deactivated.\n",
            m_traceNumber, kName);
      int x = 0, y = 0;
      camera.GetImagePos(&x, &y);
      camera.SetImagePos(x & ~CTarn::kAoiAbsolutePosition, y & ~CTarn::kAoiAbsolutePosition);
      INT sequences = 0;
      if (camera.AOI(kAoiSequenceSupported, &sequences, sizeof(sequences)) == 0 && (sequences & 0x7) != 0) {
        INT none = 0;
        camera.AOI(kAoiSequenceSetActive, &none, sizeof(none));
      }
      RECT image = {};
      camera.GetAoiRect(CTarn::kAoiGetImage, &image);
      camera.SetAoiRect(CTarn::kAoiSetAutoBrightness, image);
      camera.SetAoiRect(CTarn::kAoiSetAutoWb, image);
    }
    // The measurement areas the set gave, in camera coordinates, so that format changes keep them.
    m_autoBrightnessArea = AreaOf(camera.GetAutoBrightnessAoi());
    m_autoWbArea = AreaOf(camera.GetAutoWbAoi());
    RECT image = {};
    camera.GetAoiRect(CTarn::kAoiGetImage, &image);
    camera.SetImageSize(image.right - image.left, image.bottom - image.top);
    INT sequences = 0;
    if (camera.AOI(kAoiSequenceSupported, &sequences, sizeof(sequences)) != 0 || !_AlignSequenceAois(sequences))
      camera.SetImagePos(image.left, image.top);
  }
  if (m_flipVertical) _ToggleVerticalFlip();
}

// Marks the active sequence AOIs the camera has for the next sequence; false when none is active.
bool CTarnCapture::_AlignSequenceAois(INT supported) {
  INT active = 0;
  m_pCam->AOI(kAoiSequenceGetActive, &active, sizeof(active));
  bool any = false;
  for (INT sequence : kSequenceAois) {
    if ((supported & active & sequence) == 0) continue;
    any = true;
    BYTE record[kSequenceRecordSize] = {};
    std::memcpy(record, &sequence, sizeof(sequence));
    if (m_pCam->AOI(kAoiSequenceGetRecord, record, sizeof(record)) != 0) continue;
    const INT marked = 1;
    std::memcpy(record + kSequenceRecordMarkOffset, &marked, sizeof(marked));
    m_pCam->AOI(kAoiSequenceSetRecord, record, sizeof(record));
  }
  return any;
}
