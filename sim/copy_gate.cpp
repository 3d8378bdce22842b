#include "sim/copy_gate.h"

#include <windows.h>

#include <mutex>

#include "sim/no_throw.h"
#include "sim/simctl.h"

namespace sim {
namespace {

std::mutex g_gateLock;  // guards the two handles; never held while waiting
HANDLE g_entered = nullptr;
HANDLE g_release = nullptr;

}  // namespace

void PassCopyGate() {
  HANDLE entered = nullptr;
  HANDLE release = nullptr;
  {
    std::lock_guard<std::mutex> guard(g_gateLock);
    entered = g_entered;
    release = g_release;
    g_entered = nullptr;
    g_release = nullptr;
  }
  if (release == nullptr) return;
  if (entered != nullptr) SetEvent(entered);
  WaitForSingleObject(release, INFINITE);
}

}  // namespace sim

SIMCTL_API int simctl_SetCopyGate(HANDLE entered, HANDLE release) {
  return sim::NoThrow(-1, [&] {
    std::lock_guard<std::mutex> guard(sim::g_gateLock);
    sim::g_entered = entered;
    sim::g_release = release;
    return 0;
  });
}
