// UTF-16 text handed to the library by address, and its UTF-8 form for the call log, error texts
// and scenario keys.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace sim {

constexpr size_t kMaxWideName = 32767;  // the longest path Windows knows, in UTF-16 units

// Reads the NUL-terminated text at `text`, never more than maxUnits units: false when no NUL comes
// within them (*out then holds the units read).
bool ReadWideArgument(const wchar_t* text, size_t maxUnits, std::wstring* out);

// Conversions; a unit that is no character (a lone surrogate, a bad byte) becomes U+FFFD.
std::string Utf8Of(const std::wstring& text);
std::wstring WideOf(const std::string& utf8);

}  // namespace sim
