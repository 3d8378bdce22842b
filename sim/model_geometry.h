// Simulated camera state of the geometry family: AOI grid and measurement areas, predefined image
// formats, resampling, the sensor scaler and the timing model. The live configuration that frames
// are made from (colour mode, image AOI, frame rate, exposure, pixel clock) is in SimCamera; the
// rules in sim/geometry_rules.h keep it consistent with this state.
#pragma once

#include <cstddef>
#include <vector>

#include "camera/tn_records.h"

namespace sim {

// Record of tn_GetSensorScalerInfo, 128 bytes.
struct SensorScalerInfo {
  INT currentMode;  // 0x1 scaler active, 0x2 antialiasing on
  INT numberOfSteps;
  double factorIncrement;
  double minFactor;
  double maxFactor;
  double currentFactor;
  INT supportedModes;  // 3: scaling and antialiasing
  BYTE reserved[84];
};
static_assert(sizeof(SensorScalerInfo) == 128, "sensor scaler record is 128 bytes");
static_assert(offsetof(SensorScalerInfo, currentFactor) == 32, "current factor at 32");
static_assert(offsetof(SensorScalerInfo, supportedModes) == 40, "supported modes at 40");

enum class ArbitraryAoi { kYes, kNo, kUnknownQuery };

struct GeometryModel {
  // The AOI grid, in image pixels (after resampling and scaling).
  INT minWidth = 32;
  INT minHeight = 4;
  INT widthInc = 8;
  INT heightInc = 2;
  INT posIncX = 4;
  INT posIncY = 2;
  bool absoluteX = false;  // the position was set with the absolute-position bit
  bool absoluteY = false;
  // Measurement areas of the automatics, in the coordinates of the image AOI and always inside it.
  TN_RECT autoBrightnessAoi = {};
  TN_RECT autoWbAoi = {};

  std::vector<TN_IMAGE_FORMAT_INFO> formats;
  ArbitraryAoi arbitraryAoi = ArbitraryAoi::kYes;

  INT subsamplingModes = 0xF;  // 2x and 4x in both directions
  INT subsampling = 0;
  INT subsamplingType = 0;
  INT binningModes = 0x3;  // 2x in both directions
  INT binning = 0;
  INT binningType = 0;

  bool hasScaler = false;
  SensorScalerInfo scaler = {};

  INT pixelClockMin = 5;
  INT pixelClockMax = 86;
  INT pixelClockDefault = 40;
  double defaultFrameRate = 25.0;  // 0: the camera runs as fast as it can and says so with 0
  double defaultExposureMs = 10.0;
  // The acquisition model's measured rate while live; negative while nothing is measured, and
  // then tn_GetFramesPerSecond reports the set rate.
  double measuredFps = -1.0;
  bool idleFpsZero = false;  // idle_fps = zero: while not live the measured rate reads 0
};

}  // namespace sim
