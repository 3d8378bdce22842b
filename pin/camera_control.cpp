// IAMCameraControl on the pin: exposure and focus. Everything else is not a property of this
// camera.
#include <dshow.h>
#include <vfwmsgs.h>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/auto_controls.h"
#include "pin/exposure_units.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr const char kGetRange[] = "CTarnCaptureStream::GetRange";
constexpr const char kSet[] = "CTarnCaptureStream::Set";
constexpr const char kGet[] = "CTarnCaptureStream::Get";
// One code for the properties this pin does not have and for focus on a camera without any.
constexpr HRESULT kPropertyUnsupported = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

using Function = CAutoControls::Function;

bool HasFocus(const CTarn& camera) { return camera.IsAutoFocusSupported() || camera.IsManualFocusSupported(); }

// The exposure range as IAMCameraControl values; false when the camera cannot tell it.
bool ExposureRange(const CTarn& camera, long* minimum, long* maximum, DWORD traceNumber) {
  double min = 0.1, max = 0.1, increment = 0.1;
  const int status = camera.GetExposureRange(&min, &max, &increment);
  if (status != 0 || !exposure_units::IsExposure(min) || !exposure_units::IsExposure(max) || max < min) {
    // Also reached when the call succeeded but gave unusable numbers, so the trace can show code
    // 0.
    Trace(kTraceError, "{%d} IAMCameraControl / %s: ERROR: Querying exposure range failed with code %#010x!\n",
          traceNumber, kGetRange, status);
    return false;
  }
  *minimum = exposure_units::ToLog2Seconds(min);
  *maximum = exposure_units::ToLog2Seconds(max);
  return true;
}

// Auto focus reads as on only when the camera answered and said so.
bool AutoFocusOn(const CTarn& camera) {
  // Support is asked first, so GetAutoFocus is not called on a camera without auto focus.
  bool on = false;
  return camera.IsAutoFocusSupported() && camera.GetAutoFocus(&on) == 0 && on;
}

}  // namespace

STDMETHODIMP CTarnCaptureStream::GetRange(long property, long* minimum, long* maximum, long* steppingDelta,
                                          long* defaultValue, long* capsFlags) {
  Trace(kTraceEntryExit, "{%d} IAMCameraControl / %s --> (property==%d)\n", m_traceNumber, kGetRange, property);
  const CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (!minimum || !maximum || !steppingDelta || !defaultValue || !capsFlags) return E_POINTER;
  // The results are gathered in locals and copied out at the end, so a failure on the way leaves
  // the caller's variables untouched.
  long min = 0, max = 0, step = 0, def = 0, flags = 0;
  if (property == CameraControl_Exposure) {
    if (!ExposureRange(*camera, &min, &max, m_traceNumber)) return E_FAIL;
    const double defaultMs = camera->GetDefaultExposure();
    if (!exposure_units::IsExposure(defaultMs)) return E_FAIL;
    // IAMCameraControl counts exposure in powers of two of a second: 125 ms is 2 to the power of
    // -3 seconds and is reported as -3.
    def = exposure_units::ToLog2Seconds(defaultMs);
    // One step therefore doubles or halves the exposure time.
    step = 1;
    bool automatic = false;
    if (FAILED(CAutoControls::IsSupported(camera, Function::Exposure, &automatic))) return E_FAIL;
    flags = CameraControl_Flags_Manual | (automatic ? CameraControl_Flags_Auto : 0);
  } else if (property == CameraControl_Focus) {
    if (!HasFocus(*camera)) return kPropertyUnsupported;
    // A camera with auto focus alone reports the Auto flag and leaves the range at zero, as there
    // is no position to set.
    if (camera->IsAutoFocusSupported()) flags |= CameraControl_Flags_Auto;
    if (camera->IsManualFocusSupported()) {
      flags |= CameraControl_Flags_Manual;
      INT focusMin = 0, focusMax = 0, focusStep = 0;
      const int status = camera->GetManualFocusRange(&focusMin, &focusMax, &focusStep);
      if (status != 0) {
        Trace(kTraceError, "{%d} IAMCameraControl / %s: ERROR: Querying manual focus range failed with code %#010x!\n",
              m_traceNumber, kGetRange, status);
        return E_FAIL;
      }
      min = focusMin;
      max = focusMax;
      step = focusStep;
    }
  } else {
    *minimum = *maximum = *steppingDelta = *defaultValue = *capsFlags = 0;
    return kPropertyUnsupported;
  }
  *minimum = min;
  *maximum = max;
  *steppingDelta = step;
  *defaultValue = def;
  *capsFlags = flags;
  Trace(kTraceEntryExit,
        "{%d} IAMCameraControl / %s <-- (property==%d, min==%d, max==%d, stepping delta==%d, default==%d, caps "
        "flags==%d)\n",
        m_traceNumber, kGetRange, property, min, max, step, def, flags);
  return S_OK;
}

