#include "sim/test_pattern.h"

#include <cstring>

namespace sim {
namespace {

struct Rgb {
  BYTE r, g, b;
};

// White, yellow, cyan, green, magenta, red, blue, black.
constexpr Rgb kBars[8] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235}, {16, 235, 16},
                          {235, 16, 235},  {235, 16, 16},  {16, 16, 235},  {16, 16, 16}};

Rgb PatternPixel(INT x, INT width, bool ramp, uint64_t phase) {
  INT shifted = static_cast<INT>((static_cast<uint64_t>(x) + phase) % static_cast<uint64_t>(width));
  if (!ramp) return kBars[static_cast<int64_t>(shifted) * 8 / width];
  BYTE grey = static_cast<BYTE>(width > 1 ? static_cast<int64_t>(shifted) * 255 / (width - 1) : 0);
  return {grey, grey, grey};
}

BYTE Luma(Rgb c) { return static_cast<BYTE>((77 * c.r + 150 * c.g + 29 * c.b) >> 8); }
BYTE ChromaU(Rgb c) { return static_cast<BYTE>(128 + ((-43 * c.r - 85 * c.g + 128 * c.b) >> 8)); }
BYTE ChromaV(Rgb c) { return static_cast<BYTE>(128 + ((128 * c.r - 107 * c.g - 21 * c.b) >> 8)); }

void Put16(BYTE* out, unsigned value) {
  out[0] = static_cast<BYTE>(value);
  out[1] = static_cast<BYTE>(value >> 8);
}

enum class Layout { kBgrx, kBgr, kRgb565, kRgb555, kUyvy, kGrey8, kBayer8, kGrey16 };

Layout LayoutOf(INT colorMode, INT bytesPerPixel) {
  switch (colorMode) {
    case 3:
      return Layout::kRgb555;
    case 12:
      return Layout::kUyvy;
    case 11:
      return Layout::kBayer8;
    case 28:
    case 29:
      return Layout::kGrey16;
    default:
      break;
  }
  switch (bytesPerPixel) {
    case 4:
      return Layout::kBgrx;
    case 3:
      return Layout::kBgr;
    case 2:
      return Layout::kRgb565;
    default:
      return Layout::kGrey8;
  }
}

// One line of the pattern; oddRow selects the second line of the Bayer mosaic.
void DrawRow(BYTE* row, INT width, INT bytesPerPixel, Layout layout, bool ramp, bool oddRow, uint64_t phase) {
  for (INT x = 0; x < width; ++x) {
    Rgb c = PatternPixel(x, width, ramp, phase);
    BYTE* out = row + static_cast<size_t>(x) * bytesPerPixel;
    switch (layout) {
      case Layout::kBgrx:
        out[0] = c.b;
        out[1] = c.g;
        out[2] = c.r;
        out[3] = 0xFF;
        break;
      case Layout::kBgr:
        out[0] = c.b;
        out[1] = c.g;
        out[2] = c.r;
        break;
      case Layout::kRgb565:
        Put16(out, (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
        break;
      case Layout::kRgb555:
        Put16(out, (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
        break;
      case Layout::kGrey16:
        Put16(out, static_cast<unsigned>(Luma(c)) << 8);
        break;
      case Layout::kGrey8:
        out[0] = Luma(c);
        break;
      case Layout::kBayer8:
        out[0] = oddRow ? (x % 2 ? c.b : c.g) : (x % 2 ? c.g : c.r);
        break;
      case Layout::kUyvy:  // U Y0 V Y1 per pixel pair: even pixels carry U, odd pixels V
        out[0] = x % 2 ? ChromaV(c) : ChromaU(c);
        out[1] = Luma(c);
        break;
    }
  }
}

}  // namespace

void DrawTestPattern(char* image, INT width, INT height, INT pitch, INT bytesPerPixel, INT colorMode, uint64_t phase) {
  if (image == nullptr || width <= 0 || height <= 0 || bytesPerPixel <= 0 || pitch < width * bytesPerPixel) return;
  Layout layout = LayoutOf(colorMode, bytesPerPixel);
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
