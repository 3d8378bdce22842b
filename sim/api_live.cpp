// Live capture, single frames, triggers and the VSync count.
#include "sim/acquisition.h"
#include "sim/model_table.h"

namespace sim {
namespace {

constexpr INT kGetLive = 0x8000;

bool HasTarget(const AcquisitionModel& model) {
  return !model.sequence.empty() || model.memories.count(model.activeMemoryId) != 0;
}

INT NoMemory(SimCamera& camera) { return Fail(camera, kNoSuccess, "no image memory to capture into"); }

}  // namespace
}  // namespace sim

using namespace sim;

// Any wait value starts live capture; 0x8000 asks whether it runs (1) or not (0), -1 when the
// camera cannot answer (a status would read as a live state).
SIM_MODEL(tn_CaptureVideo, (HCAM hCam, INT nMode)) {
  if (nMode == kGetLive) {
    INT live = -1;
    WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
      live = camera.acquisition.live ? 1 : 0;
      return kSuccess;
    });
    return live;
  }
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    AcquisitionModel& model = camera.acquisition;
    if (nMode > kGetLive) return Fail(camera, kInvalidParameter, "unknown live capture query");
    if (!HasTarget(model)) return NoMemory(camera);
    if (!StartLive(camera)) return Fail(camera, kNoSuccess, "the frame thread cannot be started");
    model.videoStarted = true;
    return kSuccess;
  });
}

// Every wait value stops at once (0x4000 forces, 0 does not wait, 1 waits: the simulator never has
// a frame half done); the frame thread has ended when the call returns.
SIM_MODEL(tn_StopLiveVideo, (HCAM hCam, INT nMode)) {
  LiveStop stopping;
  return WithCamera(hCam, [&](SimCamera& camera) -> INT {
    stopping = StopLive(camera);
    return kSuccess;
  });
}

// One frame. While a triggered capture runs it is the software trigger; otherwise a free-running
// capture ends and one frame is completed before the call returns.
SIM_MODEL(tn_FreezeVideo, (HCAM hCam, INT nMode)) {
  LiveStop stopping;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    AcquisitionModel& model = camera.acquisition;
    if (!HasTarget(model)) return NoMemory(camera);
    if (model.live && camera.triggerMode != 0) {
      ++model.pendingTriggers;
      WakeLive(camera);
      return kSuccess;
    }
    stopping = StopLive(camera);
    model.videoStarted = true;
    ProduceFrame(camera);
    return kSuccess;
  });
}

SIM_MODEL(tn_HasVideoStarted, (HCAM hCam, INT* pValue)) {
  if (pValue == nullptr) return kInvalidParameter;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    *pValue = camera.acquisition.videoStarted ? 1 : 0;
    return kSuccess;
  });
}

SIM_MODEL(tn_ForceTrigger, (HCAM hCam)) {
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    if (!camera.acquisition.live || camera.triggerMode == 0)
      return Fail(camera, kNoSuccess, "no capture is waiting for a trigger");
    ++camera.acquisition.pendingTriggers;
    WakeLive(camera);
    return kSuccess;
  });
}

// The first output counts the sensor's frames (also lost and failed ones), the second the frames
// completed into a memory.
SIM_MODEL(tn_GetVsyncCount, (HCAM hCam, LONG* plIntr, LONG* plActIntr)) {
  if (plIntr == nullptr) return kInvalidParameter;
  return WithOpenCamera(hCam, [&](SimCamera& camera) -> INT {
    *plIntr = camera.acquisition.vsyncCount;
    if (plActIntr != nullptr) *plActIntr = static_cast<LONG>(camera.acquisition.framesCompleted);
    return kSuccess;
  });
}
