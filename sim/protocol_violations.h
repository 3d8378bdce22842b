// Changes a client must not make to a camera while it captures live: the camera's library forbids
// them, or they corrupt the capture (a memory freed that the camera writes into, a colour mode or
// image size that no longer fits the memories of the sequence). Each one is counted for
// simctl_GetProtocolViolations. The call then goes on as if the camera were not live, or, with the
// camera key `live_reconfigure = refuse`, answers -1 and changes nothing.
#pragma once

#include <string>

#include "sim/sim_camera.h"

namespace sim {

// For a call about to make the change `what` describes ("colour mode 0 to 1"): kSuccess while the
// camera is not live or the change is only counted, else the status to answer. Lock held.
INT CheckLiveChange(SimCamera& camera, const char* entryPoint, const std::string& what);

// Counts a misuse of a memory the client has locked, live or not: freeing it (the library would
// hand it back while the client still reads it) or writing into it (the frame stamp it had when it
// was locked changed by its unlock). Lock held.
void RecordLockedMemoryViolation(SimCamera& camera, const char* entryPoint, INT memoryId, const char* what);

// True while the camera captures live and this memory is one it writes into: one of the sequence,
// or without a sequence the active memory. Lock held.
bool IsLiveTarget(const SimCamera& camera, INT memoryId);

// The violations of the camera with this camera id (0: of all cameras) since the last reset, and
// the text of the last of them. Lock held.
int ProtocolViolationCount(DWORD cameraId, std::string* last);
// Forgets them all (simctl_ResetScenario); takes the lock.
void ClearProtocolViolations();

}  // namespace sim
