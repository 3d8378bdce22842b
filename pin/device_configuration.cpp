/*
 * Applies a media type to the camera in a fixed order: colour mode, image size, frame rate, then
 * measurement areas. The frame time range is read only after mode and size are in place, and the
 * requested rate is clamped to it. The rate the camera reports back is written into the type, so
 * the block matches what is really running. Each of the first steps can refuse the format, while
 * the areas only leave a trace.
 */
#include "pin/device_configuration.h"

#include <dshow.h>
#include <vfwmsgs.h>

#include <cmath>
#include <cstdlib>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/auto_controls.h"
#include "pin/color_formats.h"
#include "pin/image_format_sizes.h"
#include "pin/video_info.h"

namespace {

constexpr const char kConfigure[] = "CTarnCaptureStream::_ConfigureDevice";
constexpr double kUnitsPerSecond = 10000000.0;

VIDEOINFOHEADER* HeaderOf(CMediaType* type) { return reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat); }

// The camera's status goes to the trace only; the caller gets the same code whichever step
// refused.
HRESULT Refused(DWORD traceNumber, const char* message, int status) {
  Trace(kTraceError, message, traceNumber, kConfigure, status);
  return VFW_E_INVALIDMEDIATYPE;
}

// The size as an AOI on cameras that take any AOI (left where it is when only its position
// differs), else by the image format of that size, else as an image size.
int ApplyImageSize(CTarn& camera, bool arbitraryAoi, LONG width, LONG height) {
  // Matching sizes cause no camera call at all, which is what keeps an AOI at its position; the
  // AOI call below would move it to (0, 0).
  if (camera.GetImageWidth() == width && camera.GetImageHeight() == height) return 0;
  if (arbitraryAoi) return camera.SetImageAOI(0, 0, width, height);
  if (SelectImageFormatOfSize(camera, width, height) == 0) return 0;
  return camera.SetImageSize(width, height);
}

// The RECT's right and bottom hold width and height here, not edges, so (10, 20, 100, 50) is an
// area of 100 by 50 and a zero size means none was configured.
bool HasArea(const RECT& area) { return area.right > 0 && area.bottom > 0; }

// Areas are (x, y, width, height); the camera object clips them to the image.
void ApplyArea(CTarn& camera, const RECT& area, int (CTarn::*set)(int, int, int, int), const char* message,
               DWORD traceNumber) {
  const int status = (camera.*set)(area.left, area.top, area.right, area.bottom);
  if (status != 0) Trace(kTraceError, message, traceNumber, kConfigure, status);
}

void ApplyMeasurementAreas(CTarn& camera, const ICaptureFilterPort::FormatOptions& options, DWORD traceNumber) {
  if (camera.IsAutoWhiteBalanceSupported() != 0 && HasArea(options.autoWbArea))
    ApplyArea(camera, options.autoWbArea, &CTarn::SetAutoWbAoi,
              "{%d} %s: WARNING: Setting auto wb aoi to device failed with status %#010x!\n", traceNumber);
  bool gain = false, exposure = false;
  // A failed query counts as unsupported, whatever it left in the flag.
  if (FAILED(CAutoControls::IsSupported(&camera, CAutoControls::Function::Gain, &gain))) gain = false;
  if (FAILED(CAutoControls::IsSupported(&camera, CAutoControls::Function::Exposure, &exposure))) exposure = false;
  // Gain and exposure automatics share one area, so support for either is enough to set it.
  if ((gain || exposure) && HasArea(options.autoBrightnessArea))
    ApplyArea(camera, options.autoBrightnessArea, &CTarn::SetAutoBrightnessAoi,
              "{%d} %s: WARNING: Setting auto bright aoi to device failed with status %#010x!\n", traceNumber);
}

