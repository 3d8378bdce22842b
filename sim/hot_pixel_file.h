// The text form of a hot-pixel list on disk: what tn_HotPixel's file commands write and read.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace sim {

constexpr UINT kMaxHotPixels = 0xFFFF;  // all that the list's first word can count

// A list (count, then x, y pairs) as text: a comment line, then "x, y" per pixel, CR LF ends.
std::string FormatHotPixelList(const std::vector<WORD>& list);

// The list of a file's text: lines "x, y" (decimal or 0x hexadecimal, each 0 to 65535), blank
// lines and lines starting with '#' ignored, a leading UTF-8 byte order mark ignored, at most
// kMaxHotPixels pixels. False with the line and the problem in *why; *list is then unchanged.
bool ParseHotPixelList(const std::string& text, std::vector<WORD>* list, std::string* why);

}  // namespace sim
