// Control functions that wait for the simulated cameras: a test blocks on the simulator's own
// progress instead of looking at it again and again.
#include <chrono>
#include <condition_variable>
#include <string>

#include "sim/acquisition.h"
#include "sim/simctl.h"

using namespace sim;

namespace {

// Notified under Lib().lock for every frame a camera completes.
std::condition_variable_any& FrameCompleted() {
  static std::condition_variable_any completed;
  return completed;
}

void NotifyWaiters(SimCamera&) { FrameCompleted().notify_all(); }

const bool kWaitersRegistered = RegisterFrameHook(&NotifyWaiters);

}  // namespace

SIMCTL_API int simctl_WaitForFrames(DWORD cameraId, long long frames, DWORD timeoutMs) {
  std::unique_lock<std::recursive_mutex> lock(Lib().lock);
  const auto reached = [&] {
    SimCamera* camera = FindByCameraId(cameraId);
    return camera == nullptr || static_cast<long long>(camera->acquisition.framesCompleted) >= frames;
  };
  const bool done = FrameCompleted().wait_for(lock, std::chrono::milliseconds(timeoutMs), reached);
  if (FindByCameraId(cameraId) == nullptr) return Refuse("no camera with camera id " + std::to_string(cameraId));
  if (!done)
    return Refuse("camera " + std::to_string(cameraId) + " completed fewer than " + std::to_string(frames) +
                  " frames in the time");
  return 0;
}
