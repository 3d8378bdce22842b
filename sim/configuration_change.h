// Changing a camera's configuration as a whole (a parameter set loaded, the reset to the scenario's
// defaults): the change is made first, then checked against what a live camera must not change,
// and taken back when the camera refuses it.
#pragma once

#include "sim/sim_camera.h"

namespace sim {

// Gives the camera this configuration, but keeps the rate it measures while live. Lock held.
void AssignConfiguration(SimCamera& camera, const CameraConfiguration& configuration);

// After the camera's configuration changed from `before`: each change a live camera must not make
// (colour mode, image size, subsampling, binning, sensor scaler) is a protocol violation of
// `entryPoint`. When the camera refuses one (live_reconfigure = refuse) it gets `before` back and
// the refusal is the answer; else kSuccess. Lock held.
INT CommitConfiguration(SimCamera& camera, const char* entryPoint, const CameraConfiguration& before);

}  // namespace sim
