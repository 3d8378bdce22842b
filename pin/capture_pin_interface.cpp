// ITarnCapturePin: pixel clock, exposure in microseconds, used bandwidth and the camera colour
// mode behind the RGB8 subtype.
#include <vfwmsgs.h>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/capture_filter_port.h"
#include "pin/color_formats.h"
#include "pin/exposure_units.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr const char kInterface[] = "ITarnCapturePin";

// A camera read that answers a negative number failed.
HRESULT ReadNonNegative(const CTarn* camera, int (CTarn::*read)() const, long* value, const char* label,
                        DWORD traceNumber) {
  // The camera is checked before the caller's pointer, so with no camera the answer is
  // E_UNEXPECTED even when the pointer is null too.
  if (camera == nullptr) return E_UNEXPECTED;
  if (value == nullptr) return E_POINTER;
  const int result = (camera->*read)();
  // The caller's variable is written only after this test, so a failed read leaves it as it was.
  if (result < 0) return E_FAIL;
  *value = result;
  Trace(kTraceEntryExit, "{%d} %s / %s <<- (%s==%d)\n", traceNumber, kInterface, label, label, result);
  return S_OK;
}

}  // namespace

STDMETHODIMP CTarnCaptureStream::GetUsedBandwith(long* bandwidth) {
  return ReadNonNegative(Camera(), &CTarn::GetUsedBandwidth, bandwidth, "used bandwidth", m_traceNumber);
}

STDMETHODIMP CTarnCaptureStream::GetPixelClock(long* pixelClock) {
  return ReadNonNegative(Camera(), &CTarn::GetPixelClock, pixelClock, "pixel clock", m_traceNumber);
}

STDMETHODIMP CTarnCaptureStream::GetPixelClockRange(long* minimum, long* maximum, long* defaultValue) {
  const CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (minimum == nullptr || maximum == nullptr || defaultValue == nullptr) return E_POINTER;
  // The camera fills local ints and the caller's longs are written only once the whole read
  // succeeded, so a failure never leaves a range half updated.
  int min = 0, max = 0, def = 0;
  if (camera->GetPixelClockRange(&min, &max, &def) != 0) return E_FAIL;
  *minimum = min;
  *maximum = max;
  *defaultValue = def;
  Trace(kTraceEntryExit, "{%d} %s / GetPixelClockRange <<- (min==%d, max==%d, default==%d)\n", m_traceNumber,
        kInterface, min, max, def);
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::SetPixelClock(long pixelClock) {
  CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  // FrameTimeRangeChanged below must be called under the state lock, so the lock is taken before
  // the camera changes and spans both follow-up calls.
  CAutoLock lock(m_pFilter->pStateLock());
  const int status = camera->SetPixelClock(static_cast<int>(pixelClock));
  if (status != 0) {
    Trace(kTraceError, "{%d} %s / SetPixelClock: ERROR: Setting pixel clock to device failed with code %#010x!\n",
          m_traceNumber, kInterface, status);
    // A camera that has no settable clock gets a code of its own, so a caller can tell it from a
    // failed attempt.
    return status == kTnNotSupported ? CO_E_NOT_SUPPORTED : E_FAIL;
  }
  // Both follow-ups need the new clock in place: the filter reads the frame time range again, then
  // FrameRateChanged recomputes the frame period from the camera's present rate. Without the
  // second, _StampSample would go on spacing samples by the old period.
  m_port->FrameTimeRangeChanged();
  FrameRateChanged();
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::GetRGB8ColorMode(long* colorMode) {
  if (colorMode == nullptr) return E_POINTER;
  // The same lock guards the write in SetRGB8ColorMode.
  CAutoLock lock(m_pFilter->pStateLock());
  *colorMode = m_rgb8ColorMode;
  return S_OK;
}

// RGB8 stands for 8-bit grey or raw Bayer data; UYVY has a subtype of its own, so any other
// choice selects grey.
STDMETHODIMP CTarnCaptureStream::SetRGB8ColorMode(long colorMode) {
  const CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  CAutoLock lock(m_pFilter->pStateLock());
  const bool colour = camera->IsColorSensor();
  // The mode is stored even when the call then answers E_FAIL, as it does for a monochrome camera.
  // On a colour camera 11 stays 11 and 12 becomes 6, both with S_OK; on a monochrome camera 11
  // becomes 6 with E_FAIL.
  m_rgb8ColorMode = CColorFormats::Rgb8ColorModeFor(colour, static_cast<int>(colorMode));
  return colour ? S_OK : E_FAIL;
}

// Reads the range in milliseconds and answers in whole microseconds. A step of 0.0004 ms rounds to
// 0 and is reported as 1, while a step of exactly 0.0 stays 0.
STDMETHODIMP CTarnCaptureStream::GetExposureRange(long* minimum, long* maximum, long* increment) {
  const CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (minimum == nullptr || maximum == nullptr || increment == nullptr) return E_POINTER;
  double min = 0.0, max = 0.0, step = 0.0;
  // A negative, infinite or NaN value fails the call just as a refused read does, before anything
  // is written to the caller.
  if (camera->GetExposureRange(&min, &max, &step) != 0 || !exposure_units::IsExposure(min) ||
      !exposure_units::IsExposure(max) || !exposure_units::IsExposure(step))
    return E_FAIL;
  *minimum = exposure_units::ToMicroseconds(min);
  *maximum = exposure_units::ToMicroseconds(max);
  // A step finer than a microsecond is reported as one, never as 0.
  *increment = step > 0.0 && exposure_units::ToMicroseconds(step) == 0 ? 1 : exposure_units::ToMicroseconds(step);
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::GetExposureTime(long* microseconds) {
  const CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (microseconds == nullptr) return E_POINTER;
  const double ms = camera->GetExposure();
  // GetExposure has no status of its own, so a failed read shows only in the value. A good one is
  // rounded: 12.3456 ms gives 12346.
  if (!exposure_units::IsExposure(ms)) return E_FAIL;
  *microseconds = exposure_units::ToMicroseconds(ms);
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::SetExposureTime(long microseconds) {
  CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  // 0 passes this test and goes to the camera as 0.0 ms.
  if (microseconds < 0) return E_INVALIDARG;
  Trace(kTraceEntryExit, "{%d} %s / SetExposureTime ->> (exposure time==%d)\n", m_traceNumber, kInterface,
        microseconds);
  double actual = 0.0;
  // 2500 microseconds reach the camera as 2.5 ms. The exposure it settles on is not returned here;
  // GetExposureTime reads it back.
  if (camera->SetExposure(exposure_units::FromMicroseconds(microseconds), &actual) != 0) return E_UNEXPECTED;
  return S_OK;
}
