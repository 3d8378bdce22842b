#include "tools/tarncap/control_settings.h"

#include <vfwmsgs.h>

#include <cstdio>

#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/text.h"

namespace tarncap {
namespace {

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "tarncap: %s\n", message.c_str());
  return code;
}

std::string Answered(const ControlAnswer& answer) {
  return std::string(answer.call) + " answered " + DescribeHresult(answer.hr);
}

std::string DescribeRange(const ControlRange& range) {
  return std::to_string(range.minimum) + ".." + std::to_string(range.maximum) + " in steps of " +
         std::to_string(range.step);
}

// Inside the range and on its steps, counted from the minimum.
bool InRange(long value, const ControlRange& range) {
  if (value < range.minimum || value > range.maximum) return false;
  return range.step <= 0 || (static_cast<long long>(value) - range.minimum) % range.step == 0;
}

int Check(const DeviceControls& controls, const std::string& device, const ControlSetting& setting) {
  const char* name = setting.control->name;
  ControlRange range;
  const ControlAnswer answer = controls.GetRange(*setting.control, &range);
  if (answer.hr == E_NOINTERFACE)
    return Fail(kExitControlNotOffered,
                device + " does not offer " + name + ": its filter has no " + InterfaceName(setting.control->kind));
  if (answer.hr == E_PROP_ID_UNSUPPORTED)
    return Fail(kExitControlNotOffered, device + " does not offer " + name + " (" + Answered(answer) + ")");
  if (FAILED(answer.hr))
    return Fail(kExitControlRefused, device + " does not tell the range of " + name + ": " + Answered(answer));
  const long missing = setting.Flags() & ~range.capsFlags;
  if (missing != 0)
    return Fail(kExitControlNotOffered, device + " does not offer " + name + " as " + DescribeControlFlags(missing) +
                                            "; it offers it as " + DescribeControlFlags(range.capsFlags));
  if (setting.hasValue && !InRange(setting.value, range))
    return Fail(kExitOutOfRange, "\"" + setting.text + "\" is out of range for " + device + ": " + name + " takes " +
                                     DescribeRange(range));
  return kExitOk;
}

int Make(const DeviceControls& controls, const std::string& device, const ControlSetting& setting) {
  const ControlAnswer answer = controls.Set(*setting.control, setting.value, setting.Flags());
  if (FAILED(answer.hr))
    return Fail(kExitControlRefused, device + " refused \"" + setting.text + "\": " + Answered(answer));
  ControlValue taken;
  const ControlAnswer reading = controls.Get(*setting.control, &taken);
  if (FAILED(reading.hr)) {
    std::printf("%s: made; what the camera took cannot be read: %s\n", setting.text.c_str(), Answered(reading).c_str());
  } else if (setting.control->kind == ControlKind::kVideoControlMode) {
    std::printf("%s: the camera took %ld\n", setting.text.c_str(), taken.value);
  } else {
    std::printf("%s: the camera took %ld (%s)\n", setting.text.c_str(), taken.value,
                DescribeControlFlags(taken.flags).c_str());
  }
  return kExitOk;
}

}  // namespace

int ApplyControlSettings(const DeviceControls& controls, const VideoDevice& device,
                         const std::vector<ControlSetting>& settings) {
  const std::string deviceText = DescribeDevice(device);
  const DeviceGeometry& geometry = controls.Geometry();
  for (const auto& setting : settings) {
    const int code = IsGeometryKind(setting.control->kind) ? geometry.Check(deviceText, setting)
                                                           : Check(controls, deviceText, setting);
    if (code != kExitOk) return code;
  }
  for (const auto& setting : settings) {
    const int code = IsGeometryKind(setting.control->kind) ? geometry.Make(deviceText, setting)
                                                           : Make(controls, deviceText, setting);
    if (code != kExitOk) return code;
  }
  return kExitOk;
}

}  // namespace tarncap
