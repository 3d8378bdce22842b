/*
 * Handles a media type from an outside caller in three steps: Validate, Straighten, WriteBack.
 * Validate must come first, since Straighten dereferences the format header without testing it.
 * Straighten works on a copy and leaves the caller's type alone; only WriteBack changes that, once
 * a type has been applied. The checks take their limits and the RGB8 mode from FormatRules, so no
 * state is kept here.
 */
#include "pin/format_request.h"

#include <dshow.h>
#include <vfwmsgs.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "camera/tarn.h"
#include "diag/guid_names.h"
#include "diag/trace.h"
#include "pin/color_formats.h"
#include "pin/video_info.h"
#include "pin/video_media_type.h"

namespace {

constexpr const char kSetFormat[] = "CTarnCaptureStream::SetFormat";
constexpr double kUnitsPerSecond = 10000000.0;

bool IsOfferedSubtype(const GUID& subtype) {
  // Compares with the same table the pin offers from, so a format added there is accepted here as
  // well.
  for (const ColorFormat& format : CColorFormats::Table())
    if (IsEqualGUID(*format.subtype, subtype)) return true;
  return false;
}

HRESULT Refuse(DWORD traceNumber, const char* reason, const AM_MEDIA_TYPE& type) {
  Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Invalid media type: %s (media subtype==%s)!\n", traceNumber,
        kSetFormat, reason, diag::GuidName(type.subtype).c_str());
  return VFW_E_INVALIDMEDIATYPE;
}

}  // namespace

HRESULT CFormatRequest::Validate(const CTarn& camera, const FormatRules& rules, const AM_MEDIA_TYPE& type,
                                 DWORD traceNumber) {
  if (!IsEqualGUID(type.majortype, MEDIATYPE_Video)) return Refuse(traceNumber, "major type is not video", type);
  if (!IsEqualGUID(type.formattype, FORMAT_VideoInfo))
    return Refuse(traceNumber, "format type is not FORMAT_VideoInfo", type);
  const VIDEOINFOHEADER* header = CVideoInfo::Header(type);
  if (header == nullptr) return Refuse(traceNumber, "no VIDEOINFOHEADER in the format block", type);
  if (!IsOfferedSubtype(type.subtype)) return Refuse(traceNumber, "the camera does not produce this subtype", type);
  // The palette or bit masks follow the header inside the block, so a block that holds the header
  // alone can still be too short for its subtype.
  if (type.cbFormat < CVideoInfo::ColourTableEnd(type.subtype))
    return Refuse(traceNumber, "the format block has no room for the subtype's palette or bit masks", type);
  const int colorMode = CColorFormats::_SubtypeToColorMode(type.subtype, rules.rgb8ColorMode);
  const WORD bits = CVideoMediaType::BitsOfColorMode(camera, colorMode);
  if (bits == 0) return Refuse(traceNumber, "the subtype's colour mode has no pixel depth", type);

  const BITMAPINFOHEADER& bmi = header->bmiHeader;
  if (bmi.biWidth <= 0 || bmi.biWidth > rules.maxWidth)
    return Refuse(traceNumber, "width outside 1 to the sensor's width", type);
  // The smallest LONG has no positive counterpart, so it must be ruled out before std::abs sees
  // it. Negative heights are allowed: -480 is checked as 480.
  if (bmi.biHeight == 0 || bmi.biHeight == std::numeric_limits<LONG>::min() || std::abs(bmi.biHeight) > rules.maxHeight)
    return Refuse(traceNumber, "height outside 1 to the sensor's height", type);
  // At 24 bits a width of 640 makes 1920 bytes and passes, while 638 makes 1914, which leaves 2
  // and is refused. The 64-bit product cannot overflow for large widths.
  if ((static_cast<LONGLONG>(bmi.biWidth) * bits / 8) % 4 != 0)
    return Refuse(traceNumber, "rows are not a whole multiple of 4 bytes", type);
  if (header->AvgTimePerFrame < 0) return Refuse(traceNumber, "negative frame time", type);
  return S_OK;
}

bool CFormatRequest::Straighten(const CTarn& camera, const FormatRules& rules, const AM_MEDIA_TYPE& type,
                                DWORD traceNumber, CMediaType* straightened) {
  if (FAILED(straightened->Set(type))) return false;
  // The copy gives up its reference to the caller's object, and the pointer is cleared so that the
  // reference is not released twice.
  if (straightened->pUnk != nullptr) {
    straightened->pUnk->Release();
    straightened->pUnk = nullptr;
  }
  const VIDEOINFOHEADER& header = *CVideoInfo::Header(type);
  const LONG height = CVideoInfo::OrientedHeight(header.bmiHeader.biHeight, rules.useAbsHeight, rules.useNegHeight);
  Trace(kTraceInfo, "%s: BITMAPHEADERINFO: image height %d\n", kSetFormat, height);
  const REFERENCE_TIME frameTime = header.AvgTimePerFrame;
  // A frame time of 400000 gives 25 frames a second; 0 becomes a rate of 0.0 instead of a division
  // by zero.
  const double rate = frameTime > 0 ? kUnitsPerSecond / static_cast<double>(frameTime) : 0.0;
  const VideoFormat format = {type.subtype, header.bmiHeader.biWidth, height,
                              CVideoMediaType::BitsOfSubtype(camera, type.subtype, rules.rgb8ColorMode), rate};
  if (!CVideoMediaType::Compose(*straightened, format, traceNumber)) return false;
  // The caller's frame time stands as given until the camera reports the rate it runs at.
  reinterpret_cast<VIDEOINFOHEADER*>(straightened->pbFormat)->AvgTimePerFrame = frameTime;
  return true;
}

void CFormatRequest::WriteBack(const AM_MEDIA_TYPE& applied, AM_MEDIA_TYPE* caller) {
  if (caller == nullptr || caller->pbFormat == nullptr || applied.pbFormat == nullptr) return;
  // Copies the shorter of the two lengths, so a small caller's block is not overrun. The caller's
  // cbFormat stays as it was, and so do its subtype and format type.
  std::memcpy(caller->pbFormat, applied.pbFormat, std::min(caller->cbFormat, applied.cbFormat));
  caller->lSampleSize = applied.lSampleSize;
  caller->bFixedSizeSamples = applied.bFixedSizeSamples;
  caller->bTemporalCompression = applied.bTemporalCompression;
}
