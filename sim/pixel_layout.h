// The byte layouts the simulator draws frames in, and one pixel of a colour in each: shared by the
// test pattern and the frame marker, so that both encode a colour alike.
#pragma once

#include <windows.h>

namespace sim {

struct Rgb {
  BYTE r, g, b;
};

enum class PixelLayout { kBgrx, kBgr, kRgb565, kRgb555, kUyvy, kGrey8, kBayer8, kGrey16 };

// The layout of a colour mode; unknown modes get the common layout of their depth (RGB32,
// RGB24, RGB565, 8-bit grey).
PixelLayout LayoutOf(INT colorMode, INT bytesPerPixel);

// Writes pixel x of a line. oddRow selects the second line of the Bayer mosaic; in UYVY even
// pixels carry U and odd ones V, so a pixel pair shares its chroma.
void PutPixel(BYTE* line, INT x, INT bytesPerPixel, PixelLayout layout, Rgb c, bool oddRow);

}  // namespace sim
