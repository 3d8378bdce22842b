// Simulated camera state of the controls family.
#pragma once

namespace sim {

struct ControlsModel {};

}  // namespace sim
