// The colour formats the pin offers and the mapping between camera colour modes and video
// subtypes.
#pragma once

#include <windows.h>

#include <array>

// One colour format: the camera colour mode asked for its converter and its pixel depth, and the
// subtype the pin offers for it.
struct ColorFormat {
  int colorMode;
  const GUID* subtype;
};

class CColorFormats {
 public:
  static constexpr int kRgb8Grey = 6;
  static constexpr int kRaw8 = 11;
  static constexpr int kUyvy = 12;

  // In the order the pin prefers them.
  static const std::array<ColorFormat, 6>& Table();

  // GUID_NULL for a mode that has no subtype.
  static GUID _ColorModeToSubtype(int colorMode);
  // RGB8 stands for the pin's RGB8 colour mode; -1 for a subtype the pin does not know.
  static int _SubtypeToColorMode(const GUID& subtype, int rgb8ColorMode);
  // The RGB8 colour mode a colour camera takes from a camera colour mode: raw Bayer selects
  // itself, everything else the grey mode (UYVY is a subtype of its own, never 8-bit data). A
  // monochrome camera always has the grey mode.
  static int Rgb8ColorModeFor(bool colorCamera, int colorMode);
};
