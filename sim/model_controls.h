// Simulated camera state of the controls family: image controls, trigger, flash and I/O.
// The current hardware gains live in SimCamera::gains, shared with the automatic features.
#pragma once

#include <windows.h>

#include <map>
#include <vector>

namespace sim {

constexpr int kLutEntries = 64;

// The hot-pixel lists the camera stores itself, in the software user list's layout. They are no
// part of the configuration: a reset to the defaults keeps them, as it keeps the stored set.
struct CameraHotPixelLists {
  std::vector<WORD> factory{0};
  std::vector<WORD> user{0};
  UINT userMax = 0;  // the most pixels the user list takes
};

struct ControlsModel {
  // Gains: defaults per channel (master, red, green, blue) and the factor, in hundredths, that
  // the highest gain of 100 gives; gain 0 always gives 100 (1.0x).
  INT defaultGains[4] = {0, 0, 0, 0};
  INT maxGainFactor[4] = {400, 200, 200, 200};
  bool gainBoostSupported = true;
  INT gainBoost = 0;

  // Black level: mode 0 manual, 1 automatic; offset 0 to 255; capability bits 0 (automatic) and
  // 5 (adjustable offset).
  INT blackLevelCaps = 0x21;
  INT blackLevelMode = 1;
  INT blackLevelOffset = 0;
  INT defaultBlackLevelOffset = 0;

  INT gamma = 100;  // hundredths: 100 = 1.0
  bool hardwareGammaSupported = true;
  INT hardwareGamma = 0;
  UINT edgeEnhancement = 0;

  INT colorCorrectionModes = 0;  // mask of supported modes; 0: none
  INT colorCorrection = 0;
  double colorCorrectionFactor = 1.0;

  INT ropEffectsSupported = 8 | 64;
  INT ropEffects = 0;

  INT colorConverters = 0;            // converters for the colour modes of a colour sensor
  std::map<INT, INT> colorConverter;  // per colour mode, once set

  bool lutSupported = true;
  bool lutEnabled = false;
  double lut[3][kLutEntries] = {};

  UINT hotPixelModes = 0x1 | 0x2 | 0x4;
  UINT hotPixelMode = 0x2;
  INT badPixelThreshold = 30;
  std::vector<WORD> hotPixelUserList;  // the software user list: count, then x, y pairs

  UINT deviceFeatures = 0;             // capability word of device feature command 1
  std::map<UINT, UINT> featureValues;  // by its "get" command

  INT triggerModes = 0x1000 | 0x1 | 0x2 | 0x8 | 0x10 | 0x20;
  INT triggerInput = 0;
  INT triggerDelay = 0;  // microseconds
  UINT burstSize = 1;

  INT flashMode = 0;
  INT flashGpioPorts = 0;  // GPIO port bits that can carry the flash
  INT flashDelay = 0;      // microseconds
  INT flashDuration = 0;

  INT ioInputs = 0;   // lines the camera reports as inputs
  INT ioOutputs = 0;  // lines the camera reports as outputs
  INT gpioLines = 0;  // lines tn_SetIO drives; sensors 50 and 51 have them without reporting them
  INT ioMask = 0;
  INT gpioState = 0;
};

}  // namespace sim
