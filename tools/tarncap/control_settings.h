// Settings made on a device: every one checked against what the device reports (offered, with
// the Auto or Manual flag it asks for, inside the range; for the image geometry the interface and
// the factor; for the trigger the kind, for the flash its times' ranges) before any is made, then
// made in order, each followed by what the camera took. The first refusal ends the run; the
// settings made before it stay. Messages go to stderr, what the camera took to stdout.
#pragma once

#include <string>
#include <vector>

#include "tools/tarncap/control_setting.h"
#include "tools/tarncap/device_controls.h"
#include "tools/tarncap/devices.h"

namespace tarncap {

// An ExitCode.
int ApplyControlSettings(const DeviceControls& controls, const VideoDevice& device,
                         const std::vector<ControlSetting>& settings);

}  // namespace tarncap
