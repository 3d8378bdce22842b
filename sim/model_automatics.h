// Simulated camera state of the automatics family.
#pragma once

namespace sim {

struct AutomaticsModel {};

}  // namespace sim
