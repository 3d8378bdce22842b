// Control functions that inspect: a camera's state, and the protocol violations of its clients.
#include <cstddef>
#include <cstring>
#include <string>

#include "sim/auto_parameters.h"
#include "sim/no_throw.h"
#include "sim/protocol_violations.h"
#include "sim/simctl.h"

using namespace sim;

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Callers built against an earlier version of the record pass its size.
constexpr DWORD kEarlierStateSizes[] = {offsetof(SimCameraState, gamma),
                                        offsetof(SimCameraState, autoBrightnessMaxExposureMs),
                                        offsetof(SimCameraState, burstSize)};

// Callers compiled separately rely on these offsets, so a field that moves stops the build here.
// The three earlier sizes are the offsets of the first field each of those versions lacked; new
// fields therefore belong at the end, with the old total added to the list.
static_assert(offsetof(SimCameraState, frameRate) == 24 && offsetof(SimCameraState, imageAoi) == 40 &&
                  offsetof(SimCameraState, pixelClock) == 88 && kEarlierStateSizes[0] == 144 &&
                  kEarlierStateSizes[1] == 168 && kEarlierStateSizes[2] == 232 &&
                  offsetof(SimCameraState, autoContrast) == 272 && offsetof(SimCameraState, zoomFactor) == 312 &&
                  sizeof(SimCameraState) == 368,
              "the camera state record has one layout for every compiler");

// The size to fill for a record of `size` bytes: an earlier version's, else the whole record.
DWORD FilledSize(DWORD size) {
  // Only an exact match counts as an earlier version. A size of 168 gives 168, while 200 and 400
  // both give 368; the caller then refuses 200 as too small and accepts 400.
  for (DWORD earlier : kEarlierStateSizes)
    if (size == earlier) return earlier;
  return sizeof(SimCameraState);
}

// Narrows an automatic parameter to the record's INT. Some codes hold a pair, and `second` picks
// its other half: the blue offset after the red one, or the maximum after the minimum.
INT AutoParameterInt(const SimCamera& camera, INT setCode, bool second = false) {
  return static_cast<INT>(AutoParameterValue(camera, setCode, second));
}

SimRect RectOf(const TN_RECT& rect) { return SimRect{rect.s32X, rect.s32Y, rect.s32Width, rect.s32Height}; }

