/*
 * Holds two tables that tie camera colour modes to DirectShow subtypes, one for what the pin
 * offers and one for conversion in both directions. RGB8 is handled outside the conversion table,
 * because two camera modes share it and the pin's stored choice decides between them.
 */
#include "pin/color_formats.h"

#include <dshow.h>

namespace {

// RGB565 and RGB555 share mode 2 here, but RGB555 converts to mode 3 through kModeSubtypes, so the
// two tables can't be merged.
const std::array<ColorFormat, 6> kColorFormats = {{
    {0, &MEDIASUBTYPE_RGB32},
    {1, &MEDIASUBTYPE_RGB24},
    {2, &MEDIASUBTYPE_RGB565},
    {2, &MEDIASUBTYPE_RGB555},
    {CColorFormats::kRgb8Grey, &MEDIASUBTYPE_RGB8},
    {CColorFormats::kUyvy, &MEDIASUBTYPE_UYVY},
}};

struct ModeSubtype {
  int colorMode;
  const GUID* subtype;
};

// RGB8 is absent: its colour mode is the pin's choice.
const ModeSubtype kModeSubtypes[] = {
    {0, &MEDIASUBTYPE_RGB32},
    {1, &MEDIASUBTYPE_RGB24},
    {2, &MEDIASUBTYPE_RGB565},
    {3, &MEDIASUBTYPE_RGB555},
    {CColorFormats::kUyvy, &MEDIASUBTYPE_UYVY},
};

}  // namespace

const std::array<ColorFormat, 6>& CColorFormats::Table() { return kColorFormats; }

GUID CColorFormats::_ColorModeToSubtype(int colorMode) {
  if (colorMode == kRgb8Grey || colorMode == kRaw8) return MEDIASUBTYPE_RGB8;
  for (const ModeSubtype& entry : kModeSubtypes)
    if (entry.colorMode == colorMode) return *entry.subtype;
  return GUID_NULL;
}

int CColorFormats::_SubtypeToColorMode(const GUID& subtype, int rgb8ColorMode) {
  if (IsEqualGUID(subtype, MEDIASUBTYPE_RGB8)) return rgb8ColorMode;
  for (const ModeSubtype& entry : kModeSubtypes)
    if (IsEqualGUID(*entry.subtype, subtype)) return entry.colorMode;
  return -1;
}

int CColorFormats::Rgb8ColorModeFor(bool colorCamera, int colorMode) {
  if (colorCamera && colorMode == kRaw8) return colorMode;
  return kRgb8Grey;
}
