/*
 * Builds task-allocated video media types, either from the camera's present configuration or from
 * values the caller passes. Both entry points run the same stages: the preconditions, which also
 * clear the out pointer, then allocation of a type with a zeroed format block, then Compose, which
 * fills that type and gives up ownership to the caller. They differ in where the VideoFormat comes
 * from, and only the first can change the caller's RGB8 colour mode.
 */
#include "pin/used_format.h"

#include <objbase.h>
#include <vfwmsgs.h>

#include <utility>

#include "camera/tarn.h"
#include "diag/media_type_dump.h"
#include "diag/trace.h"
#include "diag/guid_names.h"
#include "dshow/media_type.h"
#include "pin/color_formats.h"
#include "pin/video_info.h"
#include "pin/video_media_type.h"

namespace {

constexpr const char kGetUsedFormat[] = "CTarnCaptureStream::_GetUsedFormat";
constexpr const char kCreateMediaType[] = "CTarnCaptureStream::CreateMediaType";

// What tells the two operations apart in their failure messages.
struct Operation {
  const char* name;
  // Both messages are format strings for the same two arguments, the trace number and then the
  // name, so a new text must keep that order.
  const char* nullOutMessage;
  const char* notOpenMessage;
  HRESULT notOpenResult;
};

const Operation kUsedFormat = {kGetUsedFormat, "{%d} %s: ERROR: Bad input: pmt==NULL!\n",
                               "{%d} IAMStreamConfig / %s: ERROR: Device not opened!\n", VFW_E_NOT_CONNECTED};
const Operation kCreate = {kCreateMediaType, "{%d} %s: ERROR: Bad input: ppmt==NULL!\n",
                           "{%d} %s: ERROR: not connected!\n", VFW_E_NOT_CONNECTED};

HRESULT CheckPreconditions(const Operation& op, const CTarn* camera, DWORD traceNumber, AM_MEDIA_TYPE** type) {
  // Cleared before the checks, so that a failure leaves the caller with null and not a stale
  // pointer.
  if (type != nullptr) *type = nullptr;
  if (camera == nullptr) {
    Trace(kTraceError, "{%d} %s: ERROR: Bad state: No device object!\n", traceNumber, op.name);
    return E_UNEXPECTED;
  }
  if (type == nullptr) {
    Trace(kTraceError, op.nullOutMessage, traceNumber, op.name);
    return E_POINTER;
  }
  if (!camera->IsOpen()) {
    Trace(kTraceError, op.notOpenMessage, traceNumber, op.name);
    return op.notOpenResult;
  }
  return S_OK;
}

// The media type and its zeroed format block, both from the task allocator; null when out of
// memory.
MediaTypePtr AllocateVideoType(const char* name, DWORD traceNumber) {
  MediaTypePtr allocated(static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE))));
  if (allocated == nullptr) {
    Trace(kTraceError, "{%d} %s: ERROR: no memory for media type!\n", traceNumber, name);
    return nullptr;
  }
  // Zeroed at once because the early return below destroys the type, and pbFormat must be null by
  // then.
  ZeroMemory(allocated.get(), sizeof(AM_MEDIA_TYPE));
  allocated->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(CVideoInfo::kFormatSize));
  if (allocated->pbFormat == nullptr) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: no memory for video info!\n", traceNumber, name);
    return nullptr;
  }
  ZeroMemory(allocated->pbFormat, CVideoInfo::kFormatSize);
  allocated->cbFormat = CVideoInfo::kFormatSize;
  return allocated;
}

// Fills the allocated type with the format and hands it to the caller; *type stays null when it
// cannot carry the format.
HRESULT Compose(const char* name, DWORD traceNumber, const VideoFormat& format, MediaTypePtr built,
                AM_MEDIA_TYPE** type) {
  // The type is held by value, so either failure return destroys it; only release() gives it up.
  if (!CVideoMediaType::Compose(*built, format, traceNumber)) return E_FAIL;
  // biSizeImage counts rows without padding. An 8-bit image 750 pixels wide has 750-byte rows, not
  // a multiple of 4, and is refused here.
  if (!CVideoMediaType::SampleSizeMatchesImage(*built)) {
    Trace(kTraceError, "{%d} %s: ERROR: Sample size mismatch! (mt.samplesize==%d != bmih.sizeimage==%d)\n", traceNumber,
          name, built->lSampleSize, CVideoInfo::Header(*built)->bmiHeader.biSizeImage);
    return E_FAIL;
  }
  *type = built.release();
  return S_OK;
}

}  // namespace

HRESULT CUsedFormat::_GetUsedFormat(CTarn* camera, DWORD traceNumber, int* rgb8ColorMode, AM_MEDIA_TYPE** type) {
  HRESULT hr = CheckPreconditions(kUsedFormat, camera, traceNumber, type);
  if (FAILED(hr)) return hr;
  if (rgb8ColorMode == nullptr) {
    Trace(kTraceError, "{%d} %s: ERROR: Bad input: RGB8 colour mode==NULL!\n", traceNumber, kGetUsedFormat);
    return E_POINTER;
  }
  MediaTypePtr built = AllocateVideoType(kGetUsedFormat, traceNumber);
  if (built == nullptr) return E_OUTOFMEMORY;
  const int colorMode = camera->GetColorMode();
  // Must come before BitsOfSubtype, which takes the mode. Without a colour sensor the caller's
  // value is used as it came; with one, the new value stays even if a later step fails.
  if (camera->IsColorSensor()) *rgb8ColorMode = CColorFormats::Rgb8ColorModeFor(true, colorMode);
  VideoFormat format;
  format.subtype = CColorFormats::_ColorModeToSubtype(colorMode);
  format.bitsPerPixel = CVideoMediaType::BitsOfSubtype(*camera, format.subtype, *rgb8ColorMode);
  format.width = camera->GetImageWidth();
  format.height = camera->GetImageHeight();
  format.framesPerSecond = camera->GetFrameRate();
  // Stricter than CVideoInfo, which accepts a negative height as a top-down image: here the size
  // is a camera reading, so a value that is not positive counts as a failed query.
  if (format.width <= 0 || format.height <= 0) {
    Trace(kTraceError, "{%d} %s: ERROR: Querying the image size failed! (w==%d, h==%d)\n", traceNumber, kGetUsedFormat,
          format.width, format.height);
    return E_FAIL;
  }
  hr = Compose(kGetUsedFormat, traceNumber, format, std::move(built), type);
  if (FAILED(hr)) return hr;

  DumpMediaType("GET USED FORMAT", *type, 0);
  Trace(kTraceEntryExit, "{%d} %s <-- (subtype==%s)\n", traceNumber, kGetUsedFormat,
        diag::GuidName(format.subtype).c_str());
  return S_OK;
}

// Takes the RGB8 mode by value and so cannot change the pin's. The size goes to Compose unchecked,
// negative heights included.
HRESULT CUsedFormat::CreateMediaType(CTarn* camera, DWORD traceNumber, int rgb8ColorMode, const GUID& subtype,
                                     LONG width, LONG height, double framesPerSecond, AM_MEDIA_TYPE** type) {
  HRESULT hr = CheckPreconditions(kCreate, camera, traceNumber, type);
  if (FAILED(hr)) return hr;
  MediaTypePtr built = AllocateVideoType(kCreateMediaType, traceNumber);
  if (built == nullptr) return E_OUTOFMEMORY;
  const VideoFormat format = {subtype, width, height, CVideoMediaType::BitsOfSubtype(*camera, subtype, rgb8ColorMode),
                              framesPerSecond};
  return Compose(kCreateMediaType, traceNumber, format, std::move(built), type);
}
