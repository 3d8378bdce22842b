// Simulated camera state of the acquisition family.
#pragma once

namespace sim {

struct AcquisitionModel {};

}  // namespace sim
