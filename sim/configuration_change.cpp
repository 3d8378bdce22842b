/*
 * Swaps a camera's configuration as a whole and takes the swap back if a live camera refuses part
 * of it. The caller keeps a copy of the old configuration, makes the change and then calls
 * CommitConfiguration, which compares the two and restores the copy on a refusal.
 */
#include "sim/configuration_change.h"

#include <string>

#include "sim/protocol_violations.h"

namespace sim {
namespace {

std::string Size(const TN_RECT& aoi) { return std::to_string(aoi.s32Width) + "x" + std::to_string(aoi.s32Height); }

std::string FromTo(const char* what, INT from, INT to) {
  return std::string(what) + " " + std::to_string(from) + " to " + std::to_string(to);
}

}  // namespace

void AssignConfiguration(SimCamera& camera, const CameraConfiguration& configuration) {
  // Saved first because the assignment overwrites the geometry, and the measured rate with it.
  const double measuredFps = camera.geometry.measuredFps;
  camera.Configuration() = configuration;
  camera.geometry.measuredFps = measuredFps;
}

INT CommitConfiguration(SimCamera& camera, const char* entryPoint, const CameraConfiguration& before) {
  const GeometryModel& now = camera.geometry;
  const GeometryModel& was = before.geometry;
  const struct {
    bool made;
    std::string what;
  } changes[] = {
      {camera.colorMode != before.colorMode, FromTo("colour mode", before.colorMode, camera.colorMode)},
      {camera.aoi.s32Width != before.aoi.s32Width || camera.aoi.s32Height != before.aoi.s32Height,
       "image size " + Size(before.aoi) + " to " + Size(camera.aoi)},
      {now.subsampling != was.subsampling, FromTo("subsampling mode", was.subsampling, now.subsampling)},
      {now.binning != was.binning, FromTo("binning mode", was.binning, now.binning)},
      {now.scaler.currentMode != was.scaler.currentMode || now.scaler.currentFactor != was.scaler.currentFactor,
       "sensor scaler changed"},
  };
  // Changes are checked in table order up to the first refusal. The restore then undoes all of
  // them, including those already accepted.
  for (const auto& change : changes) {
    if (!change.made) continue;
    const INT status = CheckLiveChange(camera, entryPoint, change.what);
    if (status == kSuccess) continue;
    AssignConfiguration(camera, before);
    return status;
  }
  return kSuccess;
}

}  // namespace sim
