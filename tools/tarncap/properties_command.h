// `tarncap properties`: the property pages of a device's filter or of its output pin, in the
// system's modal property frame, as graph editors open them.
#pragma once

#include <string>

namespace tarncap {

// An ExitCode once the frame is closed; the device as FindDevice takes it.
int PropertiesCommand(const std::string& device, bool pin);

}  // namespace tarncap
