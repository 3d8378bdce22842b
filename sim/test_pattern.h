// The simulator's test pattern: colour bars over the upper two thirds, a grey ramp below,
// encoded in the camera's colour mode. Rows of a band are alike, so drawing costs about one copy
// of the image.
#pragma once

#include <windows.h>

#include <cstdint>

namespace sim {

// Draws the pattern shifted right by `phase` pixels into an image of the given geometry, padding
// bytes included. bytesPerPixel is that of the colour mode; unknown modes of that depth are drawn
// as the common mode of the depth (RGB32, RGB24, RGB565, 8-bit grey).
void DrawTestPattern(char* image, INT width, INT height, INT pitch, INT bytesPerPixel, INT colorMode, uint64_t phase);

}  // namespace sim
