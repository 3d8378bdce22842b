// Hot-pixel correction, bad-pixel correction and the model-specific device features.
#include <cstring>

#include "sim/controls_access.h"
#include "sim/hot_pixel_lists.h"
#include "sim/model_table.h"

namespace sim {
namespace {

constexpr UINT kSensorCorrection = 0x1, kCameraCorrection = 0x2, kSoftwareCorrection = 0x4;
constexpr UINT kHotPixelDisable = 0, kHotPixelSensorOff = 8;
constexpr UINT kHotPixelMode = 0x8000, kHotPixelSupported = 0x8001, kHotPixelDefault = 0x8002;
constexpr INT kBadPixelMode = 0x8000, kBadPixelThreshold = 0x8001, kBadPixelDefaultThreshold = 0x8002;
constexpr INT kDefaultThreshold = 30, kMaxThreshold = 255;
constexpr INT kBadPixelOff = 0, kBadPixelOn = 2;

INT EnableCorrection(SimCamera& camera, UINT correction) {
  ControlsModel& model = camera.controls;
  if (!(model.hotPixelModes & correction))
    return Fail(camera, kNotSupported, "hot-pixel correction mode not supported");
  // The sensor's own correction runs beside either of the others; camera and software exclude each other.
  model.hotPixelMode = correction == kSensorCorrection ? model.hotPixelMode | correction
                                                       : (model.hotPixelMode & kSensorCorrection) | correction;
  return kSuccess;
}

// A device feature: its capability bit in command 1's word, its commands (0: none) and values.
struct Feature {
  UINT capability;
  UINT get, set, defaultValue, range;
  UINT min, max, initial;
};
// A row without a set command is read-only: it answers its initial value.
const Feature kFeatures[] = {
    {0x1, 7, 6, 0, 0, 1, 2, 1},                   // shutter mode: 1 rolling, 2 global
    {0x2, 0xC, 0xD, 0xB, 0, 0, 2, 0},             // logarithmic mode
    {0x4, 0x2E, 0x2F, 0x30, 0x31, 1, 9, 4},       // JPEG compression
    {0x8, 0x32, 0x33, 0x34, 0, 0, 1, 0},          // noise reduction
    {0x10, 0x22, 0x23, 0x21, 0x20, 0, 7, 0},      // sensor source gain
    {0x20, 3, 2, 0, 0, 0, 1, 0},                  // line scan mode: 0 off, 1 on
    {0x20, 5, 4, 0, 0, 1, 1024, 1},               // line scan number of lines
    {0x40, 9, 8, 0xA, 0, 0, 1, 1},                // prefer the QJ high-speed mode
    {0x80, 0x10, 0x11, 0xE, 0xF, 0, 255, 128},    // logarithmic mode's manual value
    {0x100, 0x14, 0x15, 0x12, 0x13, 0, 100, 10},  // logarithmic mode's manual gain
    {0x200, 0x17, 0x18, 0, 0, 0, 2, 0},           // vertical AOI merge mode
    {0x200, 0x1B, 0x1C, 0, 0, 0, 1023, 0},        // vertical AOI merge position (line)
    {0x400, 0x1E, 0x1F, 0x1D, 0, 0, 1, 1},        // fixed-pattern-noise correction
    {0x800, 0x25, 0x26, 0, 0, 0, 1, 0},           // black reference mode
    {0x1000, 0x27, 0x28, 0, 0, 0, 1, 0},          // raw with the lookup table allowed
    {0x2000, 0x29, 0, 0, 0, 0x7, 0x7, 0x7},       // supported sensor bit depths: 8, 10, 12 bits
    {0x2000, 0x2B, 0x2C, 0x2A, 0, 1, 4, 1},       // sensor bit depth: 1 8 bits, 2 10 bits, 4 12 bits
    {0x4000, 0x42, 0x41, 0x43, 0, 0, 3, 0},       // image effect: 0 none, 1 negative, 2 grey, 3 sepia
};
constexpr UINT kSupportedFeatures = 1;

INT RunFeature(SimCamera& camera, const Feature& feature, UINT command, void* param, UINT size) {
  std::map<UINT, UINT>& values = camera.controls.featureValues;
  UINT& current = values.emplace(feature.get, feature.initial).first->second;
  const RangedValue value = {"device feature value", feature.min, feature.max, feature.initial, &current};
  ValueCommand run = command == feature.range          ? ValueCommand::kRange
                     : command == feature.defaultValue ? ValueCommand::kDefault
                     : command == feature.get          ? ValueCommand::kCurrent
                                                       : ValueCommand::kSet;
  return RunValueCommand(camera, run, value, param, size);
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_HotPixel, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  INT status = kSuccess;
  if (RunHotPixelListCommand(hCam, nCommand, pParam, cbSizeOfParam, &status)) return status;
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    switch (nCommand) {
      case kHotPixelDisable:
        model.hotPixelMode = 0;
        return kSuccess;
      case kSensorCorrection:
      case kCameraCorrection:
      case kSoftwareCorrection:
        return EnableCorrection(camera, nCommand);
      case kHotPixelSensorOff:
        model.hotPixelMode &= ~kSensorCorrection;
        return kSuccess;
      case kHotPixelMode:
      case kHotPixelSupported:
      case kHotPixelDefault:
        if (UINT* value = Param<UINT>(pParam, cbSizeOfParam)) {
          *value = nCommand == kHotPixelMode        ? model.hotPixelMode
                   : nCommand == kHotPixelSupported ? model.hotPixelModes
                                                    : model.hotPixelModes & kCameraCorrection;
          return kSuccess;
        }
        return Fail(camera, kInvalidParameter, "hot-pixel queries need 4 bytes");
      default:
        return Fail(camera, kNotSupported, "hot-pixel command not simulated");
    }
  });
}

