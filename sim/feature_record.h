// Shared pieces of the simulated command-style feature families: the record a command carries,
// and the prologue that finds the camera and answers 155 for a family the camera lacks.
#pragma once

#include <cstring>
#include <mutex>

#include "sim/sim_camera.h"

namespace sim {

// The (pointer, size) of one command; the size must match the record exactly.
struct CommandRecord {
  void* data;
  UINT size;

  template <class T>
  INT Write(const T& value) const {
    if (data == nullptr || size != sizeof(T)) return kInvalidParameter;
    std::memcpy(data, &value, sizeof(T));
    return kSuccess;
  }
  template <class T>
  bool Read(T* value) const {
    if (data == nullptr || size != sizeof(T)) return false;
    std::memcpy(value, data, sizeof(T));
    return true;
  }
};

// Stores a 4-byte value into a setting; out-of-range values are refused and change nothing.
template <class Setting>
INT Store(SimCamera& camera, const CommandRecord& record, Setting& setting) {
  INT value = 0;
  if (!record.Read(&value)) return Fail(camera, kInvalidParameter, "the command needs a 4-byte record");
  if (!setting.Accepts(value)) return Fail(camera, kInvalidParameter, "value out of range");
  setting.value = value;
  return kSuccess;
}

inline INT Switch(bool& target, bool on) {
  target = on;
  return kSuccess;
}

inline INT UnknownCommand(SimCamera& camera) { return Fail(camera, kInvalidParameter, "unknown command"); }
inline INT Absent(SimCamera& camera) { return Fail(camera, kNotSupported, "the camera lacks this feature"); }

// Runs body(camera) under the library lock for the open camera of hCam.
template <class Body>
INT WithCamera(HCAM hCam, Body body) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT status = kSuccess;
  SimCamera* camera = OpenCamera(hCam, &status);
  return camera == nullptr ? status : body(*camera);
}

// The same when present(camera), else 155.
template <class Present, class Body>
INT WithFeature(HCAM hCam, Present present, Body body) {
  return WithCamera(hCam, [&](SimCamera& camera) { return present(camera) ? body(camera) : Absent(camera); });
}

}  // namespace sim