// Manual exposure switches the automatic off unless Auto is given too, which keeps it as it is.
// Values outside the range GetRange reports are refused.
HRESULT CTarnCaptureStream::_SetExposureControl(long value, long flags) {
  // Not tested for null here; Set has done that before it calls either of the two helpers.
  CTarn* camera = Camera();
  // Without the Manual flag the value is ignored. The Auto flag alone decides between on and off,
  // so flags of 0 switch the automatic off. A camera without an automatic answers
  // CO_E_NOT_SUPPORTED to both.
  if ((flags & CameraControl_Flags_Manual) == 0) {
    HRESULT hr =
        CAutoControls::Enable(camera, Function::Exposure, (flags & CameraControl_Flags_Auto) != 0, m_traceNumber);
    if (FAILED(hr))
      Trace(kTraceError, "{%d} IAMCameraControl / %s: ERROR: Setting auto exposure 'enabled' status to %d failed!\n",
            m_traceNumber, kSet, (flags & CameraControl_Flags_Auto) != 0);
    return hr;
  }
  long min = 0, max = 0;
  if (!ExposureRange(*camera, &min, &max, m_traceNumber)) return E_FAIL;
  // Checked before anything is changed, so a refused value leaves the automatic running as it was.
  if (value < min || value > max) return E_INVALIDARG;
  if ((flags & CameraControl_Flags_Auto) == 0) {
    HRESULT hr = CAutoControls::Enable(camera, Function::Exposure, false, m_traceNumber);
    // Having no automatic to switch off is no obstacle to a manual exposure. Any other failure
    // stops here, before the exposure is written, because a running automatic could replace the
    // value.
    if (FAILED(hr) && hr != CO_E_NOT_SUPPORTED) return hr;
  }
  double actual = 0.0;
  // The value is turned back from its power of two, so -3 asks for 125 ms. The exposure the camera
  // really took comes back in `actual` and is not passed on.
  if (camera->SetExposure(exposure_units::FromLog2Seconds(value), &actual) != 0) return E_UNEXPECTED;
  return S_OK;
}

