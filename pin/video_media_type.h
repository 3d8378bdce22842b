// One video media type as the pin offers it: a VIDEOINFO block and the fields around it.
#pragma once

#include <windows.h>
#include <strmif.h>

class CTarn;

// The values a media type describes. A positive height is a bottom-up bitmap.
struct VideoFormat {
  GUID subtype;
  LONG width;
  LONG height;
  WORD bitsPerPixel;
  double framesPerSecond;
};

class CVideoMediaType {
 public:
  // Fills the type's format block (pbFormat, cbFormat) with _FillVideoInfo and sets video major
  // type, the subtype, FORMAT_VideoInfo, fixed-size samples without temporal compression and the
  // sample size of the bitmap with its rows padded to 4 bytes. False when the block cannot be
  // filled; the type's other fields are then left as they were.
  static bool Compose(AM_MEDIA_TYPE& type, const VideoFormat& format, DWORD traceNumber);
  // The padded sample size equals the unpadded image size: the rows are whole multiples of 4
  // bytes, so the camera's rows and the bitmap's rows agree.
  static bool SampleSizeMatchesImage(const AM_MEDIA_TYPE& type);
  // 8 × the camera object's bytes per pixel of a colour mode (0 for a mode it does not know).
  static WORD BitsOfColorMode(const CTarn& camera, int colorMode);
  // The same for the colour mode behind a subtype.
  static WORD BitsOfSubtype(const CTarn& camera, const GUID& subtype, int rgb8ColorMode);
};
