/*
 * Turns the text of one NAME=VALUE setting into a ControlSetting, or into an exit code and a
 * message, without touching a device. The name is looked up first, since the kind of the control
 * found decides how the value is read. Kinds of the Tarn filter go to the geometry or the trigger
 * and flash parser, the others to the parser that knows "auto". Range and support on the device
 * are left to a later check. A failed parse can leave the setting partly filled, so it counts only
 * when kExitOk comes back.
 */
#include "tools/tarncap/control_setting.h"

#include <windows.h>
#include <dshow.h>

#include <cerrno>
#include <cstdlib>

#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/geometry_settings.h"
#include "tools/tarncap/trigger_flash_settings.h"

namespace tarncap {
namespace {

constexpr char kAuto[] = "auto";

// A whole number in decimal, nothing before or after it; false when it does not fit a long.
bool ParseWhole(const std::string& text, long* value) {
  // strtol skips leading white space by itself, so the first character is checked here to keep "
  // 5" out.
  if (text.empty() || !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9'))) return false;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // A sign alone converts nothing, "0x10" stops at the x, and 2147483648 overflows the 32-bit long
  // of Windows: all three are refused.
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
    // For "10,auto" the comma is at 2 and the rest is "auto"; "10," and "10,manual" fail here.
    if (text.compare(comma + 1, std::string::npos, kAuto) != 0) return false;
    setting->automatic = true;
  }
  // Without a comma the substring is the whole text. ",auto" leaves an empty number and fails.
  setting->hasValue = ParseWhole(text.substr(0, comma), &setting->value);
  return setting->hasValue;
}

// aoi=X,Y,W,H: four whole numbers; binning=N, subsampling=N: one of their factors.
bool ParseGeometry(const std::string& text, ControlSetting* setting) {
  if (setting->control->kind != ControlKind::kImageAoi)
    return ParseWhole(text, &setting->value) && IsResampleFactor(setting->control->kind, setting->value);
  std::string rest = text;
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const size_t comma = rest.find(',');
    // A comma must follow the first three numbers and not the fourth: "1,2,3" fails at the third
    // number, "1,2,3,4,5" at the fourth.
    if (last != (comma == std::string::npos) || !ParseWhole(rest.substr(0, comma), &setting->area[i])) return false;
    if (!last) rest = rest.substr(comma + 1);
  }
  return true;
}

// trigger= and flash= one of their words; flash-delay= and flash-duration= microseconds.
bool ParseTriggerFlash(const std::string& text, ControlSetting* setting) {
  const ControlKind kind = setting->control->kind;
  if (kind == ControlKind::kTriggerMode || kind == ControlKind::kFlashMode)
    return TriggerFlashWord(kind, text, &setting->value);
  return ParseWhole(text, &setting->value) && setting->value >= 0;
}

// The settings of the Tarn filter's own interfaces: the image geometry, the trigger and flash.
bool IsTarnKind(ControlKind kind) { return IsGeometryKind(kind) || IsTriggerFlashKind(kind); }

// These parsers leave hasValue and automatic false, so Flags() is 0 for such a setting; what was
// read is in value or area.
bool ParseTarnSetting(const std::string& text, ControlSetting* setting) {
  return IsGeometryKind(setting->control->kind) ? ParseGeometry(text, setting) : ParseTriggerFlash(text, setting);
}

std::string TarnForms(const ControlSetting& setting) {
  const ControlKind kind = setting.control->kind;
  if (IsTriggerFlashKind(kind)) return TriggerFlashForms(kind);
  if (kind == ControlKind::kImageAoi) return "aoi=X,Y,W,H (whole numbers: position and size in pixels)";
  return std::string(setting.control->name) + "=N, N one of " + ResampleFactorsText(kind);
}

}  // namespace

long ControlSetting::Flags() const {
  // IAMCameraControl gives its Auto and Manual flags the same values, so these constants serve
  // both interfaces.
  return (hasValue ? VideoProcAmp_Flags_Manual : 0) | (automatic ? VideoProcAmp_Flags_Auto : 0);
}

int ParseControlSetting(const std::string& text, ControlSetting* setting, std::string* error) {
  *setting = ControlSetting();
  setting->text = text;
  const size_t equals = text.find('=');
  // Without "=" the whole text is taken as the name, so a bare known property gets the message
  // about its form and not the one for an unknown name.
  const std::string name = text.substr(0, equals);
  setting->control = FindNamedControl(name);
  if (setting->control == nullptr) {
    *error = "unknown property \"" + name + "\" in \"" + text + "\"; the properties are " + NamedControlList();
    return kExitUnknownControl;
  }
  if (IsTarnKind(setting->control->kind)) {
    if (equals != std::string::npos && ParseTarnSetting(text.substr(equals + 1), setting)) return kExitOk;
    *error = "malformed setting \"" + text + "\": it takes the form " + TarnForms(*setting);
    return kExitBadControlValue;
  }
  const bool modeBit = setting->control->kind == ControlKind::kVideoControlMode;
  const std::string forms = modeBit ? name + "=0 or " + name + "=1"
                                    : name + "=VALUE (a whole number), " + name + "=auto or " + name + "=VALUE,auto";
  // Only "auto" is refused for a mode bit here; a number such as 2 passes and fails later against
  // the range 0..1 that DeviceControls::GetRange reports.
  if (equals == std::string::npos || !ParseValue(text.substr(equals + 1), setting) || (modeBit && setting->automatic)) {
    *error = "malformed setting \"" + text + "\": it takes the form " + forms;
    return kExitBadControlValue;
  }
  return kExitOk;
}

}  // namespace tarncap
