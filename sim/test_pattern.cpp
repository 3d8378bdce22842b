#include "sim/test_pattern.h"

#include <cstring>

#include "sim/pixel_layout.h"

namespace sim {
namespace {

// White, yellow, cyan, green, magenta, red, blue, black.
constexpr Rgb kBars[8] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                          {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};

Rgb PatternPixel(INT x, INT width, bool ramp, uint64_t phase) {
  INT shifted = static_cast<INT>((static_cast<uint64_t>(x) + phase) % static_cast<uint64_t>(width));
  if (!ramp) return kBars[static_cast<int64_t>(shifted) * 8 / width];
  BYTE grey = static_cast<BYTE>(width > 1 ? static_cast<int64_t>(shifted) * 255 / (width - 1) : 0);
  return {grey, grey, grey};
}

// One line of the pattern; oddRow selects the second line of the Bayer mosaic.
void DrawRow(BYTE* row, INT width, INT bytesPerPixel, PixelLayout layout, bool ramp, bool oddRow, uint64_t phase) {
  for (INT x = 0; x < width; ++x) PutPixel(row, x, bytesPerPixel, layout, PatternPixel(x, width, ramp, phase), oddRow);
}

}  // namespace

void DrawTestPattern(char* image, INT width, INT height, INT pitch, INT bytesPerPixel, INT colorMode, uint64_t phase) {
  if (image == nullptr || width <= 0 || height <= 0 || bytesPerPixel <= 0 || pitch < width * bytesPerPixel) return;
  PixelLayout layout = LayoutOf(colorMode, bytesPerPixel);
  INT rampStart = height * 2 / 3;
  auto line = [&](INT y) { return reinterpret_cast<BYTE*>(image) + static_cast<size_t>(y) * pitch; };
  // Each band starts with one drawn line per row parity; the rest of the band copies them.
  for (INT y = 0; y < height; ++y) {
    bool ramp = y >= rampStart;
    INT bandStart = ramp ? rampStart : 0;
    if (y < bandStart + 2) {
      std::memset(line(y), 0, static_cast<size_t>(pitch));
      DrawRow(line(y), width, bytesPerPixel, layout, ramp, y % 2 != 0, phase);
    } else {
      std::memcpy(line(y), line(bandStart + (y - bandStart) % 2), static_cast<size_t>(pitch));
    }
  }
}

}  // namespace sim
