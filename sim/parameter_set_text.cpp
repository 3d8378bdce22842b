// The text of a parameter set, as a parameter file holds it: "key = value" lines, '#' comments, a
// value of one number or several separated by commas.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "sim/parameter_set.h"
#include "sim/scenario.h"

namespace sim {
namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";  // an editor may put it before the first line

// False unless the text holds the key's count of numbers, whole ones within INT for an integer key.
bool ParseNumbers(const ParameterKey& key, const std::string& text, ParameterNumbers* numbers) {
  if (text.empty() || text.back() == ',') return false;
  ParameterNumbers parsed;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    double number = 0.0;
    if (!ParseDouble(Trim(item), &number) || !std::isfinite(number)) return false;
    if (key.integer && (number != std::floor(number) || number < INT_MIN || number > INT_MAX)) return false;
    parsed.push_back(number);
  }
  if (parsed.size() != static_cast<size_t>(key.count)) return false;
  *numbers = std::move(parsed);
  return true;
}

// Integers as integers; other numbers in as few digits as read back the same.
std::string FormatNumber(double value, bool integer) {
  char text[40];
  if (integer) {
    std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
    return text;
  }
  std::snprintf(text, sizeof(text), "%.15g", value);
  if (std::strtod(text, nullptr) != value) std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

}  // namespace

bool ParseParameterSet(const std::string& text, ParameterValues* values, std::string* why) {
  ParameterValues parsed;
  std::stringstream lines(text.compare(0, 3, kUtf8Mark) == 0 ? text.substr(3) : text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string name, value;
    const TextLine kind = SplitTextLine(line, &name, &value);
    if (kind == TextLine::kBlank) continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    const ParameterKey* key = kind == TextLine::kKeyValue ? FindParameterKey(name) : nullptr;
    ParameterNumbers numbers;
    if (kind == TextLine::kOther)
      *why = at + "expected key = value";
    else if (key == nullptr)
      *why = at + "unknown key " + name;
    else if (parsed.count(name) != 0)
      *why = at + "repeated key " + name;
    else if (!ParseNumbers(*key, value, &numbers))
      *why = at + "bad value for " + name + " (" + key->form + (key->integer ? ", whole numbers" : "") + "): " + value;
    else {
      parsed[name] = std::move(numbers);
      continue;
    }
    return false;
  }
  if (parsed.empty()) {
    *why = "no parameters: not a parameter file";
    return false;
  }
  *values = std::move(parsed);
  return true;
}

std::string FormatParameterSet(const ParameterValues& values, const std::string& comment) {
  std::string text = "# " + comment + "\r\n";
  for (const ParameterKey& key : ParameterKeys()) {
    auto found = values.find(key.name);
    if (found == values.end()) continue;
    text += std::string(key.name) + " = ";
    for (size_t i = 0; i < found->second.size(); ++i)
      text += (i != 0 ? ", " : "") + FormatNumber(found->second[i], key.integer);
    text += "\r\n";
  }
  return text;
}

}  // namespace sim
