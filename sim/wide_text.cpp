/*
 * Converts text between UTF-16 and UTF-8 with two Windows calls, one that measures the result and
 * one that fills a string of that size, and takes in a caller's text by a bounded scan. A measured
 * length of 0 gives an empty string.
 */
#include "sim/wide_text.h"

namespace sim {

bool ReadWideArgument(const wchar_t* text, size_t maxUnits, std::wstring* out) {
  // The bound is tested before each unit is read, so text[maxUnits] is never touched.
  size_t length = 0;
  while (length < maxUnits && text[length] != L'\0') ++length;
  out->assign(text, length);
  return length < maxUnits;
}

std::string Utf8Of(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int units = static_cast<int>(text.size());
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), units, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

std::wstring WideOf(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int bytes = static_cast<int>(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, nullptr, 0);
  std::wstring text(static_cast<size_t>(units > 0 ? units : 0), L'\0');
  if (units > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), bytes, &text[0], units);
  return text;
}

}  // namespace sim
