/*
 * Turns an RGB colour into the bytes of one pixel of a frame. LayoutOf picks a layout, PutPixel
 * writes the colour in it, and the integer conversions supply its grey and chroma values. No state
 * is kept and no bounds are checked, so the line must have room for pixel x.
 */
#include "sim/pixel_layout.h"

namespace sim {
namespace {

BYTE Luma(Rgb c) { return static_cast<BYTE>((77 * c.r + 150 * c.g + 29 * c.b) >> 8); }
// The weights of each chroma sum to 0, so a grey gives 128. The extremes still fit a byte: pure
// blue gives 128 + (32640 >> 8) = 255.
BYTE ChromaU(Rgb c) { return static_cast<BYTE>(128 + ((-43 * c.r - 85 * c.g + 128 * c.b) >> 8)); }
BYTE ChromaV(Rgb c) { return static_cast<BYTE>(128 + ((128 * c.r - 107 * c.g - 21 * c.b) >> 8)); }

void Put16(BYTE* out, unsigned value) {
  out[0] = static_cast<BYTE>(value);
  out[1] = static_cast<BYTE>(value >> 8);
}

}  // namespace

PixelLayout LayoutOf(INT colorMode, INT bytesPerPixel) {
  // The mode is tried first because depth alone cannot tell RGB555 or UYVY from RGB565: all three
  // take two bytes.
  switch (colorMode) {
    case 3:
      return PixelLayout::kRgb555;
    case 12:
      return PixelLayout::kUyvy;
    case 11:
      return PixelLayout::kBayer8;
    case 28:
    case 29:
      return PixelLayout::kGrey16;
    default:
      break;
  }
  switch (bytesPerPixel) {
    case 4:
      return PixelLayout::kBgrx;
    case 3:
      return PixelLayout::kBgr;
    case 2:
      return PixelLayout::kRgb565;
    default:
      return PixelLayout::kGrey8;
  }
}

void PutPixel(BYTE* line, INT x, INT bytesPerPixel, PixelLayout layout, Rgb c, bool oddRow) {
  BYTE* out = line + static_cast<size_t>(x) * bytesPerPixel;
  switch (layout) {
    case PixelLayout::kBgrx:
      out[0] = c.b;
      out[1] = c.g;
      out[2] = c.r;
      out[3] = 0xFF;
      break;
    case PixelLayout::kBgr:
      out[0] = c.b;
      out[1] = c.g;
      out[2] = c.r;
      break;
    case PixelLayout::kRgb565:
      Put16(out, (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
      break;
    case PixelLayout::kRgb555:
      Put16(out, (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
      break;
    case PixelLayout::kGrey16:
      Put16(out, static_cast<unsigned>(Luma(c)) << 8);
      break;
    case PixelLayout::kGrey8:
      out[0] = Luma(c);
      break;
    case PixelLayout::kBayer8:
      // Even rows alternate red and green, odd rows green and blue.
      out[0] = oddRow ? (x % 2 ? c.b : c.g) : (x % 2 ? c.g : c.r);
      break;
    case PixelLayout::kUyvy:
      out[0] = x % 2 ? ChromaV(c) : ChromaU(c);
      out[1] = Luma(c);
      break;
  }
}

}  // namespace sim
