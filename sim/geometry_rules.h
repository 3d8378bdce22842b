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

// The factor one direction of a resampling mask selects (1 when no bit of that direction is set).
int ModeFactor(INT mask, bool horizontal);
// A mask the camera can apply: only supported bits, at most one factor per direction.
bool IsValidModeMask(INT mask, INT supported);

// How many sensor pixels make one image pixel, per direction.
double HorizontalScale(const SimCamera& camera);
double VerticalScale(const SimCamera& camera);
// The largest image the sensor delivers at the present resampling and scaling, on the size grid.
INT MaxImageWidth(const SimCamera& camera);
INT MaxImageHeight(const SimCamera& camera);

// True when the sensor can read out this image AOI; otherwise false with the reason.
bool CheckImageAoi(const SimCamera& camera, const TN_RECT& aoi, std::string* why);
// Makes `aoi` the image AOI (checked before) and lets everything that depends on it follow.
void ApplyImageAoi(SimCamera& camera, const TN_RECT& aoi);
// After resampling or scaling changed from the given scales: the AOI keeps its part of the sensor
// as closely as the grid allows.
void RescaleImageAoi(SimCamera& camera, double oldHorizontalScale, double oldVerticalScale);

// Timing, in seconds and milliseconds.
double LineTime(const SimCamera& camera);
double MinFrameTime(const SimCamera& camera);
double MaxFrameTime(const SimCamera& camera);
double MinExposureMs();
double MaxExposureMs(const SimCamera& camera);
// Sets frame rate and exposure as close to the wishes as the sensor allows.
void Retime(SimCamera& camera, double fps, double exposureMs);
double DefaultFrameRate(const SimCamera& camera);
double DefaultExposureMs(const SimCamera& camera);

// The image formats every sensor offers that its size and grid allow.
std::vector<TN_IMAGE_FORMAT_INFO> StandardImageFormats(const SimCamera& camera);
TN_IMAGE_FORMAT_INFO MakeImageFormat(const SimCamera& camera, INT id, UINT width, UINT height, UINT captureModes);

}  // namespace sim
