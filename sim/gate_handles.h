// The two events of a gate a test sets for one pass of a simulator thread.
#pragma once

#include <windows.h>

namespace sim {

struct GateHandles {
  HANDLE entered = nullptr;  // signalled when a thread reaches the gate; may be null
  HANDLE release = nullptr;  // what that thread then waits for; null: no gate
};

// Takes the gate out of `armed` (under the caller's lock), so that only one thread passes it.
inline GateHandles TakeGate(GateHandles& armed) {
  const GateHandles taken = armed;
  armed = GateHandles();
  return taken;
}

// Signals `entered` and waits for `release`; nothing without a release event. Never called with
// a lock held.
inline void WaitAtGate(const GateHandles& gate) {
  if (gate.release == nullptr) return;
  if (gate.entered != nullptr) SetEvent(gate.entered);
  WaitForSingleObject(gate.release, INFINITE);
}

}  // namespace sim
