// Image size and position, the AOI ranges and increments, and the measurement areas of the
// automatics (tn_AOI).
#include <cstdio>
#include <string>

#include "sim/geometry_rules.h"
#include "sim/model_table.h"
#include "sim/protocol_violations.h"

namespace sim {
namespace {

// tn_AOI looks up the command in a table, checks library version and record size, and passes the
// caller's record to the row's handler. Handlers that change the image AOI all go through
// SetImageAoi, so the same rules hold whether position, size or both are set. The measurement
// areas are kept separately in camera.geometry and are checked against the image AOI in force at
// the time of the call.
constexpr DWORD kRangeCommandsSince = 0x02020000;  // 2.2.0

// A camera that takes its geometry from predefined formats only accepts its present AOI again. A
// live camera may move its AOI; a new size no longer fits the memories it captures into.
INT SetImageAoi(SimCamera& camera, const TN_RECT& aoi) {
  std::string why;
  if (!CheckAoiChangeable(camera, aoi, &why)) return Fail(camera, kNotSupported, why);
  if (!CheckImageAoi(camera, aoi, &why)) return Fail(camera, kInvalidParameter, why);
  if (aoi.s32Width != camera.aoi.s32Width || aoi.s32Height != camera.aoi.s32Height) {
    INT status = CheckLiveChange(camera, "tn_AOI",
                                 "image size " + std::to_string(camera.aoi.s32Width) + "x" +
                                     std::to_string(camera.aoi.s32Height) + " to " + std::to_string(aoi.s32Width) +
                                     "x" + std::to_string(aoi.s32Height));
    if (status != kSuccess) return status;
  }
  ApplyImageAoi(camera, aoi);
  return kSuccess;
}

INT SetMeasurementArea(SimCamera& camera, TN_RECT& area, const TN_RECT& request, const char* name) {
  const TN_RECT& image = camera.aoi;
  // Both rectangles use the same origin, so the area's position is not relative to the image. For
  // an image at x 100 with width 640, an area at 700 may be 40 wide, ending at 740, but not 41.
  // The 0LL terms widen the sums to 64 bits, so large requests cannot overflow.
  if (request.s32Width <= 0 || request.s32Height <= 0 || request.s32X < image.s32X || request.s32Y < image.s32Y ||
      0LL + request.s32X + request.s32Width > 0LL + image.s32X + image.s32Width ||
      0LL + request.s32Y + request.s32Height > 0LL + image.s32Y + image.s32Height) {
    char text[160];
    std::snprintf(text, sizeof(text), "%s AOI at (%d, %d) size %dx%d is not inside the image AOI", name, request.s32X,
                  request.s32Y, request.s32Width, request.s32Height);
    return Fail(camera, kInvalidParameter, text);
  }
  area = request;
  return kSuccess;
}

// These three view the caller's untyped record as a given type. They check nothing and rely on
// tn_AOI having tested the pointer and the exact size first.
TN_RECT& Rect(void* p) { return *static_cast<TN_RECT*>(p); }
TN_POINT& Pair(void* p) { return *static_cast<TN_POINT*>(p); }
INT& Flag(void* p) { return *static_cast<INT*>(p); }

// Returning the status lets a handler that answers with a pair be a single expression.
INT Put(void* p, INT x, INT y) {
  Pair(p) = {x, y};
  return kSuccess;
}

using Handler = INT (*)(SimCamera& camera, void* record);

// The size must match the type the handler casts the record to, as it is the only guard on that
// access.
struct AoiCommand {
  UINT code;
  UINT size;
  bool rangeCommand;  // unknown to libraries before 2.2.0
  Handler handler;
};

// The handlers capture nothing, so they convert to plain function pointers. In the short ones the
// comma operator stores the answer first and then yields kSuccess.
const AoiCommand kCommands[] = {
    {1, sizeof(TN_RECT), false, [](SimCamera& c, void* p) { return SetImageAoi(c, Rect(p)); }},
    {2, sizeof(TN_RECT), false, [](SimCamera& c, void* p) { return Rect(p) = c.aoi, kSuccess; }},
    {3, sizeof(TN_POINT), false,
     [](SimCamera& c, void* p) {
       const TN_POINT pos = Pair(p);
       // The absolute position flag travels as a bit inside each coordinate and is masked out to
       // get the real position. The present size is kept, so a move does not trigger the live
       // change test.
       TN_RECT aoi = {pos.s32X & ~kAoiAbsolutePosition, pos.s32Y & ~kAoiAbsolutePosition, c.aoi.s32Width,
                      c.aoi.s32Height};
       INT status = SetImageAoi(c, aoi);
       // The flags are recorded per axis, and only once the move is accepted, so a refused
       // position does not alter what commands 19 and 20 report.
       if (status == kSuccess) {
         c.geometry.absoluteX = (pos.s32X & kAoiAbsolutePosition) != 0;
         c.geometry.absoluteY = (pos.s32Y & kAoiAbsolutePosition) != 0;
       }
       return status;
     }},
    {4, sizeof(TN_POINT), false, [](SimCamera& c, void* p) { return Put(p, c.aoi.s32X, c.aoi.s32Y); }},
    {5, sizeof(TN_POINT), false,
     [](SimCamera& c, void* p) {
       // The pair holds width and height here, and the position stays as it is.
       return SetImageAoi(c, {c.aoi.s32X, c.aoi.s32Y, Pair(p).s32X, Pair(p).s32Y});
     }},
    {6, sizeof(TN_POINT), false, [](SimCamera& c, void* p) { return Put(p, c.aoi.s32Width, c.aoi.s32Height); }},
    {7, sizeof(TN_POINT), true, [](SimCamera&, void* p) { return Put(p, 0, 0); }},
    {8, sizeof(TN_POINT), true,
     [](SimCamera& c, void* p) { return Put(p, c.geometry.minWidth, c.geometry.minHeight); }},
    {9, sizeof(TN_POINT), true,
     [](SimCamera& c, void* p) {
       // The largest position depends on the present size: with a maximum width of 1920 and an AOI
       // 640 wide it is 1280, and it shrinks as the AOI grows.
       return Put(p, MaxImageWidth(c) - c.aoi.s32Width, MaxImageHeight(c) - c.aoi.s32Height);
     }},
    {16, sizeof(TN_POINT), false, [](SimCamera& c, void* p) { return Put(p, MaxImageWidth(c), MaxImageHeight(c)); }},
    {17, sizeof(TN_POINT), true, [](SimCamera& c, void* p) { return Put(p, c.geometry.posIncX, c.geometry.posIncY); }},
    {18, sizeof(TN_POINT), true,
     [](SimCamera& c, void* p) { return Put(p, c.geometry.widthInc, c.geometry.heightInc); }},
    {19, sizeof(INT), false,
     [](SimCamera& c, void* p) { return Flag(p) = c.geometry.absoluteX ? kAoiAbsolutePosition : 0, kSuccess; }},
    {20, sizeof(INT), false,
     [](SimCamera& c, void* p) { return Flag(p) = c.geometry.absoluteY ? kAoiAbsolutePosition : 0, kSuccess; }},
    {48, sizeof(TN_RECT), false,
     [](SimCamera& c, void* p) {
       // The area is passed by reference, so one routine serves both automatics; the name is only
       // for the error text.
       return SetMeasurementArea(c, c.geometry.autoBrightnessAoi, Rect(p), "auto brightness");
     }},
    {49, sizeof(TN_RECT), false,
     [](SimCamera& c, void* p) { return Rect(p) = c.geometry.autoBrightnessAoi, kSuccess; }},
    {50, sizeof(TN_RECT), false,
     [](SimCamera& c, void* p) { return SetMeasurementArea(c, c.geometry.autoWbAoi, Rect(p), "auto white balance"); }},
    {51, sizeof(TN_RECT), false, [](SimCamera& c, void* p) { return Rect(p) = c.geometry.autoWbAoi, kSuccess; }},
};

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_AOI, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    char text[120];
    for (const AoiCommand& command : kCommands) {
      if (command.code != nCommand) continue;
      // The version is tested before the record, so an older library answers "not supported" even
      // when the parameter is wrong as well.
      if (command.rangeCommand && Lib().version < kRangeCommandsSince) {
        std::snprintf(text, sizeof(text), "AOI command %u is not known to this library version", nCommand);
        return Fail(camera, kNotSupported, text);
      }
      if (pParam == nullptr || cbSizeOfParam != command.size) {
        std::snprintf(text, sizeof(text), "AOI command %u takes a %u-byte record", nCommand, command.size);
        return Fail(camera, kInvalidParameter, text);
      }
      return command.handler(camera, pParam);
    }
    // Reached only when no row has the code, since a matching row returns from inside the loop.
    std::snprintf(text, sizeof(text), "AOI command %u is not simulated", nCommand);
    return Fail(camera, kNotSupported, text);
  });
}
