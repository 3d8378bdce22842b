// Numbers typed into a page's edit boxes: a value is taken only when the whole text is a number
// that lies in range; anything else (empty, partly numeric, "1,000", out of range, not finite)
// is no value at all, and the page writes nothing.
#pragma once

#include <windows.h>

// An integer in minimum..maximum, optional sign, no separators.
bool ParseInteger(const WCHAR* text, long minimum, long maximum, long* value);
// A decimal number times scale, rounded to the nearest integer, in minimum..maximum (scaled
// units): "1.15" with scale 100 is 115.
bool ParseScaled(const WCHAR* text, double scale, long minimum, long maximum, long* value);
// The text of a control, at most 63 characters; longer text reads as empty.
struct ControlText {
  ControlText(HWND dialog, int id);
  WCHAR text[64];
};