// The rate within the camera's frame time range: 0 or a frame time below the shortest asks for
// the highest rate, one above the longest for the lowest.
double ChooseRate(REFERENCE_TIME frameTime, double minSeconds, double maxSeconds, DWORD traceNumber) {
  // The limits are rounded the same way as reported frame times, so a request equal to a limit
  // counts as inside the range.
  const REFERENCE_TIME shortest = CDeviceConfiguration::FrameTimeOfSeconds(minSeconds);
  const REFERENCE_TIME longest = CDeviceConfiguration::FrameTimeOfSeconds(maxSeconds);
  // With a range of 0.02 to 0.5 s the limits are 200000 and 5000000. A request of 0 or 100000
  // gives 50 frames a second, 400000 gives 25 and 6000000 gives 2. Catching 0 here also keeps it
  // from the division below.
  if (frameTime < shortest) {
    Trace(kTraceInfo, "{%d} %s: Frame time range underflow! (pvi->AvgTimePerFrame==%lld, MinFrameTime==%lld)\n",
          traceNumber, kConfigure, frameTime, shortest);
    return 1.0 / minSeconds;
  }
  if (frameTime > longest) {
    Trace(kTraceInfo, "{%d} %s: Frame time range overflow! (pvi->AvgTimePerFrame==%lld, MaxFrameTime==%lld)\n",
          traceNumber, kConfigure, frameTime, longest);
    return 1.0 / maxSeconds;
  }
  return kUnitsPerSecond / static_cast<double>(frameTime);
}

}  // namespace

REFERENCE_TIME CDeviceConfiguration::FrameTimeOfSeconds(double seconds) {
  // Rounds to the nearest unit: 1/60 s is 166666.67 units and becomes 166667, where truncation
  // would give 166666.
  return static_cast<REFERENCE_TIME>(std::llround(seconds * kUnitsPerSecond));
}

HRESULT CDeviceConfiguration::_ConfigureDevice(CTarn& camera, const ICaptureFilterPort::FormatOptions& options,
                                               int rgb8ColorMode, CMediaType* type, DWORD traceNumber) {
  VIDEOINFOHEADER* header = HeaderOf(type);
  if (header == nullptr) return VFW_E_INVALIDMEDIATYPE;
  const LONG width = header->bmiHeader.biWidth;
  // The sign of biHeight tells only the row order; the camera takes a plain size.
  const LONG height = std::abs(header->bmiHeader.biHeight);

  const int colorMode = CColorFormats::_SubtypeToColorMode(type->subtype, rgb8ColorMode);
  int status = camera.SetColorMode(colorMode);
  if (status != 0)
    return Refused(traceNumber, "{%d} %s: ERROR: Setting new color mode to device failed with status %d!\n", status);
  status = ApplyImageSize(camera, options.arbitraryAoi, width, height);
  if (status != 0)
    return Refused(traceNumber, "{%d} %s: ERROR: Setting new image size to device failed with status %d!\n", status);

  double minSeconds = 0.0, maxSeconds = 0.0, increment = 0.0;
  status = camera.GetFrameTimeRange(&minSeconds, &maxSeconds, &increment);
  // Both limits are used as divisors in ChooseRate, so zero, reversed or non-finite values are
  // refused. Written as a negated test, it catches NaN too; -1 then takes the common refusal path.
  if (status == 0 && !(minSeconds > 0.0 && maxSeconds >= minSeconds && std::isfinite(maxSeconds))) status = -1;
  if (status != 0)
    return Refused(traceNumber, "{%d} %s: ERROR: Acquiring frame time range from device failed with status %d!\n",
                   status);
  // Starting at -1 makes a call that reports success but writes no rate fail the test below,
  // before 1.0 / actual is computed.
  double actual = -1.0;
  status = camera.SetFrameRate(ChooseRate(header->AvgTimePerFrame, minSeconds, maxSeconds, traceNumber), &actual);
  if (status != 0 || !(actual > 0.0) || !std::isfinite(actual))
    return Refused(traceNumber, "{%d} %s: ERROR: Setting frame rate to device failed with status %d!\n", status);

  // The block describes the rate the camera runs at.
  CVideoInfo::SetRate(header, FrameTimeOfSeconds(1.0 / actual), actual);
  ApplyMeasurementAreas(camera, options, traceNumber);
  return S_OK;
}