// Mode 2 switches the camera's correction on (or, lacking it, the sensor's or the software's),
// mode 0 switches all correction off; 0x8001 reads the current threshold.
SIM_MODEL(tn_SetBadPixelCorrection, (HCAM hCam, INT nEnable, INT threshold)) {
  return WithCamera(hCam, nEnable >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (nEnable == kBadPixelMode) return model.hotPixelMode != 0 ? kBadPixelOn : kBadPixelOff;
    if (nEnable == kBadPixelThreshold) return model.badPixelThreshold;
    if (nEnable == kBadPixelDefaultThreshold) return kDefaultThreshold;
    if (nEnable >= kQueryCode) return Fail(camera, kNoSuccess, "unknown bad-pixel query");
    if (nEnable != kBadPixelOff && nEnable != kBadPixelOn)
      return Fail(camera, kInvalidParameter, "bad-pixel mode must be 0 or 2");
    INT status = kSuccess;
    if (!CheckRange(camera, "bad-pixel threshold", threshold, 1, kMaxThreshold, &status)) return status;
    if (nEnable == kBadPixelOn) {
      const UINT preference[] = {kCameraCorrection, kSensorCorrection, kSoftwareCorrection};
      UINT chosen = 0;
      for (UINT correction : preference)
        if (chosen == 0 && (model.hotPixelModes & correction)) chosen = correction;
      if (chosen == 0) return Fail(camera, kNotSupported, "the camera has no hot-pixel correction");
      EnableCorrection(camera, chosen);
    } else {
      model.hotPixelMode = 0;
    }
    model.badPixelThreshold = threshold;
    return kSuccess;
  });
}

SIM_MODEL(tn_DeviceFeature, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (nCommand == kSupportedFeatures) {
      UINT* value = Param<UINT>(pParam, cbSizeOfParam);
      if (value == nullptr) return Fail(camera, kInvalidParameter, "device feature values need 4 bytes");
      *value = camera.controls.deviceFeatures;
      return kSuccess;
    }
    for (const Feature& feature : kFeatures) {
      bool mine = nCommand == feature.get || (feature.set && nCommand == feature.set) ||
                  (feature.defaultValue && nCommand == feature.defaultValue) ||
                  (feature.range && nCommand == feature.range);
      if (!mine) continue;
      if (!(camera.controls.deviceFeatures & feature.capability))
        return Fail(camera, kNotSupported, "the camera lacks this device feature");
      return RunFeature(camera, feature, nCommand, pParam, cbSizeOfParam);
    }
    return Fail(camera, kNotSupported, "device feature command not simulated");
  });
}
