/*
 * Turns output values and logged library calls into the short texts that rows state, and judges
 * such texts. Shown and Joined write them, with "-" where the sentinel is still in place.
 * AllLeftAlone takes them apart again, first at commas, then at a list's bar, then at its spaces.
 */
#include "tests/support/interface_tables.h"

#include <cctype>
#include <cstdio>

#include "tests/support/sim_fixture.h"

namespace interface_tables {

// A call that really hands out the sentinel's value, 24301, also shows as "-", so rows need other
// values.
std::string Shown(long value) { return value == kSentinel ? "-" : std::to_string(value); }
std::string Shown(UINT value) { return value == static_cast<UINT>(kSentinel) ? "-" : std::to_string(value); }

std::string Shown(double value) {
  if (value == static_cast<double>(kSentinel)) return "-";
  char text[32];
  // %g drops trailing zeros and keeps six significant digits: 25.0 shows as "25".
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

std::string Shown(const unsigned char (&flag)[2]) {
  // Checked first, so a write past the first byte shows even when the first byte is untouched.
  if (flag[1] != kFlagSentinel) return "overrun";
  return flag[0] == kFlagSentinel ? "-" : std::to_string(flag[0]);
}

std::string Joined(std::initializer_list<std::string> values) {
  std::string text;
  for (const std::string& value : values) {
    // Compares addresses, not contents, so equal values still get their comma.
    if (&value != values.begin()) text += ",";
    text += value;
  }
  return text;
}

namespace {

// Each of the words, separated by the separator, is "-"; an empty text has none.
bool EachIsLeftAlone(const std::string& text, char separator) {
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    // The word has to be exactly "-"; an empty one, as between two separators in a row, fails.
    if (text.compare(start, end == std::string::npos ? std::string::npos : end - start, "-") != 0) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// A value "-", or a list "- - -|-": its elements (none when it is empty) and the one after it.
bool ValueLeftAlone(const std::string& value) {
  const size_t bar = value.find('|');
  if (bar == std::string::npos) return value == "-";
  // "- -|-" splits into the elements "- -" and the value "-"; the empty list "|-" passes as well.
  const std::string elements = value.substr(0, bar);
  return (elements.empty() || EachIsLeftAlone(elements, ' ')) && value.substr(bar + 1) == "-";
}

// The line without its result, addresses replaced by "p".
std::string Normalised(const std::string& line) {
  const std::string call = line.substr(0, line.find(" -> "));
  std::string out;
  for (size_t i = 0; i < call.size(); ++i) {
    // Only a "0x" after a space or an opening bracket counts as an address: "f(1, 0x1f) -> 0"
    // becomes "f(1, p)".
    const bool address = call.compare(i, 2, "0x") == 0 && i > 0 && (call[i - 1] == ' ' || call[i - 1] == '(');
    if (!address) {
      out += call[i];
      continue;
    }
    out += 'p';
    i += 2;
    while (i < call.size() && std::isxdigit(static_cast<unsigned char>(call[i]))) ++i;
    // Steps back onto the last digit, because the for loop's own increment would otherwise skip
    // the character after the address.
    --i;
  }
  return out;
}

}  // namespace

bool AllLeftAlone(const std::string& shown) {
  size_t start = 0;
  while (!shown.empty()) {
    const size_t comma = shown.find(',', start);
    if (!ValueLeftAlone(shown.substr(start, comma == std::string::npos ? std::string::npos : comma - start)))
      return false;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

std::string LoggedCalls() {
  std::string calls;
  for (const std::string& line : testing_support::CallLog()) calls += (calls.empty() ? "" : "; ") + Normalised(line);
  return calls;
}

}  // namespace interface_tables
