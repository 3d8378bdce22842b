// Trigger modes, trigger delay and burst, flash strobe and timing, I/O mask and GPIO state.
// The trigger mode is SimCamera::triggerMode, which the frame producer follows.
#include "sim/acquisition.h"
#include "sim/controls_access.h"
#include "sim/model_table.h"

namespace sim {
namespace {

constexpr INT kCurrent = 0x8000;
constexpr INT kTriggerInput = 0x8001, kTriggerDefault = 0x8002, kTriggerSupported = 0x8004;
constexpr INT kTriggerModes[] = {0x1, 0x2, 0x8, 0x10, 0x20, 0x1001, 0x1002, 0x1008};
constexpr INT kMaxTriggerDelay = 4000000;  // microseconds
constexpr UINT kMaxBurst = 255;
constexpr INT kStrobeModeBits = 0xFF, kMaxStrobeMode = 6, kFlashGpioPortBits = 0xFF00;
constexpr INT kFlashGpioPorts = 0x8002;
constexpr INT kMaxFlashTime = 1000000;  // microseconds, delay and duration alike
constexpr INT kRowTimeUs = 5;           // rolling-shutter line time of the global flash window
constexpr INT kIoInputs = 0x8001, kIoOutputs = 0x8002;

bool IsTriggerMode(INT mode) {
  for (INT known : kTriggerModes)
    if (known == mode) return true;
  return false;
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_SetExternalTrigger, (HCAM hCam, INT nTriggerMode)) {
  return WithCamera(hCam, nTriggerMode >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    switch (nTriggerMode) {
      case kCurrent:
        return camera.triggerMode;
      case kTriggerInput:
        return model.triggerInput;
      case kTriggerDefault:
        return 0;
      case kTriggerSupported:
        return model.triggerModes;
      default:
        break;
    }
    if (nTriggerMode >= kQueryCode) return Fail(camera, kNoSuccess, "unknown trigger query");
    if (nTriggerMode != 0 && !IsTriggerMode(nTriggerMode))
      return Fail(camera, kInvalidParameter, "unknown trigger mode");
    if ((nTriggerMode & model.triggerModes) != nTriggerMode)
      return Fail(camera, kNotSupported, "trigger mode not supported");
    camera.triggerMode = nTriggerMode;
    WakeLive(camera);  // a free-running frame thread waits for its next frame otherwise
    return kSuccess;
  });
}

// 0x8000 to 0x8003: current, minimum, maximum, increment; other values set the delay.
SIM_MODEL(tn_SetTriggerDelay, (HCAM hCam, INT nTriggerDelay)) {
  bool query = nTriggerDelay >= kCurrent && nTriggerDelay <= kCurrent + 3;
  return WithCamera(hCam, query, [&](SimCamera& camera) {
    const INT answers[] = {camera.controls.triggerDelay, 0, kMaxTriggerDelay, 1};
    if (query) return answers[nTriggerDelay - kCurrent];
    INT status = kSuccess;
    if (!CheckRange(camera, "trigger delay", nTriggerDelay, 0, kMaxTriggerDelay, &status)) return status;
    camera.controls.triggerDelay = nTriggerDelay;
    return kSuccess;
  });
}

// Burst commands: 1 supported, 2 range (20 bytes: minimum, maximum, increment, 2 reserved),
// 3 current, 4 set.
SIM_MODEL(tn_Trigger, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    UINT supported = 1;
    const RangedValue burst = {"burst size", 1, kMaxBurst, 1, nCommand == 1 ? &supported : &camera.controls.burstSize};
    switch (nCommand) {
      case 1:
      case 3:
        return RunValueCommand(camera, ValueCommand::kCurrent, burst, pParam, cbSizeOfParam);
      case 2:
        return RunValueCommand(camera, ValueCommand::kRange, burst, pParam, cbSizeOfParam, 5 * sizeof(UINT));
      case 4:
        return RunValueCommand(camera, ValueCommand::kSet, burst, pParam, cbSizeOfParam);
      default:
        return Fail(camera, kNotSupported, "trigger command not simulated");
    }
  });
}

