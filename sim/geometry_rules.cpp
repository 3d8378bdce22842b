/*
 * Applies the sensor's limits to image areas, resampling, pixel clock, frame rate and exposure,
 * keeping the camera's settings consistent when one of them changes. The scales from subsampling,
 * binning and the scaler set the largest image; the image height and pixel clock set the shortest
 * frame time, and the frame time caps the exposure. Changes run down that chain: Resample leads to
 * RescaleImageAoi, ApplyImageAoi and finally Retime, which clamps rate and exposure and wakes the
 * live capture. The check functions only report a reason, so callers must run them before the
 * functions that apply a value.
 */
#include "sim/geometry_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "sim/acquisition.h"

namespace sim {
namespace {

// The two directions alternate bit by bit: each vertical bit sits directly right of the horizontal
// bit with the same factor. ModeFactor relies on this when it shifts.
constexpr INT kHorizontalBits = 0x2AAA;
constexpr INT kVerticalBits = 0x1555;
constexpr int kLineBlankClocks = 220;
constexpr int kFrameBlankLines = 42;
constexpr int kMaxFrameLines = 65535;
constexpr double kFrameSteps = 1e6;     // frame times in whole microseconds
constexpr double kExposureSteps = 1e3;  // exposures in whole microseconds, given in milliseconds
constexpr double kMinExposureMs = 0.01;

// Colour modes with their pixel depth; a monochrome sensor delivers only the 8-bit ones.
struct ColorMode {
  INT code;
  int bits;
};
constexpr ColorMode kColorModes[] = {{0, 32},  {23, 32},  {24, 32}, {128, 32}, {152, 32}, {25, 30}, {153, 30},
                                     {1, 24},  {129, 24}, {2, 16},  {3, 15},   {12, 16},  {28, 16}, {29, 16},
                                     {26, 12}, {27, 12},  {6, 8},   {7, 8},    {11, 8}};

struct Factor {
  INT horizontalBit;
  int factor;
};
constexpr Factor kFactors[] = {{0x2, 2}, {0x20, 3}, {0x8, 4}, {0x80, 5}, {0x200, 6}, {0x800, 8}, {0x2000, 16}};

// Rounds towards minus infinity, not towards zero: -3 with step 4 gives -4. Callers that need a
// position inside the image clamp the result to 0 afterwards.
INT SnapDown(double value, INT step) { return static_cast<INT>(std::floor(value / step)) * step; }

int BitCount(INT bits) {
  int count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

// A scaler that is absent or has bit 0 of its mode clear counts as 1.0, so a leftover
// currentFactor has no effect.
double ScalerFactor(const SimCamera& camera) {
  const GeometryModel& g = camera.geometry;
  return g.hasScaler && (g.scaler.currentMode & 0x1) ? g.scaler.currentFactor : 1.0;
}

// The frame time in microseconds nearest to `seconds` that the frame time range allows.
double ClampFrameSteps(const SimCamera& camera, double seconds) {
  // The 1e-6 absorbs floating-point error: a limit computed as 10000.0000000001 would otherwise
  // round up to 10001 and shut out a permitted frame time. Rounding the limits inwards keeps the
  // chosen whole microsecond within the range.
  double low = std::ceil(MinFrameTime(camera) * kFrameSteps - 1e-6);
  double high = std::floor(MaxFrameTime(camera) * kFrameSteps + 1e-6);
  return std::min(high, std::max(low, std::round(seconds * kFrameSteps)));
}

// The upper limit comes from camera.frameRate, so the rate must be settled before this is called.
// A request of 0.0004 ms rounds to 0 steps and is raised to 10, which is 0.01 ms.
double ClampExposureMs(const SimCamera& camera, double ms) {
  double steps = std::round(ms * kExposureSteps);
  steps =
      std::min(std::round(MaxExposureMs(camera) * kExposureSteps), std::max(kMinExposureMs * kExposureSteps, steps));
  return steps / kExposureSteps;
}

// Rectangles that don't overlap give a width or height of 0, never a negative one; KeepInside
// tests for exactly that.
TN_RECT Intersect(const TN_RECT& a, const TN_RECT& b) {
  INT left = std::max(a.s32X, b.s32X), top = std::max(a.s32Y, b.s32Y);
  INT right = std::min(a.s32X + a.s32Width, b.s32X + b.s32Width);
  INT bottom = std::min(a.s32Y + a.s32Height, b.s32Y + b.s32Height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Position and size are rounded separately, so the result may be off the grid or a pixel past an
// edge. Callers snap or intersect it afterwards.
TN_RECT Scaled(const TN_RECT& r, double rx, double ry) {
  return {static_cast<INT>(std::lround(r.s32X * rx)), static_cast<INT>(std::lround(r.s32Y * ry)),
          static_cast<INT>(std::lround(r.s32Width * rx)), static_cast<INT>(std::lround(r.s32Height * ry))};
}

}  // namespace

INT UnknownQuery(SimCamera& camera, const char* entry, INT code) {
  char text[100];
  std::snprintf(text, sizeof(text), "%s: query code %#x is not simulated", entry, code);
  return Fail(camera, kNoSuccess, text);
}

bool CheckColorMode(const SimCamera& camera, INT mode, std::string* why) {
  for (const ColorMode& entry : kColorModes)
    if (entry.code == mode && (camera.IsColor() || entry.bits == 8)) return true;
  char text[80];
  std::snprintf(text, sizeof(text), "colour mode %d is not available on this %s sensor", mode,
                camera.IsColor() ? "colour" : "monochrome");
  *why = text;
  return false;
}

// The first matching table entry wins, so the mask should have passed IsValidModeMask. For
// example, 0x3 gives 2 in both directions, while 0x10 gives 3 vertically and 1 horizontally.
int ModeFactor(INT mask, bool horizontal) {
  for (const Factor& f : kFactors)
    if (mask & (horizontal ? f.horizontalBit : f.horizontalBit >> 1)) return f.factor;
  return 1;
}

// The directions may use different factors: 0x12 means 2 horizontally and 3 vertically. 0x22 is
// refused because it asks for 2 and 3 horizontally at once. An empty mask is valid and switches
// resampling off.
bool IsValidModeMask(INT mask, INT supported) {
  return mask >= 0 && (mask & ~supported) == 0 && BitCount(mask & kHorizontalBits) <= 1 &&
         BitCount(mask & kVerticalBits) <= 1;
}

void Resample(SimCamera& camera, INT& current, INT mode) {
  // `current` refers to one of the masks these scales are computed from, so the old scales must be
  // read before it is overwritten.
  double oldH = HorizontalScale(camera), oldV = VerticalScale(camera);
  current = mode;
  RescaleImageAoi(camera, oldH, oldV);
}

double HorizontalScale(const SimCamera& camera) {
  const GeometryModel& g = camera.geometry;
  return ModeFactor(g.subsampling, true) * ModeFactor(g.binning, true) * ScalerFactor(camera);
}

double VerticalScale(const SimCamera& camera) {
  const GeometryModel& g = camera.geometry;
  return ModeFactor(g.subsampling, false) * ModeFactor(g.binning, false) * ScalerFactor(camera);
}

// With a sensor width of 2592, a scale of 5 and a step of 4, 518.4 snaps down to 516. The minimum
// width is the floor, so strong resampling cannot leave the range of allowed widths empty.
INT MaxImageWidth(const SimCamera& camera) {
  INT width = SnapDown(camera.sensorInfo.nMaxWidth / HorizontalScale(camera), camera.geometry.widthInc);
  return std::max(width, camera.geometry.minWidth);
}

INT MaxImageHeight(const SimCamera& camera) {
  INT height = SnapDown(camera.sensorInfo.nMaxHeight / VerticalScale(camera), camera.geometry.heightInc);
  return std::max(height, camera.geometry.minHeight);
}

bool CheckImageAoi(const SimCamera& camera, const TN_RECT& aoi, std::string* why) {
  const GeometryModel& g = camera.geometry;
  INT maxWidth = MaxImageWidth(camera), maxHeight = MaxImageHeight(camera);
  char text[200];
  if (aoi.s32Width < g.minWidth || aoi.s32Height < g.minHeight || aoi.s32Width > maxWidth ||
      aoi.s32Height > maxHeight) {
    std::snprintf(text, sizeof(text), "image size %dx%d outside %dx%d to %dx%d", aoi.s32Width, aoi.s32Height,
                  g.minWidth, g.minHeight, maxWidth, maxHeight);
  } else if (aoi.s32Width % g.widthInc || aoi.s32Height % g.heightInc) {
    std::snprintf(text, sizeof(text), "image size %dx%d is not a multiple of %dx%d", aoi.s32Width, aoi.s32Height,
                  g.widthInc, g.heightInc);
  } else if (aoi.s32X < 0 || aoi.s32Y < 0 || aoi.s32X > maxWidth - aoi.s32Width ||
             aoi.s32Y > maxHeight - aoi.s32Height) {
    // The size has already passed, so the subtraction in the position test cannot go negative;
    // adding position and size instead could overflow for a huge position.
    std::snprintf(text, sizeof(text), "image AOI at (%d, %d) size %dx%d leaves the %dx%d sensor", aoi.s32X, aoi.s32Y,
                  aoi.s32Width, aoi.s32Height, maxWidth, maxHeight);
  } else if (aoi.s32X % g.posIncX || aoi.s32Y % g.posIncY) {
    std::snprintf(text, sizeof(text), "image position (%d, %d) is not a multiple of (%d, %d)", aoi.s32X, aoi.s32Y,
                  g.posIncX, g.posIncY);
  } else {
    return true;
  }
  *why = text;
  return false;
}

bool CheckAoiChangeable(const SimCamera& camera, const TN_RECT& aoi, std::string* why) {
  const TN_RECT& present = camera.aoi;
  bool same = aoi.s32X == present.s32X && aoi.s32Y == present.s32Y && aoi.s32Width == present.s32Width &&
              aoi.s32Height == present.s32Height;
  if (camera.geometry.arbitraryAoi != ArbitraryAoi::kNo || same) return true;
  *why = "this camera takes its image size from predefined image formats only";
  return false;
}

TN_RECT SnapImageAoi(const SimCamera& camera, const TN_RECT& wanted) {
  const GeometryModel& g = camera.geometry;
  INT maxWidth = MaxImageWidth(camera), maxHeight = MaxImageHeight(camera);
  TN_RECT aoi;
  // Sizes are settled first because the room left for the position depends on them.
  aoi.s32Width = std::min(maxWidth, std::max(g.minWidth, SnapDown(wanted.s32Width, g.widthInc)));
  aoi.s32Height = std::min(maxHeight, std::max(g.minHeight, SnapDown(wanted.s32Height, g.heightInc)));
  // The upper limit is itself snapped, so a position clamped to it still lies on the position
  // grid.
  aoi.s32X = std::min(SnapDown(maxWidth - aoi.s32Width, g.posIncX), std::max(0, SnapDown(wanted.s32X, g.posIncX)));
  aoi.s32Y = std::min(SnapDown(maxHeight - aoi.s32Height, g.posIncY), std::max(0, SnapDown(wanted.s32Y, g.posIncY)));
  return aoi;
}

void KeepInside(TN_RECT& area, const TN_RECT& image) {
  area = Intersect(area, image);
  if (area.s32Width == 0 || area.s32Height == 0) area = image;
}

// The AOI is stored before Retime, which reads its height for the shortest frame time. The present
// rate is passed on as the wish, so a taller image may lower it, but a smaller one later does not
// bring the old rate back.
void ApplyImageAoi(SimCamera& camera, const TN_RECT& aoi) {
  camera.aoi = aoi;
  KeepInside(camera.geometry.autoBrightnessAoi, aoi);
  KeepInside(camera.geometry.autoWbAoi, aoi);
  Retime(camera, camera.frameRate, camera.exposureMs);
}

void RescaleImageAoi(SimCamera& camera, double oldHorizontalScale, double oldVerticalScale) {
  GeometryModel& g = camera.geometry;
  // Going from scale 1 to 2 gives a ratio of 0.5: an area at x 200 with width 1000 becomes x 100
  // with width 500, the same part of the sensor. The new scales must already be in effect here.
  double rx = oldHorizontalScale / HorizontalScale(camera), ry = oldVerticalScale / VerticalScale(camera);
  TN_RECT aoi = SnapImageAoi(camera, Scaled(camera.aoi, rx, ry));
  g.autoBrightnessAoi = Scaled(g.autoBrightnessAoi, rx, ry);
  g.autoWbAoi = Scaled(g.autoWbAoi, rx, ry);
  ApplyImageAoi(camera, aoi);
}

// The full sensor width counts whatever the AOI width, so only a lower image shortens the frame.
// At 2592 pixels and 96 MHz a line takes 2812 clocks, about 29.29 us; 1944 lines then need at
// least 58174 us, about 17.19 frames per second.
double LineTime(const SimCamera& camera) {
  return (camera.sensorInfo.nMaxWidth + kLineBlankClocks) / (camera.pixelClock * 1e6);
}

double MinFrameTime(const SimCamera& camera) { return (camera.aoi.s32Height + kFrameBlankLines) * LineTime(camera); }

double MaxFrameTime(const SimCamera& camera) { return kMaxFrameLines * LineTime(camera); }

double MinExposureMs() { return kMinExposureMs; }

// Rounding recovers the whole microseconds that were lost in storing the frame time as a rate: 20
// frames per second gives 50000 us, or 50 ms.
double MaxExposureMs(const SimCamera& camera) { return std::round(kFrameSteps / camera.frameRate) / kExposureSteps; }

// A live camera's frame thread waits for the next frame of the period it knew: it recomputes
// its deadline from the new rate.
void Retime(SimCamera& camera, double fps, double exposureMs) {
  // The order matters: the exposure limit is derived from the new frame rate, and the frame thread
  // is woken only once both values are set. `fps` must be positive, since it is inverted here.
  camera.frameRate = kFrameSteps / ClampFrameSteps(camera, 1.0 / fps);
  camera.exposureMs = ClampExposureMs(camera, exposureMs);
  WakeLive(camera);
}

INT SetPixelClock(SimCamera& camera, INT mhz) {
  const GeometryModel& g = camera.geometry;
  if (mhz < g.pixelClockMin || mhz > g.pixelClockMax) {
    char text[80];
    std::snprintf(text, sizeof(text), "pixel clock %d MHz outside %d to %d MHz", mhz, g.pixelClockMin, g.pixelClockMax);
    return Fail(camera, kInvalidParameter, text);
  }
  camera.pixelClock = mhz;
  Retime(camera, camera.frameRate, camera.exposureMs);
  return kSuccess;
}

INT SetFrameRate(SimCamera& camera, double fps) {
  // Written as a negated comparison so that NaN is refused too; SetExposure does the same.
  if (!(fps > 0.0)) return Fail(camera, kInvalidParameter, "frame rate must be positive");
  Retime(camera, fps, camera.exposureMs);
  return kSuccess;
}

INT SetExposure(SimCamera& camera, double exposureMs) {
  if (!(exposureMs >= 0.0)) return Fail(camera, kInvalidParameter, "exposure must not be negative");
  // Zero is resolved once, to the frame time of this moment. A later drop in frame rate does not
  // lengthen the exposure again.
  Retime(camera, camera.frameRate, exposureMs == 0.0 ? MaxExposureMs(camera) : exposureMs);
  return kSuccess;
}

// Computed for the present pixel clock and image height without changing the camera; 0 when the
// geometry names no default rate.
double DefaultFrameRate(const SimCamera& camera) {
  double fps = camera.geometry.defaultFrameRate;
  return fps > 0.0 ? kFrameSteps / ClampFrameSteps(camera, 1.0 / fps) : 0.0;
}

double DefaultExposureMs(const SimCamera& camera) { return ClampExposureMs(camera, camera.geometry.defaultExposureMs); }

TN_IMAGE_FORMAT_INFO MakeImageFormat(const SimCamera& camera, INT id, UINT width, UINT height, UINT captureModes) {
  const GeometryModel& g = camera.geometry;
  TN_IMAGE_FORMAT_INFO format = {};
  format.nFormatID = id;
  format.nWidth = width;
  format.nHeight = height;
  // Centres the format in the largest present image: 1920 in 2592 leaves 672, so x is 336 before
  // snapping. The casts keep the subtraction signed.
  format.nX0 = SnapDown((MaxImageWidth(camera) - static_cast<INT>(width)) / 2.0, g.posIncX);
  format.nY0 = SnapDown((MaxImageHeight(camera) - static_cast<INT>(height)) / 2.0, g.posIncY);
  format.nSupportedCaptureModes = captureModes;
  format.dSensorScalerFactor = 1.0;
  std::snprintf(format.strFormatName, sizeof(format.strFormatName), "%ux%u", width, height);
  return format;
}

std::vector<TN_IMAGE_FORMAT_INFO> StandardImageFormats(const SimCamera& camera) {
  struct Entry {
    INT id;
    UINT width, height, modes;
  };
  constexpr UINT kAnyMode = 0x13;  // free-running live capture and software trigger
  constexpr UINT kFastModes = 0x3;
  static const Entry kCatalogue[] = {
      {4, 2592, 1944, kAnyMode}, {5, 2048, 1536, kAnyMode}, {6, 1920, 1080, kAnyMode},  {20, 1600, 1200, kAnyMode},
      {8, 1280, 960, kAnyMode},  {9, 1024, 768, kAnyMode},  {18, 800, 600, kAnyMode},   {12, 800, 480, kAnyMode},
      {13, 640, 480, kAnyMode},  {14, 320, 240, kAnyMode},  {31, 640, 480, kFastModes}, {32, 800, 480, kFastModes}};
  const UINT fullWidth = static_cast<UINT>(MaxImageWidth(camera)),
             fullHeight = static_cast<UINT>(MaxImageHeight(camera));
  std::vector<TN_IMAGE_FORMAT_INFO> formats;
  bool fullListed = false;
  // The full image gets its own entry with id 1 only if no catalogue entry has that exact size.
  // Binning a 2592x1944 sensor by 2 gives 1296x972, which is not in the catalogue and is therefore
  // listed first.
  for (const Entry& e : kCatalogue) fullListed |= e.width == fullWidth && e.height == fullHeight;
  if (!fullListed) formats.push_back(MakeImageFormat(camera, 1, fullWidth, fullHeight, kAnyMode));
  for (const Entry& e : kCatalogue) {
    // Testing at position 0, 0 leaves only size and size grid to decide; MakeImageFormat works out
    // the real position. The reason for a refusal is dropped, as an unsuitable format is simply
    // not listed.
    TN_RECT aoi = {0, 0, static_cast<INT>(e.width), static_cast<INT>(e.height)};
    std::string why;
    if (CheckImageAoi(camera, aoi, &why)) formats.push_back(MakeImageFormat(camera, e.id, e.width, e.height, e.modes));
  }
  return formats;
}

}  // namespace sim
