/*
 * Keeps one pair of gate handles that the next copy takes out under a lock of its own. The wait
 * happens after that lock is released, so simctl_SetCopyGate never blocks behind a held copy.
 */
#include "sim/copy_gate.h"

#include <mutex>

#include "sim/gate_handles.h"
#include "sim/no_throw.h"
#include "sim/simctl.h"

namespace sim {
namespace {

std::mutex g_gateLock;  // guards g_gate; never held while waiting
GateHandles g_gate;

}  // namespace

void PassCopyGate() {
  GateHandles gate;
  {
    std::lock_guard<std::mutex> guard(g_gateLock);
    gate = TakeGate(g_gate);
  }
  WaitAtGate(gate);
}

}  // namespace sim

SIMCTL_API int simctl_SetCopyGate(HANDLE entered, HANDLE release) {
  return sim::NoThrow(-1, [&] {
    std::lock_guard<std::mutex> guard(sim::g_gateLock);
    sim::g_gate = sim::GateHandles{entered, release};
    return 0;
  });
}
