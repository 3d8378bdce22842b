// `tarncap controls`: the camera properties a device offers, with their ranges and the values
// they have now, and what its IAMVideoControl answers.
#pragma once

#include <string>

namespace tarncap {

// An ExitCode; the device as FindDevice takes it.
int ControlsCommand(const std::string& device);

}  // namespace tarncap
