// What configuring the camera for a format changes, read before it does so, so that a refused
// format leaves the camera as it was.
#pragma once

#include <windows.h>

class CTarn;

struct CameraSnapshot {
  int colorMode;
  int x, y, width, height;  // the image AOI
  double framesPerSecond;
  double exposureMs;
  RECT autoWbAoi;  // as the camera reports them: exclusive right and bottom
  RECT autoBrightnessAoi;
  bool valid;  // every value above could be read

  static CameraSnapshot Take(const CTarn& camera);
  // Sets back what differs from the camera's present state. False when a value cannot be set.
  bool Restore(CTarn& camera, DWORD traceNumber) const;
};
