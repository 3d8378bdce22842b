// "tn_Configuration": settings of the library rather than of a camera (it takes no camera handle).
// Command 10 answers the start-up parameter set setting, the scenario's library key
// startup_parameter_set: 0 none, 1 or 2 the camera starts with its stored set.
#include <mutex>

#include "sim/model_table.h"
#include "sim/sim_camera.h"

namespace sim {
namespace {

constexpr UINT kStartupParameterSet = 10;

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_Configuration, (UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  if (nCommand != kStartupParameterSet) return kNotSupported;
  if (pParam == nullptr || cbSizeOfParam != sizeof(UINT)) return kInvalidParameter;
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  *static_cast<UINT*>(pParam) = Lib().startupParameterSet;
  return kSuccess;
}
