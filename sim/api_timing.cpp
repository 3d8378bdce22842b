// Pixel clock, bandwidth, frame time, frame rate, measured rate and exposure.
#include "sim/geometry_rules.h"
#include "sim/model_table.h"

namespace sim {
namespace {

struct Range {
  double min, max, increment;
};

// The range function is a plain pointer, so callers pass lambdas without captures and the camera
// is its only input. One null output fails the call before any of the three is written.
INT AnswerRange(HCAM hCam, double* pMin, double* pMax, double* pInc, Range (*range)(const SimCamera&)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (pMin == nullptr || pMax == nullptr || pInc == nullptr)
      return Fail(camera, kInvalidParameter, "range: null output");
    const Range r = range(camera);
    *pMin = r.min;
    *pMax = r.max;
    *pInc = r.increment;
    return kSuccess;
  });
}

// The double settings: 32768.0 asks for the current value, 32769.0 for the default; any other
// value is applied when valid, and the value the camera then has is the answer.
struct DoubleSetting {
  double (*current)(const SimCamera& camera);
  double (*byDefault)(const SimCamera& camera);
  INT (*apply)(SimCamera& camera, double value);
};

// The null test comes before apply, so a call that cannot return its answer changes nothing. The
// current value is read after apply, so the caller sees what the camera holds and not just an echo
// of the request; a refused value leaves the output untouched.
INT AnswerSetting(const DoubleSetting& setting, HCAM hCam, double value, double* out) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (out == nullptr) return Fail(camera, kInvalidParameter, "null output");
    if (value == kQueryDefaultValue) {
      *out = setting.byDefault(camera);
      return kSuccess;
    }
    // Comparing doubles exactly works here because 32768.0 and 32769.0 have exact representations;
    // 32768.5 matches neither and goes to apply like any setting.
    if (value != kQueryCurrentValue) {
      INT status = setting.apply(camera, value);
      if (status != kSuccess) return status;
    }
    *out = setting.current(camera);
    return kSuccess;
  });
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_GetPixelClockRange, (HCAM hCam, INT* pnMin, INT* pnMax)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (pnMin == nullptr || pnMax == nullptr) return Fail(camera, kInvalidParameter, "pixel clock range: null output");
    *pnMin = camera.geometry.pixelClockMin;
    *pnMax = camera.geometry.pixelClockMax;
    return kSuccess;
  });
}

SIM_MODEL(tn_SetPixelClock, (HCAM hCam, INT nMode)) {
  return WithCamera(hCam, nMode >= kQueryCurrent, [&](SimCamera& camera) {
    const GeometryModel& g = camera.geometry;
    if (nMode == kQueryCurrent) return camera.pixelClock;
    if (nMode == kQueryDefault) return g.pixelClockDefault;
    // The two known codes have returned by now, so whatever is left at or above kQueryCurrent is
    // an unknown query. Everything lower goes on to SetPixelClock as a clock to set.
    if (nMode >= kQueryCurrent) return UnknownQuery(camera, "tn_SetPixelClock", nMode);
    return SetPixelClock(camera, nMode);
  });
}

// The sum of the pixel clocks of the open cameras, in MHz; the handle argument is not used.
SIM_MODEL(tn_GetUsedBandwidth, (HCAM)) {
  // Takes the lock itself because it walks all cameras instead of going through WithCamera.
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT total = 0;
  // With open cameras at 30 and 40 and a closed one at 20 the answer is 70; an open but unplugged
  // camera is left out too.
  for (auto& camera : Lib().cameras)
    if (camera->handle != 0 && camera->plugged) total += camera->pixelClock;
  return total;
}

SIM_MODEL(tn_GetFrameTimeRange, (HCAM hCam, double* pMin, double* pMax, double* pInc)) {
  return AnswerRange(hCam, pMin, pMax, pInc, [](const SimCamera& c) {
    return Range{MinFrameTime(c), MaxFrameTime(c), 1e-6};
  });
}

SIM_MODEL(tn_GetExposureRange, (HCAM hCam, double* pMin, double* pMax, double* pInc)) {
  return AnswerRange(hCam, pMin, pMax, pInc, [](const SimCamera& c) {
    return Range{MinExposureMs(), MaxExposureMs(c), 0.001};
  });
}

SIM_MODEL(tn_SetFrameRate, (HCAM hCam, double dFps, double* pNewFps)) {
  static const DoubleSetting kFrameRate = {[](const SimCamera& c) { return c.frameRate; }, &DefaultFrameRate,
                                           &SetFrameRate};
  return AnswerSetting(kFrameRate, hCam, dFps, pNewFps);
}

// An exposure of 0 asks for the longest one the frame time allows.
SIM_MODEL(tn_SetExposureTime, (HCAM hCam, double dExposure, double* pNewExposure)) {
  // AnswerSetting intercepts only the two query values, so an exposure of 0 reaches SetExposure
  // like any other number.
  static const DoubleSetting kExposure = {[](const SimCamera& c) { return c.exposureMs; }, &DefaultExposureMs,
                                          &SetExposure};
  return AnswerSetting(kExposure, hCam, dExposure, pNewExposure);
}

SIM_MODEL(tn_GetFramesPerSecond, (HCAM hCam, double* pFps)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (pFps == nullptr) return Fail(camera, kInvalidParameter, "frames per second: null output");
    const GeometryModel& g = camera.geometry;
    // The idle case goes first: with idleFpsZero set, a camera that is not live reports 0 whatever
    // measuredFps holds. Otherwise a negative measuredFps selects the set rate: -1 with a
    // frameRate of 25 answers 25, while a measuredFps of 0 is reported as 0.
    if (g.idleFpsZero && !camera.acquisition.live)
      *pFps = 0.0;
    else
      *pFps = g.measuredFps >= 0.0 ? g.measuredFps : camera.frameRate;
    return kSuccess;
  });
}
