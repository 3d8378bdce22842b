#include "tools/tarncap/control_setting.h"

#include <windows.h>
#include <dshow.h>

#include <cerrno>
#include <cstdlib>

#include "tools/tarncap/exit_codes.h"

namespace tarncap {
namespace {

constexpr char kAuto[] = "auto";

// A whole number in decimal, nothing before or after it; false when it does not fit a long.
bool ParseWhole(const std::string& text, long* value) {
  if (text.empty() || !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9'))) return false;
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE) return false;
  *value = parsed;
  return true;
}

// The VALUE part: "auto", a number, or "number,auto".
bool ParseValue(const std::string& text, ControlSetting* setting) {
  if (text == kAuto) {
    setting->automatic = true;
    return true;
  }
  const size_t comma = text.find(',');
  if (comma != std::string::npos) {
    if (text.compare(comma + 1, std::string::npos, kAuto) != 0) return false;
    setting->automatic = true;
  }
  setting->hasValue = ParseWhole(text.substr(0, comma), &setting->value);
  return setting->hasValue;
}

}  // namespace

long ControlSetting::Flags() const {
  return (hasValue ? VideoProcAmp_Flags_Manual : 0) | (automatic ? VideoProcAmp_Flags_Auto : 0);
}

int ParseControlSetting(const std::string& text, ControlSetting* setting, std::string* error) {
  *setting = ControlSetting();
  setting->text = text;
  const size_t equals = text.find('=');
  const std::string name = text.substr(0, equals);
  setting->control = FindNamedControl(name);
  if (setting->control == nullptr) {
    *error = "unknown property \"" + name + "\" in \"" + text + "\"; the properties are " + NamedControlList();
    return kExitUnknownControl;
  }
  const bool modeBit = setting->control->kind == ControlKind::kVideoControlMode;
  const std::string forms = modeBit ? name + "=0 or " + name + "=1"
                                    : name + "=VALUE (a whole number), " + name + "=auto or " + name + "=VALUE,auto";
  if (equals == std::string::npos || !ParseValue(text.substr(equals + 1), setting) || (modeBit && setting->automatic)) {
    *error = "malformed setting \"" + text + "\": it takes the form " + forms;
    return kExitBadControlValue;
  }
  return kExitOk;
}

}  // namespace tarncap
