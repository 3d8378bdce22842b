// `tarncap trigger`: the capture graph with the camera in software-trigger mode, chosen as an
// application chooses it (ITarnTrigger, then IAMVideoControl::SetMode with
// VideoControlFlag_ExternalTriggerEnable), and one frame per software trigger (SetMode with
// VideoControlFlag_Trigger), each frame awaited in the frame tap before the next trigger.
#pragma once

#include "tools/tarncap/options.h"

namespace tarncap {

// An ExitCode; the options as ParseOptions completed them for the command.
int TriggerCommand(const Options& options);

}  // namespace tarncap
