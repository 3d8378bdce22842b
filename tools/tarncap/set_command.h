// `tarncap set`: camera properties set on a device, each followed by what the camera took.
#pragma once

#include <string>
#include <vector>

#include "tools/tarncap/control_setting.h"

namespace tarncap {

// An ExitCode; the device as FindDevice takes it.
int SetCommand(const std::string& device, const std::vector<ControlSetting>& settings);

}  // namespace tarncap
