// Applying a straightened media type to the camera: colour mode, image size, frame rate and the
// measurement areas of the automatics.
#pragma once

#include <windows.h>

#include "dshow/media_type.h"
#include "pin/capture_filter_port.h"

class CTarn;

class CDeviceConfiguration {
 public:
  // Configures the camera for the type and writes the rate the camera runs at back into it (its
  // frame time and bit rate). Stops at the first refusal with VFW_E_INVALIDMEDIATYPE, leaving
  // what it changed before: the caller restores the camera. A measurement area the camera
  // refuses is traced and does not fail the format.
  static HRESULT _ConfigureDevice(CTarn& camera, const ICaptureFilterPort::FormatOptions& options, int rgb8ColorMode,
                                  CMediaType* type, DWORD traceNumber);

  // The frame time in 100 ns units of a camera time in seconds, rounded as every frame time the
  // pin reports is, so that a format's frame time lies inside the range its capabilities give.
  static REFERENCE_TIME FrameTimeOfSeconds(double seconds);
};
