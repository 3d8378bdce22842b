// The capabilities IAMStreamConfig::GetStreamCaps reports beside each offered media type.
#pragma once

#include <windows.h>
#include <strmif.h>

class CTarn;

class CStreamCaps {
 public:
  // Fills every field of *caps for the list entry: a fixed size, or on cameras that take any AOI
  // the AOI range with a granularity that keeps rows whole 4-byte multiples. Frame intervals come
  // from the camera's present frame time range and are never below 1 (the entry's own frame time
  // stands in when the range cannot be read); bit rates are bits per second, saturated.
  static void Fill(const CTarn& camera, const AM_MEDIA_TYPE& entry, bool arbitraryAoi, VIDEO_STREAM_CONFIG_CAPS* caps);

  // Pixels a row's width must be a multiple of for its bytes to be a multiple of 4.
  static LONG RowAlignment(WORD bitsPerPixel);
};
