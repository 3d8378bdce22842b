#include <algorithm>
#include <cstring>

#include "sim/frame_stamp.h"
#include "sim/pixel_layout.h"
#include "sim/test_pattern.h"

namespace sim {
namespace {

constexpr int kDigits = 8;
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// The lines of each digit, top first; bit 2 is the left column.
constexpr BYTE kGlyphs[10][kGlyphHeight] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                            {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                            {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
// The pattern's white and black bars: the box sits in the black bar of all but narrow images.
constexpr Rgb kInk = {235, 235, 235};
constexpr Rgb kBackground = {16, 16, 16};
// In cells: one cell of margin around the digits and one between them.
constexpr INT kBoxCellsWide = kDigits * (kGlyphWidth + 1) + 1;
constexpr INT kBoxCellsHigh = kGlyphHeight + 2;

INT RoundUpEven(INT value) { return value % 2 != 0 ? value + 1 : value; }
INT RoundDownEven(INT value) { return value % 2 != 0 ? value - 1 : value; }

// The box in pixels. Its edges are even, so that it holds whole UYVY pixel pairs and whole Bayer
// cells; it starts below every line the frame stamp touches, and may reach past the image's
// left and bottom edges, where it is cut off.
struct Box {
  INT left, top, width, height, cell;
};

Box MarkerBox(INT width, INT height, INT pitch) {
  Box box;
  box.cell = std::max<INT>(1, std::min(width, height) / 256);
  box.width = RoundUpEven(kBoxCellsWide * box.cell);
  box.height = RoundUpEven(kBoxCellsHigh * box.cell);
  box.left = RoundDownEven(width - box.cell - box.width);
  const INT stampLines = static_cast<INT>((kFrameStampSize + static_cast<size_t>(pitch) - 1) / pitch);
  box.top = RoundUpEven(std::max(box.cell, stampLines));
  return box;
}

// Whether the cell at this glyph line (0 to 4 inside the margin) and box column is ink.
bool Lit(const int* digits, INT glyphLine, INT boxColumn) {
  if (glyphLine < 0 || glyphLine >= kGlyphHeight || boxColumn < 1) return false;
  const INT column = boxColumn - 1;
  const INT digit = column / (kGlyphWidth + 1);
  const INT within = column % (kGlyphWidth + 1);
  if (digit >= kDigits || within >= kGlyphWidth) return false;
  return (kGlyphs[digits[digit]][glyphLine] >> (kGlyphWidth - 1 - within) & 1) != 0;
}

}  // namespace

void DrawFrameMarker(char* image, INT width, INT height, INT pitch, INT bytesPerPixel, INT colorMode,
                     uint64_t frameNumber) {
  if (image == nullptr || width <= 0 || height <= 0 || bytesPerPixel <= 0 || pitch < width * bytesPerPixel) return;
  const Box box = MarkerBox(width, height, pitch);
  const INT left = std::max<INT>(box.left, 0);
  const INT right = std::min(box.left + box.width, width);
  const INT bottom = std::min(box.top + box.height, height);
  if (left >= right || box.top >= bottom) return;
  int digits[kDigits];
  for (int i = kDigits - 1; i >= 0; --i, frameNumber /= 10) digits[i] = static_cast<int>(frameNumber % 10);
  const PixelLayout layout = LayoutOf(colorMode, bytesPerPixel);
  const size_t offset = static_cast<size_t>(left) * bytesPerPixel;
  const size_t bytes = static_cast<size_t>(right - left) * bytesPerPixel;
  auto line = [&](INT y) { return reinterpret_cast<BYTE*>(image) + static_cast<size_t>(y) * pitch; };
  // Each band of cells starts with one drawn line per row parity; the rest of the band copies them.
  for (INT y = box.top; y < bottom; ++y) {
    const INT band = (y - box.top) / box.cell;
    const INT bandStart = box.top + band * box.cell;
    if (y >= bandStart + 2) {
      std::memcpy(line(y) + offset, line(bandStart + (y - bandStart) % 2) + offset, bytes);
      continue;
    }
    for (INT x = left; x < right; ++x) {
      const bool ink = Lit(digits, band - 1, (x - box.left) / box.cell);
      PutPixel(line(y), x, bytesPerPixel, layout, ink ? kInk : kBackground, y % 2 != 0);
    }
  }
}

}  // namespace sim
