// `tarncap list`: the video input devices, and for each Tarn device its camera and pin formats.
#pragma once

namespace tarncap {

// An ExitCode.
int ListDevicesCommand();

}  // namespace tarncap
