// Control functions for latency and pacing measurements: when a recent frame was due and when it
// was completed.
#include "sim/acquisition.h"
#include "sim/no_throw.h"
#include "sim/simctl.h"

using namespace sim;

namespace {

// The times of one of the camera's last frames, or null for an unknown camera or a frame not (or
// no longer) recorded. Lock held.
const AcquisitionModel::FrameTimes* RecordedFrame(DWORD cameraId, unsigned long long frameNumber) {
  SimCamera* camera = FindByCameraId(cameraId);
  if (camera == nullptr) return nullptr;
  const AcquisitionModel& model = camera->acquisition;
  if (frameNumber == 0 || frameNumber > model.framesCompleted ||
      model.framesCompleted - frameNumber >= AcquisitionModel::kRecentFrames)
    return nullptr;
  return &model.frameTimes[frameNumber % AcquisitionModel::kRecentFrames];
}

}  // namespace

SIMCTL_API int simctl_GetFrameCompletionTime(DWORD cameraId, unsigned long long frameNumber, LONGLONG* counter) {
  return NoThrow(-1, [&] {
    std::lock_guard<std::recursive_mutex> guard(Lib().lock);
    const AcquisitionModel::FrameTimes* frame = RecordedFrame(cameraId, frameNumber);
    if (frame == nullptr || counter == nullptr) return -1;
    *counter = frame->completion;
    return 0;
  });
}

SIMCTL_API int simctl_GetFrameDeadline(DWORD cameraId, unsigned long long frameNumber, LONGLONG* counter) {
  return NoThrow(-1, [&] {
    std::lock_guard<std::recursive_mutex> guard(Lib().lock);
    const AcquisitionModel::FrameTimes* frame = RecordedFrame(cameraId, frameNumber);
    if (frame == nullptr || frame->deadline == 0 || counter == nullptr) return -1;
    *counter = frame->deadline;
    return 0;
  });
}
