// Simulated camera state of the geometry family.
#pragma once

namespace sim {

struct GeometryModel {};

}  // namespace sim