// The mode's low byte is the strobe mode (0 off to 6), its high byte GPIO ports that carry the
// flash as well; 0x8000 current, 0x8001 default, 0x8002 the ports that can.
SIM_MODEL(tn_SetFlashStrobe, (HCAM hCam, INT nMode, INT nLine)) {
  return WithCamera(hCam, nMode >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (nMode == kCurrent) return model.flashMode;
    if (nMode == kCurrent + 1) return 0;
    if (nMode == kFlashGpioPorts) return model.flashGpioPorts;
    if (nMode >= kQueryCode) return Fail(camera, kNoSuccess, "unknown flash strobe query");
    if (nMode < 0 || (nMode & ~(kStrobeModeBits | kFlashGpioPortBits)) != 0 ||
        (nMode & kStrobeModeBits) > kMaxStrobeMode)
      return Fail(camera, kInvalidParameter, "unknown flash strobe mode");
    if ((nMode & kFlashGpioPortBits & ~model.flashGpioPorts) != 0)
      return Fail(camera, kInvalidParameter, "GPIO port cannot carry the flash");
    INT status = kSuccess;
    if (!CheckRange(camera, "flash line", nLine, 0, 1, &status)) return status;
    model.flashMode = nMode;
    return kSuccess;
  });
}

// A negative delay with duration 0 reads one value: -1 delay, -2 duration, -3 / -4 their
// maximum, -5 / -6 minimum, -7 / -8 increment.
SIM_MODEL(tn_SetFlashDelay, (HCAM hCam, INT ulDelay, INT ulDuration)) {
  return WithCamera(hCam, ulDelay < 0, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (ulDelay < 0) {
      const INT answers[] = {model.flashDelay, model.flashDuration, kMaxFlashTime, kMaxFlashTime, 0, 0, 1, 1};
      if (ulDelay < -8 || ulDuration != 0) return Fail(camera, kNoSuccess, "unknown flash delay query");
      return answers[-ulDelay - 1];
    }
    INT status = kSuccess;
    if (!CheckRange(camera, "flash delay", ulDelay, 0, kMaxFlashTime, &status) ||
        !CheckRange(camera, "flash duration", ulDuration, 0, kMaxFlashTime, &status))
      return status;
    model.flashDelay = ulDelay;
    model.flashDuration = ulDuration;
    return kSuccess;
  });
}

// The flash covers all lines once the last line has started exposing: after the rolling
// read-out of the image height, for what is left of the exposure (0 when nothing is).
SIM_MODEL(tn_GetGlobalFlashDelays, (HCAM hCam, ULONG* pulDelay, ULONG* pulDuration)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (pulDelay == nullptr || pulDuration == nullptr) return Fail(camera, kInvalidParameter, "null output");
    double readoutUs = static_cast<double>(camera.aoi.s32Height) * kRowTimeUs;
    double exposureUs = camera.exposureMs * 1000.0;
    bool window = exposureUs > readoutUs;
    *pulDelay = window ? static_cast<ULONG>(readoutUs) : 0;
    *pulDuration = window ? static_cast<ULONG>(exposureUs - readoutUs) : 0;
    return kSuccess;
  });
}

// 0x8000 the mask of lines switched to output, 0x8001 / 0x8002 the lines that can be inputs /
// outputs; other values set the mask.
SIM_MODEL(tn_SetIOMask, (HCAM hCam, INT nMask)) {
  return WithCamera(hCam, nMask >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (nMask == kCurrent) return model.ioMask;
    if (nMask == kIoInputs) return model.ioInputs;
    if (nMask == kIoOutputs) return model.ioOutputs;
    if (nMask >= kQueryCode) return Fail(camera, kNoSuccess, "unknown I/O mask query");
    if (nMask < 0 || (nMask & ~model.ioOutputs) != 0)
      return Fail(camera, kInvalidParameter, "line cannot be an output");
    model.ioMask = nMask;
    return kSuccess;
  });
}

// 0x8000 the GPIO state; other values set it.
SIM_MODEL(tn_SetIO, (HCAM hCam, INT nIO)) {
  return WithCamera(hCam, nIO >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (model.gpioLines == 0)
      return Fail(camera, nIO >= kQueryCode ? kNoSuccess : kNotSupported, "the camera has no GPIO lines");
    if (nIO == kCurrent) return model.gpioState;
    if (nIO >= kQueryCode) return Fail(camera, kNoSuccess, "unknown GPIO query");
    if (nIO < 0 || (nIO & ~model.gpioLines) != 0) return Fail(camera, kInvalidParameter, "no such GPIO line");
    model.gpioState = nIO;
    return kSuccess;
  });
}