// Gathers the state from the camera and its models into one record returned by value. The caller
// must hold the library lock, so that no frame thread changes the camera between two fields and
// the record shows a single moment.
SimCameraState StateOf(const SimCamera& camera) {
  const AcquisitionModel& acquisition = camera.acquisition;
  const GeometryModel& geometry = camera.geometry;
  const ControlsModel& controls = camera.controls;
  // Zeroed first because lockedMemoryCount below is counted up from 0.
  SimCameraState state = {};
  // The full size for now; simctl_GetCameraState replaces it with the size it really fills.
  state.size = sizeof(SimCameraState);
  state.open = camera.handle != 0 ? 1 : 0;
  state.plugged = camera.plugged ? 1 : 0;
  state.live = acquisition.live ? 1 : 0;
  state.colorMode = camera.colorMode;
  state.imageAoi = RectOf(camera.aoi);
  state.autoBrightnessAoi = RectOf(geometry.autoBrightnessAoi);
  state.autoWbAoi = RectOf(geometry.autoWbAoi);
  state.frameRate = camera.frameRate;
  state.exposureMs = camera.exposureMs;
  state.pixelClock = camera.pixelClock;
  state.subsampling = geometry.subsampling;
  state.binning = geometry.binning;
  state.triggerMode = camera.triggerMode;
  state.ropEffects = controls.ropEffects;
  // The gains are indexed in the order master, red, green, blue, the same order SetHardwareGains
  // takes.
  state.masterGain = camera.gains[0];
  state.redGain = camera.gains[1];
  state.greenGain = camera.gains[2];
  state.blueGain = camera.gains[3];
  state.blackLevelMode = controls.blackLevelMode;
  state.blackLevelOffset = controls.blackLevelOffset;
  state.imageMemoryCount = static_cast<INT>(acquisition.memories.size());
  state.sequenceCount = static_cast<INT>(acquisition.sequence.size());
  // The lock state is kept per image memory, so the total is worked out anew for each snapshot:
  // three memories with one locked give an imageMemoryCount of 3 and a lockedMemoryCount of 1.
  for (const auto& entry : acquisition.memories)
    if (entry.second.locked) ++state.lockedMemoryCount;
  state.activeMemoryId = acquisition.activeMemoryId;
  state.gamma = controls.gamma;
  state.autoGain = AutoParameterOn(camera, kAutoGain) ? 1 : 0;
  state.autoShutter = AutoParameterOn(camera, kAutoShutter) ? 1 : 0;
  state.autoWhiteBalance = AutoParameterOn(camera, kAutoWhiteBalance) ? 1 : 0;
  state.autoFrameRate = AutoParameterOn(camera, kAutoFramerate) ? 1 : 0;
  state.storedParameterSet = camera.parameterSets.stored ? 1 : 0;
  // Taken straight from AutoParameterValue, as autoContrast is further down, without the narrowing
  // to INT that the neighbouring settings go through.
  state.autoBrightnessMaxExposureMs = AutoParameterValue(camera, kAutoMaxExposure);
  state.gainBoost = controls.gainBoost;
  state.sensorAutoGain = AutoParameterOn(camera, kSensorAutoGain) ? 1 : 0;
  state.sensorAutoShutter = AutoParameterOn(camera, kSensorAutoShutter) ? 1 : 0;
  state.sensorAutoFrameRate = AutoParameterOn(camera, kSensorAutoFramerate) ? 1 : 0;
  state.gainPhotometryMode = AutoParameterInt(camera, kGainPhotometryMode);
  state.shutterPhotometryMode = AutoParameterInt(camera, kShutterPhotometryMode);
  state.autoBrightnessReference = AutoParameterInt(camera, kAutoBrightnessReference);
  state.autoBrightnessMaxGain = AutoParameterInt(camera, kAutoMaxGain);
  state.autoBrightnessSpeed = AutoParameterInt(camera, kAutoBrightnessSpeed);
  state.autoWbOffsetRed = AutoParameterInt(camera, kAutoWbOffsets);
  state.autoWbOffsetBlue = AutoParameterInt(camera, kAutoWbOffsets, true);
  state.autoWbRangeMin = AutoParameterInt(camera, kAutoWbRange);
  state.autoWbRangeMax = AutoParameterInt(camera, kAutoWbRange, true);
  state.autoWbSpeed = AutoParameterInt(camera, kAutoWbSpeed);
  state.burstSize = static_cast<INT>(controls.burstSize);
  state.triggerDebounceMode = camera.automatics.debounce.mode.value;
  state.triggerDebounceDelay = camera.automatics.debounce.delay.value;
  state.flashMode = controls.flashMode;
  state.flashDelay = controls.flashDelay;
  state.flashDuration = controls.flashDuration;
  state.ioMask = controls.ioMask;
  state.gpioState = controls.gpioState;
  // Counts the entries of messageWindows, so it tells how many are registered; messagesPosted is
  // the separate running number of messages sent.
  state.messageKinds = static_cast<INT>(acquisition.messageWindows.size());
  state.messagesPosted = acquisition.messagesPosted;
  const AutomaticsModel& features = camera.automatics;
  state.autoContrast = AutoParameterValue(camera, kAutoContrast);
  // Reports the mode only while the feature is on. When it is off the field is 0, whatever value
  // the parameter holds, so one field carries both the switch and the mode.
  state.sensorAutoWhiteBalance =
      AutoParameterOn(camera, kSensorAutoWhiteBalance) ? AutoParameterInt(camera, kSensorAutoWhiteBalance) : 0;
  state.autoBacklight = AutoParameterOn(camera, kAutoBacklight) ? 1 : 0;
  state.antiFlickerMode = AutoParameterInt(camera, kAntiFlickerMode);
  state.scenePreset = features.scenePreset.value;
  state.imageStabilization = features.stabilisation.on ? 1 : 0;
  state.faceDetection = features.face.on ? 1 : 0;
  state.faceDetectionSuspended = features.face.suspended ? 1 : 0;
  // Asks the face model for the number it reports instead of reading a stored field, so any rule
  // in Reported() applies to the snapshot too.
  state.facesReported = static_cast<INT>(features.face.Reported());
  state.zoomFactor = features.zoom.factor;
  state.colorTemperature = features.color.temperature.value;
  state.rgbModel = features.color.rgbModel.value;
  state.saturation = features.saturation.setting.value;
  state.sharpness = features.sharpness.setting.value;
  state.edgeEnhancement = static_cast<INT>(controls.edgeEnhancement);
  state.awbType = features.awb.type.value;
  state.awbRgbModel = features.awb.rgbModel.value;
  state.autoFocus = features.focus.autoOn ? 1 : 0;
  state.focusPosition = features.focus.manual.value;
  state.focusStatus = features.focus.status;
  state.lutEnabled = controls.lutEnabled ? 1 : 0;
  return state;
}

}  // namespace

// The record's size field is an input: the caller must set it before the call, since it decides
// how many bytes are written. A refusal returns -1 and leaves the record untouched.
SIMCTL_API int simctl_GetCameraState(DWORD cameraId, SimCameraState* state) {
  return NoThrow(-1, [&] {
    if (state == nullptr) return Refuse("no camera state record");
    const DWORD filled = FilledSize(state->size);
    // True only for a size that is below the full record and matches no earlier version. Filling
    // such a record would write past its end or cut a field in two.
    if (state->size < filled)
      return Refuse("camera state record of " + std::to_string(state->size) +
                    " bytes: " + std::to_string(kEarlierStateSizes[0]) + ", " + std::to_string(kEarlierStateSizes[1]) +
                    ", " + std::to_string(kEarlierStateSizes[2]) + " or at least " +
                    std::to_string(sizeof(SimCameraState)) + " needed");
    SimCameraState snapshot;
    {
      // The lock covers just the lookup and the snapshot; the copy into the caller's memory
      // happens after this block. Refuse takes the lock a second time here, which the recursive
      // mutex allows.
      Guard guard(Lib().lock);
      const SimCamera* camera = FindByCameraId(cameraId);
      if (camera == nullptr) return Refuse("no camera with camera id " + std::to_string(cameraId));
      snapshot = StateOf(*camera);
    }
    // The caller gets back the number of bytes filled. With 168, the fields from
    // autoBrightnessMaxExposureMs on are not written; with 400, the first 368 bytes are filled,
    // size becomes 368 and the tail stays as it was.
    snapshot.size = filled;
    std::memcpy(state, &snapshot, filled);
    return 0;
  });
}

// Returns the count and copies the latest violation's text, cut to fit. The text goes to a local
// string under the lock and to the caller's buffer after it, and a null buffer is fine for a
// caller that wants just the count.
SIMCTL_API int simctl_GetProtocolViolations(DWORD cameraId, char* lastViolation, int size) {
  return NoThrow(-1, [&] {
    std::string last;
    int count = 0;
    {
      Guard guard(Lib().lock);
      count = ProtocolViolationCount(cameraId, &last);
    }
    CopyText(last, lastViolation, size);
    return count;
  });
}
