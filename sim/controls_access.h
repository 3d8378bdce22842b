// Shared plumbing of the controls family's models.
#pragma once

#include <string>

#include "sim/sim_camera.h"

namespace sim {

constexpr INT kQueryCode = 0x8000;  // value entry points: codes from here on ask instead of set

// Runs body(camera) on the open camera of hCam with the library lock held. Without one the
// answer is the handle status, or -1 for a query, which reports its failure as -1.
template <class Body>
INT WithCamera(HCAM hCam, bool query, Body body) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT status = kSuccess;
  SimCamera* camera = OpenCamera(hCam, &status);
  if (camera == nullptr) return query ? kNoSuccess : status;
  return body(*camera);
}

// Refuses a value outside [min, max] with kInvalidParameter (or the given status) and a text
// naming it; true when the value is in range.
inline bool CheckRange(SimCamera& camera, const char* what, long long value, long long min, long long max, INT* status,
                       INT failure = kInvalidParameter) {
  if (value >= min && value <= max) return true;
  std::string text = std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(min) + " to " +
                     std::to_string(max);
  *status = Fail(camera, failure, text.c_str());
  return false;
}

// A 4-byte command parameter: the record pointer when it is present and big enough, else null.
template <class T>
T* Param(void* pointer, UINT size) {
  return pointer != nullptr && size >= sizeof(T) ? static_cast<T*>(pointer) : nullptr;
}

// The setters of the controls family that a parameter set applies as well: kSuccess, or the status
// of a refusal with its reason for tn_GetError. The hardware gains: master, red, green, blue, each
// 0 to 100 or -1 to keep it, all checked before any is taken. The gamma: 1 to 1000 (hundredths). A
// raster-operation effect: one supported effect bit, switched on (1) or off (0).
INT SetHardwareGains(SimCamera& camera, const INT (&gains)[4]);
INT SetGamma(SimCamera& camera, INT gamma);
INT SetRopEffect(SimCamera& camera, INT effect, INT on);

// One command-style value with a range: what a command does to it.
enum class ValueCommand { kRange, kDefault, kCurrent, kSet };
struct RangedValue {
  const char* name;
  UINT min, max, byDefault;
  UINT* current;
};
// Runs one command on the value: a range record (minimum, maximum, increment 1, zero-filled up to
// rangeBytes), the default, the current value, or a new value within the range; the parameter is
// checked for room first.
INT RunValueCommand(SimCamera& camera, ValueCommand command, const RangedValue& value, void* param, UINT size,
                    UINT rangeBytes = 3 * sizeof(UINT));

}  // namespace sim
