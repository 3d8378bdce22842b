/*
 * Opens the named device first and hands its filter's controls to ApplyControlSettings only once
 * that succeeded; a failed open returns its code with no setting tried.
 */
#include "tools/tarncap/set_command.h"

#include "tools/tarncap/control_settings.h"
#include "tools/tarncap/device_choice.h"
#include "tools/tarncap/exit_codes.h"

namespace tarncap {

int SetCommand(const std::string& selector, const std::vector<ControlSetting>& settings) {
  OpenedDevice opened;
  const int code = OpenNamedDevice(selector, &opened);
  if (code != kExitOk) return code;
  return ApplyControlSettings(DeviceControls(opened.filter.Get()), *opened.device, settings);
}

}  // namespace tarncap
