// Media types handed to the filter: the camera's current configuration, or explicit values.
// Both are allocated with the task allocator; the caller frees them with DeleteMediaType.
#pragma once

#include <windows.h>
#include <strmif.h>

class CTarn;

class CUsedFormat {
 public:
  // The type of the camera's current colour mode, image size and frame rate. On a colour camera
  // the current colour mode also decides the pin's RGB8 colour mode. Fails with E_UNEXPECTED
  // without a camera object, E_POINTER for a null out pointer, VFW_E_NOT_CONNECTED when the
  // camera is not open, E_OUTOFMEMORY, and E_FAIL when the size cannot be read or described or
  // its rows are not whole multiples of 4 bytes. *type is null after any failure.
  static HRESULT _GetUsedFormat(CTarn* camera, DWORD traceNumber, int* rgb8ColorMode, AM_MEDIA_TYPE** type);

  // A type of the subtype, size and rate given, the bit depth taken from the subtype's colour
  // mode. The same failures, the camera being needed only to be open.
  static HRESULT CreateMediaType(CTarn* camera, DWORD traceNumber, int rgb8ColorMode, const GUID& subtype, LONG width,
                                 LONG height, double framesPerSecond, AM_MEDIA_TYPE** type);
};
