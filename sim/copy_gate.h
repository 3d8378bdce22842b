// A one-shot gate in the copy of a locked image memory, for tests that need a copy to be under way
// while the camera goes on completing frames (simctl_SetCopyGate).
#pragma once

namespace sim {

// Called by tn_CopyImageMem outside the library's lock, before it copies a locked memory: when a
// gate is set, signals its entered event and waits for its release event; the gate is then gone.
void PassCopyGate();

}  // namespace sim
