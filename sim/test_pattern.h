// The simulator's test pattern: colour bars over the upper two thirds, a grey ramp below,
// encoded in the camera's colour mode, and the frame marker over it. Rows of a band are alike,
// so drawing the pattern costs about one copy of the image; the marker touches only its box.
// Tests link these functions (target tarn_sim_pattern) to know what a frame must hold.
#pragma once

#include <windows.h>

#include <cstdint>

namespace sim {

// Draws the pattern shifted right by `phase` pixels into an image of the given geometry, padding
// bytes included. bytesPerPixel is that of the colour mode; unknown modes of that depth are drawn
// as the common mode of the depth (RGB32, RGB24, RGB565, 8-bit grey).
void DrawTestPattern(char* image, INT width, INT height, INT pitch, INT bytesPerPixel, INT colorMode, uint64_t phase);

// Draws the frame marker, so that a person watching live video sees it move: the last eight
// decimal digits of the frame number, white on a black box near the top right corner, the digits
// 3 x 5 cells of a pixel per 256 pixels of the image's shorter side (at least one). Every byte of
// the box is written, so a memory that is written again shows the new number alone; the box
// stays below the lines the frame stamp touches and off the padding.
void DrawFrameMarker(char* image, INT width, INT height, INT pitch, INT bytesPerPixel, INT colorMode,
                     uint64_t frameNumber);

}  // namespace sim