HRESULT CTarnCaptureStream::_SetFocusControl(long value, long flags) {
  CTarn* camera = Camera();
  if (!HasFocus(*camera)) return kPropertyUnsupported;
  // Manual wins when both flags are given, and auto focus is then switched off. Exposure treats
  // the same pair differently and keeps its automatic.
  if ((flags & CameraControl_Flags_Manual) != 0) {
    if (!camera->IsManualFocusSupported()) return CO_E_NOT_SUPPORTED;
    // Auto focus has to be off before the position is set, or it could move the lens again. If it
    // cannot be switched off, the position is not written.
    if (AutoFocusOn(*camera)) {
      const int status = camera->SetAutoFocusEnabled(false);
      if (status != 0) {
        Trace(kTraceError, "{%d} IAMCameraControl / %s: ERROR: Disabling auto focus failed with code %#010x!\n",
              m_traceNumber, kSet, status);
        return E_FAIL;
      }
    }
    // The range is not compared here; the camera's status tells whether it took the position.
    const int status = camera->SetManualFocus(value);
    if (status != 0) {
      Trace(kTraceError, "{%d} IAMCameraControl / %s: ERROR: Setting manual focus to %d failed with code %#010x!\n",
            m_traceNumber, kSet, value, status);
      return E_FAIL;
    }
    return S_OK;
  }
  const bool on = (flags & CameraControl_Flags_Auto) != 0;
  // Switching off an auto focus that does not exist is already fulfilled and succeeds; only
  // switching it on is refused.
  if (!camera->IsAutoFocusSupported()) return on ? CO_E_NOT_SUPPORTED : S_OK;
  const int status = camera->SetAutoFocusEnabled(on);
  if (status != 0) {
    Trace(kTraceError, "{%d} IAMCameraControl / %s: ERROR: Setting auto focus to enabled=%d failed with code %#010x!\n",
          m_traceNumber, kSet, on, status);
    return E_FAIL;
  }
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::Set(long property, long value, long flags) {
  Trace(kTraceEntryExit, "{%d} IAMCameraControl / %s --> (property==%d, value==%d, flags==%d)\n", m_traceNumber, kSet,
        property, value, flags);
  // Both helpers use the camera object without a test of their own, so this one must stay ahead of
  // them.
  if (Camera() == nullptr) return E_UNEXPECTED;
  if (property == CameraControl_Exposure) return _SetExposureControl(value, flags);
  if (property == CameraControl_Focus) return _SetFocusControl(value, flags);
  return kPropertyUnsupported;
}

STDMETHODIMP CTarnCaptureStream::Get(long property, long* value, long* flags) {
  Trace(kTraceEntryExit, "{%d} IAMCameraControl / %s --> (property==%d)\n", m_traceNumber, kGet, property);
  const CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (value == nullptr || flags == nullptr) return E_POINTER;
  // Filled by the branches and copied out only at the end. The unsupported cases are the
  // exception: they set both outputs to 0 before they return.
  long result = 0, resultFlags = 0;
  if (property == CameraControl_Exposure) {
    const double ms = camera->GetExposure();
    if (!exposure_units::IsExposure(ms)) return E_FAIL;
    bool automatic = false;
    HRESULT hr = CAutoControls::IsEnabled(camera, Function::Exposure, &automatic);
    // A camera without an automatic still has an exposure to report, so CO_E_NOT_SUPPORTED is let
    // through and the flag becomes Manual.
    if (FAILED(hr) && hr != CO_E_NOT_SUPPORTED) return hr;
    result = exposure_units::ToLog2Seconds(ms);
    // Exactly one flag is reported, the one in force, unlike GetRange, which reports all the flags
    // that are possible.
    resultFlags = automatic && SUCCEEDED(hr) ? CameraControl_Flags_Auto : CameraControl_Flags_Manual;
  } else if (property == CameraControl_Focus) {
    // While auto focus is on, only the flag is reported and the value stays 0; the manual position
    // is not read.
    if (AutoFocusOn(*camera)) {
      resultFlags = CameraControl_Flags_Auto;
    } else if (!HasFocus(*camera)) {
      *value = *flags = 0;
      return kPropertyUnsupported;
    } else if (camera->IsManualFocusSupported()) {
      // Reached only with auto focus off or absent, so the position read is the one in force and
      // goes out with the Manual flag.
      INT focus = 0;
      const int status = camera->GetManualFocus(&focus);
      if (status != 0) {
        Trace(kTraceError, "{%d} IAMCameraControl / %s: ERROR: Querying manual focus failed with code %#010x!\n",
              m_traceNumber, kGet, status);
        return E_FAIL;
      }
      result = focus;
      resultFlags = CameraControl_Flags_Manual;
    }
    // Auto focus only, switched off: no value and no flag to report.
  } else {
    *value = *flags = 0;
    return kPropertyUnsupported;
  }
  *value = result;
  *flags = resultFlags;
  Trace(kTraceEntryExit, "{%d} IAMCameraControl / %s <-- (property==%d, value==%d, flags==%d)\n", m_traceNumber, kGet,
        property, result, resultFlags);
  return S_OK;
}
