// The sensor rules of the geometry family, shared by its entry points: what image AOIs the sensor
// can read out, how resampling and scaling change that, and how frame time, frame rate and
// exposure follow the pixel clock and the image height. Call with Lib().lock held.
//
// Timing model: a line takes (sensor width + 220) pixel clocks; a frame needs at least
// (image height + 42) lines and at most 65535. The frame time is the master: setting a frame rate
// clamps it into the frame time range (in 1 us steps), and the exposure always stays within
// [0.01 ms, frame time]; a longer exposure request is cut to the frame time, it never slows the
// camera down. Whatever lengthens the shortest frame time (a higher image, a lower pixel clock)
// lowers the frame rate and then the exposure as needed.
#pragma once

#include <string>

#include "sim/controls_access.h"
#include "sim/sim_camera.h"

namespace sim {

constexpr int kAoiAbsolutePosition = 0x10000000;
constexpr INT kQueryCurrent = 0x8000;
constexpr INT kQueryDefault = 0x8001;  // also the supported-modes query of the mode entry points
constexpr INT kQueryType = 0x8002;
constexpr double kQueryCurrentValue = 32768.0;
constexpr double kQueryDefaultValue = 32769.0;

// A query code the mode entry point does not know: -1, with the reason for tn_GetError.
INT UnknownQuery(SimCamera& camera, const char* entry, INT code);

// True when the sensor delivers this colour mode; otherwise false with the reason.
bool CheckColorMode(const SimCamera& camera, INT mode, std::string* why);

// The factor one direction of a resampling mask selects (1 when no bit of that direction is set).
int ModeFactor(INT mask, bool horizontal);
// A mask the camera can apply: only supported bits, at most one factor per direction.
bool IsValidModeMask(INT mask, INT supported);
// Makes `mode` (checked before) the subsampling or binning mask `current`; the image AOI keeps its
// part of the sensor.
void Resample(SimCamera& camera, INT& current, INT mode);

// How many sensor pixels make one image pixel, per direction.
double HorizontalScale(const SimCamera& camera);
double VerticalScale(const SimCamera& camera);
// The largest image the sensor delivers at the present resampling and scaling, on the size grid.
INT MaxImageWidth(const SimCamera& camera);
INT MaxImageHeight(const SimCamera& camera);

// True when the sensor can read out this image AOI; otherwise false with the reason.
bool CheckImageAoi(const SimCamera& camera, const TN_RECT& aoi, std::string* why);
// A camera that takes its geometry from predefined formats only accepts its present AOI again:
// false with the reason for any other.
bool CheckAoiChangeable(const SimCamera& camera, const TN_RECT& aoi, std::string* why);
// The AOI of the grid nearest to `wanted` inside the present image: sizes and positions snapped down
// to their steps and clamped into the sensor.
TN_RECT SnapImageAoi(const SimCamera& camera, const TN_RECT& wanted);
// Makes `aoi` the image AOI (checked before) and lets everything that depends on it follow.
void ApplyImageAoi(SimCamera& camera, const TN_RECT& aoi);
// After resampling or scaling changed from the given scales: the AOI keeps its part of the sensor
// as closely as the grid allows.
void RescaleImageAoi(SimCamera& camera, double oldHorizontalScale, double oldVerticalScale);
// A measurement area keeps its part inside the image; one left empty covers the whole image.
void KeepInside(TN_RECT& area, const TN_RECT& image);

// Timing, in seconds and milliseconds.
double LineTime(const SimCamera& camera);
double MinFrameTime(const SimCamera& camera);
double MaxFrameTime(const SimCamera& camera);
double MinExposureMs();
double MaxExposureMs(const SimCamera& camera);
// Sets frame rate and exposure as close to the wishes as the sensor allows.
void Retime(SimCamera& camera, double fps, double exposureMs);
// The setters of the pixel clock (refused outside its range), the frame rate (refused unless
// positive) and the exposure (refused when negative; 0 asks for the longest): kSuccess, or 125 with
// the reason for tn_GetError. Frame rate and exposure are then clamped as Retime does.
INT SetPixelClock(SimCamera& camera, INT mhz);
INT SetFrameRate(SimCamera& camera, double fps);
INT SetExposure(SimCamera& camera, double exposureMs);
double DefaultFrameRate(const SimCamera& camera);
double DefaultExposureMs(const SimCamera& camera);

// The image formats every sensor offers that its size and grid allow.
std::vector<TN_IMAGE_FORMAT_INFO> StandardImageFormats(const SimCamera& camera);
TN_IMAGE_FORMAT_INFO MakeImageFormat(const SimCamera& camera, INT id, UINT width, UINT height, UINT captureModes);

}  // namespace sim
