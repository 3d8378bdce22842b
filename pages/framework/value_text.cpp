#include "pages/framework/value_text.h"

#include <cerrno>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace {

// strtol and strtod skip leading space and stop at the first foreign character: the rest must be
// nothing but trailing space.
bool OnlySpaceAfter(const WCHAR* end) {
  while (*end != L'\0' && iswspace(*end)) ++end;
  return *end == L'\0';
}

}  // namespace

bool ParseInteger(const WCHAR* text, long minimum, long maximum, long* value) {
  if (text == nullptr || value == nullptr) return false;
  WCHAR* end = nullptr;
  errno = 0;
  const long parsed = wcstol(text, &end, 10);
  if (end == text || errno == ERANGE || !OnlySpaceAfter(end)) return false;
  if (parsed < minimum || parsed > maximum) return false;
  *value = parsed;
  return true;
}

bool ParseScaled(const WCHAR* text, double scale, long minimum, long maximum, long* value) {
  if (text == nullptr || value == nullptr || !(scale > 0)) return false;
  WCHAR* end = nullptr;
  errno = 0;
  const double parsed = wcstod(text, &end);
  if (end == text || errno == ERANGE || !OnlySpaceAfter(end) || !std::isfinite(parsed)) return false;
  // Rounded before the range check, so that the comparison is between the integers written.
  const double scaled = std::floor(parsed * scale + 0.5);
  if (scaled < static_cast<double>(minimum) || scaled > static_cast<double>(maximum)) return false;
  *value = static_cast<long>(scaled);
  return true;
}

ControlText::ControlText(HWND dialog, int id) {
  text[0] = L'\0';
  const int length = GetDlgItemTextW(dialog, id, text, 64);
  if (length >= 63) text[0] = L'\0';
}
