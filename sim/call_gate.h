// One-shot gates at the start of a named entry point, for tests that need a client thread held
// just before a particular camera call while other threads go on (simctl_SetCallGate).
#pragma once

#include "sim/model_table.h"

namespace sim {

// Called by every exported entry point before it is counted, logged or run, outside the library's
// lock: when a gate is set for the entry point, signals its entered event and waits for its
// release event; the gate is then gone.
void PassCallGate(Entry entry);

}  // namespace sim
