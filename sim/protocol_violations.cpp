/*
 * Keeps a count and the latest text of client misuses, once for all cameras and once per camera
 * id, both in the shared Library. The checks word a message and hand it to RecordForCamera, which
 * updates the two together so that they agree. ProtocolViolationCount reads them and
 * ClearProtocolViolations empties them.
 */
#include "sim/protocol_violations.h"

#include <algorithm>

namespace sim {
namespace {

void Record(ViolationCount& record, const std::string& text) {
  ++record.count;
  record.last = text;
}

void RecordForCamera(const SimCamera& camera, const std::string& text) {
  Library& library = Lib();
  Record(library.violations, text);
  // The index operator creates the camera's record on its first violation.
  Record(library.violationsByCamera[camera.cameraId], text);
}

}  // namespace

// A refused change is counted too, since recording comes before the decision. Only a refusal goes
// through Fail and so becomes the camera's last error.
INT CheckLiveChange(SimCamera& camera, const char* entryPoint, const std::string& what) {
  if (!camera.acquisition.live) return kSuccess;
  RecordForCamera(camera, "camera " + std::to_string(camera.cameraId) + ": " + entryPoint + ": " + what +
                              " while live" + (camera.acquisition.refuseLiveReconfigure ? " (refused)" : ""));
  if (!camera.acquisition.refuseLiveReconfigure) return kSuccess;
  return Fail(camera, kNoSuccess, ("not allowed while live capture runs: " + what).c_str());
}

void RecordLockedMemoryViolation(SimCamera& camera, const char* entryPoint, INT memoryId, const char* what) {
  RecordForCamera(camera, "camera " + std::to_string(camera.cameraId) + ": " + entryPoint + ": memory " +
                              std::to_string(memoryId) + " " + what + " while locked");
}

bool IsLiveTarget(const SimCamera& camera, INT memoryId) {
  const AcquisitionModel& model = camera.acquisition;
  if (!model.live) return false;
  if (model.sequence.empty()) return model.activeMemoryId == memoryId;
  // Once there is a sequence, the active memory counts only if it is part of it.
  return std::find(model.sequence.begin(), model.sequence.end(), memoryId) != model.sequence.end();
}

int ProtocolViolationCount(DWORD cameraId, std::string* last) {
  const Library& library = Lib();
  if (cameraId == 0) {
    *last = library.violations.last;
    return library.violations.count;
  }
  // A lookup with find adds no empty record for a camera without violations.
  auto found = library.violationsByCamera.find(cameraId);
  if (found == library.violationsByCamera.end()) {
    last->clear();
    return 0;
  }
  *last = found->second.last;
  return found->second.count;
}

void ClearProtocolViolations() {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  Lib().violations = ViolationCount();
  Lib().violationsByCamera.clear();
}

}  // namespace sim
