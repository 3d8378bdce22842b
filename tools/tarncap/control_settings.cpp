/*
 * Applies a list of parsed settings to one device in two passes, so that a setting that fails its
 * check stops the run before the camera is changed. Each setting is routed by its kind to a family
 * object, which does both its check and its making. The standard family here works through
 * DeviceControls, while the geometry and the trigger and flash families are held by DeviceControls
 * itself.
 */
#include "tools/tarncap/control_settings.h"

#include <vfwmsgs.h>

#include <cstdio>

#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/text.h"

namespace tarncap {
namespace {

std::string Answered(const ControlAnswer& answer) {
  return std::string(answer.call) + " answered " + DescribeHresult(answer.hr);
}

// The properties of IAMVideoProcAmp and IAMCameraControl and the mode bits of IAMVideoControl.
class StandardSettings : public SettingFamily {
 public:
  explicit StandardSettings(const DeviceControls& controls) : m_controls(controls) {}
  int Check(const std::string& device, const ControlSetting& setting) const override;
  int Make(const std::string& device, const ControlSetting& setting) const override;

 private:
  // Borrowed, not owned: the DeviceControls must outlive this object.
  const DeviceControls& m_controls;
};

// The tests go from the general to the particular: interface, property, flags, value. The later
// ones rely on the range that a successful GetRange filled in.
int StandardSettings::Check(const std::string& device, const ControlSetting& setting) const {
  const char* name = setting.control->name;
  ControlRange range;
  const ControlAnswer answer = m_controls.GetRange(*setting.control, &range);
  if (answer.hr == E_NOINTERFACE)
    return Fail(kExitControlNotOffered,
                device + " does not offer " + name + ": its filter has no " + InterfaceName(setting.control->kind));
  if (answer.hr == E_PROP_ID_UNSUPPORTED)
    return Fail(kExitControlNotOffered, device + " does not offer " + name + " (" + Answered(answer) + ")");
  if (FAILED(answer.hr))
    return Fail(kExitControlRefused, device + " does not tell the range of " + name + ": " + Answered(answer));
  // The flags asked for that the device lacks. "10,auto" asks for Auto and Manual; if the caps
  // hold Manual only, Auto is left and the message names just that.
  const long missing = setting.Flags() & ~range.capsFlags;
  if (missing != 0)
    return Fail(kExitControlNotOffered, device + " does not offer " + name + " as " + DescribeControlFlags(missing) +
                                            "; it offers it as " + DescribeControlFlags(range.capsFlags));
  // "auto" alone carries no number, so its value of 0 is not held against the range.
  if (setting.hasValue && !InControlRange(setting.value, range))
    return Fail(kExitOutOfRange, "\"" + setting.text + "\" is out of range for " + device + ": " + name + " takes " +
                                     DescribeControlRange(range));
  return kExitOk;
}

// Reads the property back after setting it, because the driver may settle on something other than
// what was asked.
int StandardSettings::Make(const std::string& device, const ControlSetting& setting) const {
  const ControlAnswer answer = m_controls.Set(*setting.control, setting.value, setting.Flags());
  if (FAILED(answer.hr))
    return Fail(kExitControlRefused, device + " refused \"" + setting.text + "\": " + Answered(answer));
  ControlValue taken;
  const ControlAnswer reading = m_controls.Get(*setting.control, &taken);
  if (FAILED(reading.hr)) {
    // The Set has succeeded by now, so a failed reading is only reported and the result stays
    // kExitOk.
    std::printf("%s: made; what the camera took cannot be read: %s\n", setting.text.c_str(), Answered(reading).c_str());
  } else if (setting.control->kind == ControlKind::kVideoControlMode) {
    // The flags are left out for a mode bit, as DeviceControls reports Manual for it whenever the
    // reading succeeds.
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
  const StandardSettings standard(controls);
  // Returns references to objects that live in controls or in this function, so they are good only
  // as long as both exist.
  auto familyOf = [&](const ControlSetting& setting) -> const SettingFamily& {
    const ControlKind kind = setting.control->kind;
    if (IsGeometryKind(kind)) return controls.Geometry();
    if (IsTriggerFlashKind(kind)) return controls.TriggerFlash();
    return standard;
  };
  // Nothing is set in this loop. Merging it with the next one would let early settings through
  // before a later one is found wrong.
  for (const auto& setting : settings) {
    const int code = familyOf(setting).Check(deviceText, setting);
    if (code != kExitOk) return code;
  }
  // A setting that passed its check can still be refused by the driver. A property named twice is
  // set twice, in the order given.
  for (const auto& setting : settings) {
    const int code = familyOf(setting).Make(deviceText, setting);
    if (code != kExitOk) return code;
  }
  return kExitOk;
}

}  // namespace tarncap
