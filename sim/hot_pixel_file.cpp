/*
 * Converts hot-pixel lists between words in memory, a count followed by x, y pairs, and text with
 * one pixel per line. Formatting goes by the count in the first word, while parsing counts the
 * pixels itself as it appends them. The heading that the formatter writes starts with '#', so the
 * parser skips it when such a text is read back.
 */
#include "sim/hot_pixel_file.h"

#include <utility>

#include "sim/scenario.h"

namespace sim {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

bool ParseCoordinate(const std::string& text, WORD* value) {
  long long parsed = 0;
  if (!ParseInt(Trim(text), &parsed) || parsed < 0 || parsed > 0xFFFF) return false;
  *value = static_cast<WORD>(parsed);
  return true;
}

}  // namespace

std::string FormatHotPixelList(const std::vector<WORD>& list) {
  const UINT count = list.empty() ? 0 : list[0];
  std::string text = "# Tarn hot-pixel list: " + std::to_string(count) + " pixels (x, y)\r\n";
  for (UINT i = 0; i < count; ++i)
    text += std::to_string(list[1 + 2 * i]) + ", " + std::to_string(list[2 + 2 * i]) + "\r\n";
  return text;
}

bool ParseHotPixelList(const std::string& text, std::vector<WORD>* list, std::string* why) {
  std::vector<WORD> parsed{0};
  // Left in place, the mark would hide a '#' at the start of the first line.
  size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  for (int line = 1; start < text.size(); ++line) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string cleaned = Trim(text.substr(start, end - start));
    start = end + 1;
    if (cleaned.empty() || cleaned[0] == '#') continue;
    const size_t comma = cleaned.find(',');
    WORD x = 0, y = 0;
    if (comma == std::string::npos || !ParseCoordinate(cleaned.substr(0, comma), &x) ||
        !ParseCoordinate(cleaned.substr(comma + 1), &y)) {
      *why = "line " + std::to_string(line) + ": not a pixel \"x, y\": " + cleaned;
      return false;
    }
    // Tested before the append because the count is a WORD: one more than 65535 would wrap it to
    // 0.
    if (parsed[0] == kMaxHotPixels) {
      *why = "line " + std::to_string(line) + ": more than " + std::to_string(kMaxHotPixels) + " pixels";
      return false;
    }
    parsed.push_back(x);
    parsed.push_back(y);
    ++parsed[0];
  }
  *list = std::move(parsed);
  return true;
}

}  // namespace sim
