/*
 * Records the camera settings that a format change touches and writes them back if the change is
 * refused. Take reads them all and judges whether they can be relied on; Restore refuses to work
 * from an invalid snapshot, otherwise sets color mode, image AOI, frame rate, exposure and the two
 * auto areas in that order. A failed step does not stop the later ones, so as much as possible is
 * put back, and the result tells whether all of it succeeded.
 */
#include "pin/camera_snapshot.h"

#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/image_format_sizes.h"

namespace {

constexpr const char kRestore[] = "CTarnCaptureStream::SetFormat";

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool IsEmpty(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// The image AOI back at its position and size: as an AOI, or, on cameras that change their size
// only through image formats, by the format of that size and then the position.
bool RestoreImageAoi(CTarn& camera, const CameraSnapshot& before) {
  int x = -1, y = -1;
  camera.GetImagePos(&x, &y);
  if (x == before.x && y == before.y && camera.GetImageWidth() == before.width &&
      camera.GetImageHeight() == before.height)
    return true;
  if (camera.SetImageAOI(before.x, before.y, before.width, before.height) == 0) return true;
  if (SelectImageFormatOfSize(camera, before.width, before.height) != 0) return false;
  // A former position of 0,0 needs no SetImagePos call after the format was selected.
  return (before.x == 0 && before.y == 0) || camera.SetImagePos(before.x, before.y) == 0;
}

bool RestoreArea(CTarn& camera, const RECT& before, RECT (CTarn::*read)() const,
                 int (CTarn::*write)(int, int, int, int)) {
  // An empty former area gives nothing to write back and counts as restored.
  if (IsEmpty(before) || SameRect((camera.*read)(), before)) return true;
  // The setter takes position and size while the RECT has exclusive edges: left 100 and right 420
  // become a width of 320.
  return (camera.*write)(before.left, before.top, before.right - before.left, before.bottom - before.top) == 0;
}

}  // namespace

CameraSnapshot CameraSnapshot::Take(const CTarn& camera) {
  CameraSnapshot snapshot = {};
  snapshot.colorMode = camera.GetColorMode();
  const int posStatus = camera.GetImagePos(&snapshot.x, &snapshot.y);
  snapshot.width = camera.GetImageWidth();
  snapshot.height = camera.GetImageHeight();
  snapshot.framesPerSecond = camera.GetFrameRate();
  snapshot.exposureMs = camera.GetExposure();
  snapshot.autoWbAoi = camera.GetAutoWbAoi();
  snapshot.autoBrightnessAoi = camera.GetAutoBrightnessAoi();
  // The auto areas have no part in this test; an empty one is simply skipped by RestoreArea.
  snapshot.valid = snapshot.colorMode >= 0 && posStatus == 0 && snapshot.width > 0 && snapshot.height > 0 &&
                   snapshot.framesPerSecond > 0.0 && snapshot.exposureMs >= 0.0;
  return snapshot;
}

bool CameraSnapshot::Restore(CTarn& camera, DWORD traceNumber) const {
  if (!valid) {
    Trace(kTraceError, "{%d} IAMStreamConfig %s: ERROR: Former camera state unknown; nothing restored!\n", traceNumber,
          kRestore);
    return false;
  }
  bool restored = true;
  if (camera.GetColorMode() != colorMode && camera.SetColorMode(colorMode) != 0) restored = false;
  if (!RestoreImageAoi(camera, *this)) restored = false;
  double actual = 0.0;
  // The rate goes in before the exposure, which normally has to fit the frame period, 20 ms at 50
  // fps. Only the status decides success; the value returned in actual is not compared.
  if (camera.SetFrameRate(framesPerSecond, &actual) != 0) restored = false;
  if (camera.SetExposure(exposureMs, &actual) != 0) restored = false;
  if (!RestoreArea(camera, autoWbAoi, &CTarn::GetAutoWbAoi, &CTarn::SetAutoWbAoi)) restored = false;
  if (!RestoreArea(camera, autoBrightnessAoi, &CTarn::GetAutoBrightnessAoi, &CTarn::SetAutoBrightnessAoi))
    restored = false;
  if (!restored)
    Trace(kTraceError, "{%d} IAMStreamConfig %s: ERROR: Reconfiguring device with former media type failed!\n",
          traceNumber, kRestore);
  return restored;
}
