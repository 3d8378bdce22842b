// A media type handed to IAMStreamConfig::SetFormat from outside: checked before the camera is
// touched, then straightened into the type the pin applies.
#pragma once

#include <windows.h>
#include <strmif.h>

#include "dshow/media_type.h"

class CTarn;

// What a requested type is checked against and straightened with.
struct FormatRules {
  LONG maxWidth;   // the sensor's
  LONG maxHeight;  // the sensor's
  int rgb8ColorMode;
  bool useAbsHeight;
  bool useNegHeight;
};

class CFormatRequest {
 public:
  // S_OK for a video type of a subtype the pin produces, whose VIDEOINFO block is present and
  // large enough for that subtype (its palette or bit masks), of a size from 1 pixel to the
  // sensor's with rows of whole 4-byte multiples, and with a frame time not negative (0 asks
  // for the highest rate). VFW_E_INVALIDMEDIATYPE, with the reason traced, for anything else.
  // Reads only what the camera object knows of its colour modes; makes no camera call that sets.
  static HRESULT Validate(const CTarn& camera, const FormatRules& rules, const AM_MEDIA_TYPE& type, DWORD traceNumber);

  // A copy of a validated type, normalised before it is applied: the height oriented by the
  // options, the whole VIDEOINFO block refilled for the subtype, size and the caller's frame
  // time, the sample size that of the bitmap with padded rows. False when out of memory.
  static bool Straighten(const CTarn& camera, const FormatRules& rules, const AM_MEDIA_TYPE& type, DWORD traceNumber,
                         CMediaType* straightened);

  // Writes an applied type back into the caller's: its block (within the caller's cbFormat) and
  // the sample fields. Callers that connect with the same type afterwards rely on it.
  static void WriteBack(const AM_MEDIA_TYPE& applied, AM_MEDIA_TYPE* caller);
};
