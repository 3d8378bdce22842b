// Control function for latency measurements: when a recent frame was completed.
#include "sim/acquisition.h"
#include "sim/simctl.h"

using namespace sim;

SIMCTL_API int simctl_GetFrameCompletionTime(DWORD cameraId, unsigned long long frameNumber, LONGLONG* counter) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  SimCamera* camera = FindByCameraId(cameraId);
  if (camera == nullptr || counter == nullptr) return -1;
  const AcquisitionModel& model = camera->acquisition;
  if (frameNumber == 0 || frameNumber > model.framesCompleted ||
      model.framesCompleted - frameNumber >= AcquisitionModel::kCompletionTicks)
    return -1;
  *counter = model.completionTicks[frameNumber % AcquisitionModel::kCompletionTicks];
  return 0;
}
