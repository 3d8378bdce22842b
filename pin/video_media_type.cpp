/*
 * Puts together the video media type the pin offers and turns colour modes and subtypes into bits
 * per pixel. Compose has the format block filled first and then reads the bitmap header back out
 * of it for the sample size, so that step must come last. The two bit lookups share one path: a
 * subtype is mapped to a colour mode, then the camera gives its bytes per pixel.
 */
#include "pin/video_media_type.h"

#include <dshow.h>

#include "camera/tarn.h"
#include "dshow/media_type.h"
#include "pin/color_formats.h"
#include "pin/video_info.h"

bool CVideoMediaType::Compose(AM_MEDIA_TYPE& type, const VideoFormat& format, DWORD traceNumber) {
  if (!CVideoInfo::_FillVideoInfo(type.pbFormat, type.cbFormat, format.subtype, format.width, format.height,
                                  format.bitsPerPixel, format.framesPerSecond, traceNumber))
    return false;
  type.majortype = MEDIATYPE_Video;
  type.subtype = format.subtype;
  type.bFixedSizeSamples = TRUE;
  type.bTemporalCompression = FALSE;
  type.formattype = FORMAT_VideoInfo;
  type.pUnk = nullptr;
  type.lSampleSize = GetBitmapSize(&CVideoInfo::Header(type)->bmiHeader);
  return true;
}

bool CVideoMediaType::SampleSizeMatchesImage(const AM_MEDIA_TYPE& type) {
  const VIDEOINFOHEADER* header = CVideoInfo::Header(type);
  // A 5-pixel row at 24 bits is 15 bytes but 16 when padded, so such an image fails this test.
  return header != nullptr && type.lSampleSize == header->bmiHeader.biSizeImage;
}

WORD CVideoMediaType::BitsOfColorMode(const CTarn& camera, int colorMode) {
  // The current-mode code would ask the camera; no colour mode of a media type means it.
  if (colorMode < 0 || colorMode == 0xFFFF) return 0;
  return static_cast<WORD>(8 * camera.GetBytesPerPixel(colorMode));
}

WORD CVideoMediaType::BitsOfSubtype(const CTarn& camera, const GUID& subtype, int rgb8ColorMode) {
  return BitsOfColorMode(camera, CColorFormats::_SubtypeToColorMode(subtype, rgb8ColorMode));
}
