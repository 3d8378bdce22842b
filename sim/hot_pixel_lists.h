// The hot-pixel lists of tn_HotPixel: the software user list kept by the library, the lists the
// camera stores (factory and user) with their merge, and the software user list's files.
#pragma once

#include <windows.h>

#include "sim/sim_camera.h"

namespace sim {

// Runs a list or file command (0x8100 to 0x8112) of the camera of hCam: true with the answer in
// *status; false for any other command. Takes the library lock itself, and lets go of it while a
// file is read or written.
bool RunHotPixelListCommand(HCAM hCam, UINT command, void* param, UINT size, INT* status);

}  // namespace sim
