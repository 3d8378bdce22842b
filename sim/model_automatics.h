// Simulated camera state of the automatic features and the command-style feature families.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "camera/tn_records.h"

namespace sim {

// One integer setting of a command family: the current value, its default and its limits.
struct IntSetting {
  INT value = 0;
  INT standard = 0;
  INT min = 0;
  INT max = 0;
  INT increment = 1;
  bool Accepts(INT candidate) const {
    return candidate >= min && candidate <= max && (increment <= 1 || (candidate - min) % increment == 0);
  }
};

// A mode chosen among the bits of a supported mask.
struct ModeSetting {
  DWORD supported = 0;
  INT value = 0;
  INT standard = 0;
  bool Accepts(INT candidate) const {
    const DWORD bit = static_cast<DWORD>(candidate);
    return bit != 0 && (bit & (bit - 1)) == 0 && (bit & supported) != 0;
  }
};

struct FocusModel {
  bool present = true;
  DWORD caps = 0xB;  // automatic, manual, automatic range
  bool autoOn = false;
  INT status = 0;  // of the automatic focus: 0 idle, 1 focused
  ModeSetting autoRange;
  IntSetting manual;
  TN_RECT zone = {}, defaultZone = {};
  TN_POINT posMin = {}, posMax = {}, posInc = {}, sizeMin = {}, sizeMax = {}, sizeInc = {};
  std::vector<INT> weights, defaultWeights;
  INT sharpest = 700;  // the position the automatic focus finds, within the manual range
};

struct FaceModel {
  bool present = true;
  DWORD caps = 0x803;  // detection, search angle, overlay
  bool on = false;
  bool suspended = false;
  bool angleOn = false;
  IntSetting angle, maxOverlays, lineWidth;
  INT maxFaces = 16;
  // What detection finds in every frame while it is on and not suspended (scenario key faces).
  std::vector<TN_FACE_INFO> faces;
  // The faces detection reports now.
  size_t Reported() const { return on && !suspended ? faces.size() : 0; }
};

struct StabilisationModel {
  bool present = true;
  bool on = false;
};

struct ZoomModel {
  bool present = true;
  std::vector<double> factors;  // in increasing steps of the increment
  double factor = 1.0;
  double standard = 1.0;
  // What command 1 answers instead of the list's length (scenario key zoom_count): a camera that
  // miscounts its own list.
  std::optional<INT> countAnswer;
};

// Sharpness and saturation: command 0 answers `answer`, the rest work on `setting`.
struct ValueFeatureModel {
  bool present = true;
  INT answer = 1;
  IntSetting setting;
};

struct ColorModel {
  bool temperaturePresent = true;
  IntSetting temperature;
  bool rgbPresent = true;
  ModeSetting rgbModel;
  bool lensPresent = true;
  ModeSetting lensShading;
};

// Debouncing is switched off with mode 0, which no bit of the supported mask names.
struct DebounceMode : ModeSetting {
  DebounceMode& operator=(const ModeSetting& modes) {
    ModeSetting::operator=(modes);
    return *this;
  }
  bool Accepts(INT candidate) const { return candidate == 0 || ModeSetting::Accepts(candidate); }
};

struct DebounceModel {
  bool present = true;
  DebounceMode mode;
  IntSetting delay;
};

// The automatic white balance of "tn_AutoParameter": its kind and the RGB colour model it balances
// in; whether it is on is the library's white balance switch (tn_SetAutoParameter 0x8804).
struct AwbModel {
  bool present = true;
  ModeSetting type;
  ModeSetting rgbModel;
};

struct AutomaticsModel {
  TN_AUTO_INFO info = {};
  double switchOnAnswer = 1.0;  // what a switch that is on reads as
  // Parameters of "tn_SetAutoParameter" by their set code: value1 and value2. A parameter that
  // was never set has its default.
  std::map<INT, std::pair<double, double>> parameters;

  // Where the automatics, when on, lead the live configuration.
  double targetExposureMs = 20.0;
  double targetGain = 40.0;
  double targetWhiteBalance[3] = {60.0, 30.0, 50.0};  // red, green, blue
  double targetFrameRate = 12.5;

  FocusModel focus;
  FaceModel face;
  StabilisationModel stabilisation;
  ZoomModel zoom;
  bool scenePresetsPresent = true;
  ModeSetting scenePreset;
  ValueFeatureModel sharpness;
  ValueFeatureModel saturation;
  ColorModel color;
  DebounceModel debounce;
  AwbModel awb;
};

}  // namespace sim
