// Scenario keys of the acquisition family: image memory line layout, frame content and what the
// camera does with a change it must not make while live.
#include "sim/scenario.h"

namespace sim {
namespace {

bool TakeRange(KeyValues& keys, const char* key, long long min, long long max, INT* target, std::string* error) {
  std::string value;
  if (!TakeKey(keys, key, &value)) return true;
  long long number = 0;
  if (ParseInt(value, &number) && number >= min && number <= max) {
    *target = static_cast<INT>(number);
    return true;
  }
  *error = std::string("bad value for ") + key + ": " + value;
  return false;
}

bool InitAcquisition(SimCamera& camera, KeyValues& keys, std::string* error) {
  AcquisitionModel& model = camera.acquisition;
  if (!TakeRange(keys, "pitch_padding", 0, 4096, &model.pitchPadding, error)) return false;
  if (!TakeRange(keys, "pitch_align", 1, 4096, &model.pitchAlign, error)) return false;
  std::string value;
  if (TakeKey(keys, "frame_content", &value)) {
    if (value != "stamp" && value != "full") {
      *error = "frame_content must be stamp or full: " + value;
      return false;
    }
    model.fullWrite = value == "full";
  }
  if (TakeKey(keys, "live_reconfigure", &value)) {
    if (value != "count" && value != "refuse") {
      *error = "live_reconfigure must be count or refuse: " + value;
      return false;
    }
    model.refuseLiveReconfigure = value == "refuse";
  }
  return true;
}

const bool kRegistered = RegisterCameraInitialiser(&InitAcquisition);

}  // namespace
}  // namespace sim
