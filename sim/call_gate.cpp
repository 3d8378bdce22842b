#include "sim/call_gate.h"

#include <atomic>
#include <mutex>

#include "sim/call_log.h"
#include "sim/gate_handles.h"
#include "sim/no_throw.h"
#include "sim/simctl.h"

namespace sim {
namespace {

std::mutex g_gateLock;  // guards g_gates; never held while waiting
GateHandles g_gates[kTnEntryPointCount];
// Gates set and not yet passed: every call of every entry point asks, so it asks this first
// instead of taking the lock.
std::atomic<int> g_armedGates{0};

}  // namespace

void PassCallGate(Entry entry) {
  if (g_armedGates.load() == 0) return;
  GateHandles gate;
  {
    std::lock_guard<std::mutex> guard(g_gateLock);
    gate = TakeGate(g_gates[static_cast<int>(entry)]);
    if (gate.release != nullptr) --g_armedGates;
  }
  WaitAtGate(gate);
}

}  // namespace sim

SIMCTL_API int simctl_SetCallGate(const char* entryPoint, HANDLE entered, HANDLE release) {
  return sim::NoThrow(-1, [&] {
    const int index = sim::EntryIndexOf(entryPoint);
    if (index < 0) return -1;
    std::lock_guard<std::mutex> guard(sim::g_gateLock);
    sim::GateHandles& gate = sim::g_gates[index];
    if (gate.release != nullptr) --sim::g_armedGates;
    gate = sim::GateHandles{entered, release};
    if (gate.release != nullptr) ++sim::g_armedGates;
    return 0;
  });
}
