// Control functions of the acquisition family.
#include <string>

#include "sim/acquisition.h"
#include "sim/no_throw.h"
#include "sim/simctl.h"

using namespace sim;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Runs body(camera) under the lock; body answers an empty text on success, else the refusal. The
// exports built on it catch every exception here (sim/no_throw.h).
template <class Body>
int WithCameraId(DWORD cameraId, Body body) {
  // An exception in the body comes back as -1. The inner block ends the guard before Refuse is
  // called, so only the lookup and the body run under it.
  return NoThrow(-1, [&] {
    std::string refusal;
    {
      Guard guard(Lib().lock);
      SimCamera* camera = FindByCameraId(cameraId);
      refusal = camera != nullptr ? body(*camera) : "no camera with camera id " + std::to_string(cameraId);
    }
    return refusal.empty() ? 0 : Refuse(refusal);
  });
}

}  // namespace

SIMCTL_API int simctl_ConfigureLive(DWORD cameraId, int colorMode, int width, int height, double framesPerSecond,
                                    int triggerMode) {
  return WithCameraId(cameraId, [&](SimCamera& camera) -> std::string {
    // All checks come before the first assignment, so a refused call leaves the camera as it was.
    if (BitsOfColorMode(colorMode) == 0) return "unknown colour mode " + std::to_string(colorMode);
    // The negated comparison also refuses a rate that is NaN.
    if (width <= 0 || height <= 0 || !(framesPerSecond > 0)) return "bad live configuration";
    camera.colorMode = colorMode;
    camera.aoi.s32Width = width;
    camera.aoi.s32Height = height;
    camera.frameRate = framesPerSecond;
    camera.triggerMode = triggerMode;
    // Comes after the assignments, so that whatever it wakes finds the complete new configuration.
    WakeLive(camera);
    return std::string();
  });
}

SIMCTL_API int simctl_GetImageMemCount(DWORD cameraId) {
  return NoThrow(-1, [&] {
    Guard guard(Lib().lock);
    // Id 0 stands for all cameras together: with 2 and 3 memories the answer is 5. An unknown id
    // gives -1, which differs from a camera with no memories.
    if (cameraId == 0) {
      size_t count = 0;
      for (auto& camera : Lib().cameras) count += camera->acquisition.memories.size();
      return static_cast<int>(count);
    }
    SimCamera* camera = FindByCameraId(cameraId);
    return camera != nullptr ? static_cast<int>(camera->acquisition.memories.size()) : -1;
  });
}

SIMCTL_API long long simctl_GetFrameCount(DWORD cameraId) {
  return NoThrow(-1LL, [&] {
    Guard guard(Lib().lock);
    SimCamera* camera = FindByCameraId(cameraId);
    // Zero means a known camera without a completed frame; an unknown camera gives -1.
    return camera != nullptr ? static_cast<long long>(camera->acquisition.framesCompleted) : -1;
  });
}

SIMCTL_API int simctl_GetLiveCameraCount(void) {
  return NoThrow(-1, [&] {
    Guard guard(Lib().lock);
    int live = 0;
    for (auto& camera : Lib().cameras)
      if (camera->acquisition.live) ++live;
    return live;
  });
}

SIMCTL_API int simctl_UnplugCamera(DWORD cameraId) {
  // Declared out here so that it outlives the guard inside WithCameraId: what StopLive returns is
  // destroyed only after that guard has ended. As a local of the body it would be destroyed under
  // the lock.
  LiveStop stopping;
  return WithCameraId(cameraId, [&](SimCamera& camera) -> std::string {
    if (!camera.plugged) return "the camera is unplugged already";
    stopping = StopLive(camera);
    camera.plugged = false;
    // Signalled once capture is stopped and the flag is cleared, so the camera already counts as
    // unplugged.
    SignalEvent(camera, kEventRemoved);
    return std::string();
  });
}

// Sets the flag and signals the event; it does not start the capture that unplugging stopped.
SIMCTL_API int simctl_ReplugCamera(DWORD cameraId) {
  return WithCameraId(cameraId, [&](SimCamera& camera) -> std::string {
    if (camera.plugged) return "the camera is plugged in already";
    camera.plugged = true;
    SignalEvent(camera, kEventReconnected);
    return std::string();
  });
}

SIMCTL_API int simctl_InjectTransferFailures(DWORD cameraId, int count) {
  return WithCameraId(cameraId, [&](SimCamera& camera) -> std::string {
    if (count < 0) return "negative transfer failure count";
    // Replaces what is left of an earlier count instead of adding to it; 0 cancels the rest.
    camera.acquisition.transferFailuresToInject = count;
    return std::string();
  });
}

SIMCTL_API int simctl_SetFramesPaused(DWORD cameraId, int paused) {
  return WithCameraId(cameraId, [&](SimCamera& camera) -> std::string {
    // Any value other than 0 pauses.
    camera.acquisition.paused = paused != 0;
    WakeLive(camera);
    return std::string();
  });
}

SIMCTL_API int simctl_HardwareTrigger(DWORD cameraId, int count) {
  return WithCameraId(cameraId, [&](SimCamera& camera) -> std::string {
    // Pulses count only for a live camera with a trigger mode other than 0; they are not saved up
    // for a later capture.
    if (!camera.acquisition.live || camera.triggerMode == 0) return "no capture is waiting for a trigger";
    if (count <= 0) return "no trigger pulses";
    // Pulses add up: 2 and then 3 leave 5 pending if none was used in between.
    camera.acquisition.pendingTriggers += count;
    WakeLive(camera);
    return std::string();
  });
}

// Only stores the flag, without waking the live capture.
SIMCTL_API int simctl_SetFullWrite(DWORD cameraId, int fullWrite) {
  return WithCameraId(cameraId, [&](SimCamera& camera) -> std::string {
    camera.acquisition.fullWrite = fullWrite != 0;
    return std::string();
  });
}
