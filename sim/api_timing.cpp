// Pixel clock, bandwidth, frame time, frame rate, measured rate and exposure.
#include <cstdio>

#include "sim/geometry_rules.h"
#include "sim/model_table.h"

using namespace sim;

SIM_MODEL(tn_GetPixelClockRange, (HCAM hCam, INT* pnMin, INT* pnMax)) {
  return WithCamera(hCam, [&](SimCamera& camera) {
    if (pnMin == nullptr || pnMax == nullptr) return Fail(camera, kInvalidParameter, "pixel clock range: null output");
    *pnMin = camera.geometry.pixelClockMin;
    *pnMax = camera.geometry.pixelClockMax;
    return kSuccess;
  });
}

SIM_MODEL(tn_SetPixelClock, (HCAM hCam, INT nMode)) {
  return WithCamera(hCam, [&](SimCamera& camera) {
    const GeometryModel& g = camera.geometry;
    if (nMode == kQueryCurrent) return camera.pixelClock;
    if (nMode == kQueryDefault) return g.pixelClockDefault;
    if (nMode >= kQueryCurrent) return UnknownQuery(camera, "tn_SetPixelClock", nMode);
    if (nMode < g.pixelClockMin || nMode > g.pixelClockMax) {
      char text[80];
      std::snprintf(text, sizeof(text), "pixel clock %d MHz outside %d to %d MHz", nMode, g.pixelClockMin,
                    g.pixelClockMax);
      return Fail(camera, kInvalidParameter, text);
    }
    camera.pixelClock = nMode;
    Retime(camera, camera.frameRate, camera.exposureMs);
    return kSuccess;
  });
}

// The sum of the pixel clocks of the open cameras, in MHz; the handle argument is not used.
SIM_MODEL(tn_GetUsedBandwidth, (HCAM)) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT total = 0;
  for (auto& camera : Lib().cameras)
    if (camera->handle != 0 && camera->plugged) total += camera->pixelClock;
  return total;
}

SIM_MODEL(tn_GetFrameTimeRange, (HCAM hCam, double* pMin, double* pMax, double* pInc)) {
  return WithCamera(hCam, [&](SimCamera& camera) {
    if (pMin == nullptr || pMax == nullptr || pInc == nullptr)
      return Fail(camera, kInvalidParameter, "frame time range: null output");
    *pMin = MinFrameTime(camera);
    *pMax = MaxFrameTime(camera);
    *pInc = 1e-6;
    return kSuccess;
  });
}

SIM_MODEL(tn_SetFrameRate, (HCAM hCam, double dFps, double* pNewFps)) {
  return WithCamera(hCam, [&](SimCamera& camera) {
    if (pNewFps == nullptr) return Fail(camera, kInvalidParameter, "frame rate: null output");
    if (dFps == kQueryCurrentValue) {
      *pNewFps = camera.frameRate;
    } else if (dFps == kQueryDefaultValue) {
      *pNewFps = DefaultFrameRate(camera);
    } else if (!(dFps > 0.0)) {
      return Fail(camera, kInvalidParameter, "frame rate must be positive");
    } else {
      Retime(camera, dFps, camera.exposureMs);
      *pNewFps = camera.frameRate;
    }
    return kSuccess;
  });
}

SIM_MODEL(tn_GetFramesPerSecond, (HCAM hCam, double* pFps)) {
  return WithCamera(hCam, [&](SimCamera& camera) {
    if (pFps == nullptr) return Fail(camera, kInvalidParameter, "frames per second: null output");
    *pFps = camera.geometry.measuredFps >= 0.0 ? camera.geometry.measuredFps : camera.frameRate;
    return kSuccess;
  });
}

SIM_MODEL(tn_GetExposureRange, (HCAM hCam, double* pMin, double* pMax, double* pInc)) {
  return WithCamera(hCam, [&](SimCamera& camera) {
    if (pMin == nullptr || pMax == nullptr || pInc == nullptr)
      return Fail(camera, kInvalidParameter, "exposure range: null output");
    *pMin = MinExposureMs();
    *pMax = MaxExposureMs(camera);
    *pInc = 0.001;
    return kSuccess;
  });
}

// An exposure of 0 asks for the longest one the frame time allows.
SIM_MODEL(tn_SetExposureTime, (HCAM hCam, double dExposure, double* pNewExposure)) {
  return WithCamera(hCam, [&](SimCamera& camera) {
    if (pNewExposure == nullptr) return Fail(camera, kInvalidParameter, "exposure: null output");
    if (dExposure == kQueryCurrentValue) {
      *pNewExposure = camera.exposureMs;
    } else if (dExposure == kQueryDefaultValue) {
      *pNewExposure = DefaultExposureMs(camera);
    } else if (!(dExposure >= 0.0)) {
      return Fail(camera, kInvalidParameter, "exposure must not be negative");
    } else {
      Retime(camera, camera.frameRate, dExposure == 0.0 ? MaxExposureMs(camera) : dExposure);
      *pNewExposure = camera.exposureMs;
    }
    return kSuccess;
  });
}
