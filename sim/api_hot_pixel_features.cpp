// Hot-pixel correction, bad-pixel correction and the model-specific device features.
#include <cstring>

#include "sim/controls_access.h"
#include "sim/model_table.h"

namespace sim {
namespace {

constexpr UINT kSensorCorrection = 0x1, kCameraCorrection = 0x2, kSoftwareCorrection = 0x4;
constexpr UINT kHotPixelDisable = 0, kHotPixelSensorOff = 8;
constexpr UINT kHotPixelMode = 0x8000, kHotPixelSupported = 0x8001, kHotPixelDefault = 0x8002;
constexpr UINT kUserListCheck = 0x8100, kUserListCount = 0x8101, kUserListRead = 0x8102, kUserListWrite = 0x8103;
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

// The software user list: a word count n, then n (x, y) word pairs.
INT UserList(SimCamera& camera, UINT command, void* param, UINT size) {
  std::vector<WORD>& list = camera.controls.hotPixelUserList;
  UINT bytes = static_cast<UINT>(list.size() * sizeof(WORD));
  switch (command) {
    case kUserListCheck:
      return list[0] != 0 ? kSuccess : Fail(camera, kNoSuccess, "no software hot-pixel user list");
    case kUserListCount:
      if (UINT* count = Param<UINT>(param, size)) {
        *count = list[0];
        return kSuccess;
      }
      return Fail(camera, kInvalidParameter, "the pixel count needs 4 bytes");
    case kUserListRead:
      if (param == nullptr || size < bytes) return Fail(camera, kInvalidParameter, "hot-pixel list buffer too small");
      std::memcpy(param, list.data(), bytes);
      return kSuccess;
    default: {  // kUserListWrite
      const WORD* words = static_cast<const WORD*>(param);
      if (words == nullptr || size < sizeof(WORD) || size != sizeof(WORD) * (1 + 2u * words[0]))
        return Fail(camera, kInvalidParameter, "hot-pixel list size does not match its count");
      for (UINT i = 0; i < words[0]; ++i)
        if (words[1 + 2 * i] >= camera.sensorInfo.nMaxWidth || words[2 + 2 * i] >= camera.sensorInfo.nMaxHeight)
          return Fail(camera, kInvalidParameter, "hot pixel outside the sensor");
      list.assign(words, words + 1 + 2 * words[0]);
      return kSuccess;
    }
  }
}

// A device feature: its capability bit in command 1's word, its commands (0: none) and values.
struct Feature {
  UINT capability;
  UINT get, set, defaultValue, range;
  UINT min, max, initial;
};
const Feature kFeatures[] = {
    {0x1, 7, 6, 0, 0, 1, 2, 1},               // shutter mode: 1 rolling, 2 global
    {0x2, 0xC, 0xD, 0xB, 0, 0, 2, 0},         // logarithmic mode
    {0x4, 0x2E, 0x2F, 0x30, 0x31, 1, 9, 4},   // JPEG compression
    {0x8, 0x32, 0x33, 0x34, 0, 0, 1, 0},      // noise reduction
    {0x10, 0x22, 0x23, 0x21, 0x20, 0, 7, 0},  // sensor source gain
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
      case kUserListCheck:
      case kUserListCount:
      case kUserListRead:
      case kUserListWrite:
        return UserList(camera, nCommand, pParam, cbSizeOfParam);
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
      bool mine = nCommand == feature.get || nCommand == feature.set ||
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
