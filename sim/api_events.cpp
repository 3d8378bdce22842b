// Camera events and notification messages: the library keeps a duplicate of each event handle
// handed in, so a client that closes its handle early cannot make the library signal a stranger's
// object; a window registered for a kind gets a message whenever the kind's event happens.
#include "sim/acquisition.h"
#include "sim/model_table.h"

namespace sim {
namespace {

INT SetSignalling(SimCamera& camera, INT kind, bool enabled) {
  auto found = camera.acquisition.events.find(kind);
  if (found == camera.acquisition.events.end()) return Fail(camera, kNoSuccess, "event not initialised");
  found->second.enabled = enabled;
  return kSuccess;
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_InitEvent, (HCAM hCam, HANDLE hEvent, INT nWhich)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    HANDLE duplicate = nullptr;
    if (hEvent == nullptr || nWhich <= 0 ||
        !DuplicateHandle(GetCurrentProcess(), hEvent, GetCurrentProcess(), &duplicate, 0, FALSE, DUPLICATE_SAME_ACCESS))
      return Fail(camera, kInvalidParameter, "not an event handle");
    CameraEvent& event = camera.acquisition.events[nWhich];
    if (event.handle != nullptr) CloseHandle(event.handle);
    event = CameraEvent{duplicate, false};
    return kSuccess;
  });
}

SIM_MODEL(tn_EnableEvent, (HCAM hCam, INT nWhich)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) { return SetSignalling(camera, nWhich, true); });
}

SIM_MODEL(tn_DisableEvent, (HCAM hCam, INT nWhich)) {
  return WithCamera(hCam, [&](SimCamera& camera) { return SetSignalling(camera, nWhich, false); });
}

// Exiting an event that is not registered does nothing.
SIM_MODEL(tn_ExitEvent, (HCAM hCam, INT nWhich)) {
  return WithCamera(hCam, [&](SimCamera& camera) -> INT {
    auto found = camera.acquisition.events.find(nWhich);
    if (found == camera.acquisition.events.end()) return kSuccess;
    CloseHandle(found->second.handle);
    camera.acquisition.events.erase(found);
    return kSuccess;
  });
}

// A null window ends the kind's messages; a window that is gone by then gets none.
SIM_MODEL(tn_EnableMessage, (HCAM hCam, INT nWhich, HWND hWnd)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    if (nWhich <= 0) return Fail(camera, kInvalidParameter, "no such event kind");
    if (hWnd == nullptr)
      camera.acquisition.messageWindows.erase(nWhich);
    else
      camera.acquisition.messageWindows[nWhich] = hWnd;
    return kSuccess;
  });
}
