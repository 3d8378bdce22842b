// The parameters of "tn_SetAutoParameter" and the per-frame step of the automatics that use them.
#pragma once

#include "sim/sim_camera.h"

namespace sim {

// The current value of one parameter named by its set code (value1, or value2 of a pair); the
// default while it was never set. Call with Lib().lock held.
double AutoParameterValue(const SimCamera& camera, INT setCode, bool second = false);
bool AutoParameterOn(const SimCamera& camera, INT setCode);

// One frame of the automatics that are on: exposure, gains and frame rate move toward their
// targets at the configured speeds. Registered as a frame hook; call with Lib().lock held.
void StepAutomatics(SimCamera& camera);

}  // namespace sim
