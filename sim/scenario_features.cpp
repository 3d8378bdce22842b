// Scenario keys of the command-style feature families, and their starting values.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <sstream>
#include <string>

#include "sim/scenario.h"

namespace sim {
namespace {

IntSetting Ranged(INT value, INT min, INT max, INT increment) { return {value, value, min, max, increment}; }
ModeSetting Modes(DWORD supported, INT value) { return {supported, value, value}; }

void SetDefaults(SimCamera& camera) {
  AutomaticsModel& m = camera.automatics;
  const bool color = camera.IsColor();
  const INT width = static_cast<INT>(camera.sensorInfo.nMaxWidth);
  const INT height = static_cast<INT>(camera.sensorInfo.nMaxHeight);

  FocusModel& focus = m.focus;
  focus.autoRange = Modes(0x3, 1);  // normal, macro
  focus.manual = Ranged(500, 0, 1000, 1);
  focus.sizeMin = {32, 32};
  focus.sizeMax = {width, height};
  focus.sizeInc = {2, 2};
  focus.posMin = {0, 0};
  focus.posMax = {width - focus.sizeMin.s32X, height - focus.sizeMin.s32Y};
  focus.posInc = {2, 2};
  focus.defaultZone = {width / 4, height / 4, width / 2, height / 2};
  focus.zone = focus.defaultZone;
  focus.defaultWeights.assign(9, 100);  // a 3 × 3 grid
  focus.weights = focus.defaultWeights;

  m.face.angle = Ranged(0, 0, 345, 15);
  m.face.maxOverlays = Ranged(16, 0, 16, 1);
  m.face.lineWidth = Ranged(2, 1, 8, 1);

  for (double factor = 1.0; factor <= 4.0; factor += 0.5) m.zoom.factors.push_back(factor);

  m.scenePreset = Modes(0xF, 1);
  m.sharpness.setting = Ranged(0, -5, 10, 1);
  m.saturation.setting = Ranged(100, 0, 200, 1);
  m.saturation.present = color;
  m.color.temperature = Ranged(5000, 2000, 10000, 100);
  m.color.temperaturePresent = color;
  m.color.rgbModel = Modes(0x7, 1);
  m.color.rgbPresent = color;
  m.color.lensShading = Modes(0x3, 1);
  m.debounce.mode = Modes(0xF, 1);
  m.debounce.delay = Ranged(1, 1, 20, 1);
  m.awb.present = color;
  m.awb.type = Modes(0x3, 1);
  m.awb.rgbModel = Modes(0x3, 1);
}

// "none" makes the family absent (155); a number is the family's mask or answer.
bool TakeMaskOrNone(KeyValues& keys, const char* key, bool* present, DWORD* mask, std::string* error) {
  std::string value;
  long long number = 0;
  if (!TakeKey(keys, key, &value)) return true;
  if (value == "none") {
    *present = false;
    return true;
  }
  if (ParseInt(value, &number) && number >= 0 && number <= 0xFFFFFFFFLL) {
    *present = true;
    *mask = static_cast<DWORD>(number);
    return true;
  }
  *error = std::string("bad value for ") + key + " (a number or none): " + value;
  return false;
}

bool TakePresence(KeyValues& keys, const char* key, bool* present, std::string* error) {
  std::string value;
  if (!TakeKey(keys, key, &value) || ParseBool(value, present)) return true;
  *error = std::string("bad value for ") + key + " (yes or no): " + value;
  return false;
}

// "min:max:increment" of a value feature. An increment of 0 is taken as it is: cameras that report
// no step exist, and their readers must cope. The value and its default move into the new range.
bool TakeRange(KeyValues& keys, const char* key, IntSetting* setting, std::string* error) {
  std::string value;
  if (!TakeKey(keys, key, &value)) return true;
  int min = 0, max = 0, increment = 0;
  char extra = 0;
  if (std::sscanf(value.c_str(), " %d : %d : %d %c", &min, &max, &increment, &extra) != 3 || max < min ||
      increment < 0) {
    *error = std::string("bad value for ") + key + " (min:max:increment): " + value;
    return false;
  }
  setting->min = min;
  setting->max = max;
  setting->increment = increment;
  setting->standard = std::min(max, std::max(min, setting->standard));
  setting->value = setting->standard;
  return true;
}

// "x:y:width:height" per face, separated by commas; no more than detection finds at most.
bool TakeFaces(KeyValues& keys, FaceModel* face, std::string* error) {
  std::string value;
  if (!TakeKey(keys, "faces", &value)) return true;
  std::stringstream items(value);
  std::string item;
  while (std::getline(items, item, ',')) {
    TN_FACE_INFO entry = {};
    char extra = 0;
    if (std::sscanf(item.c_str(), " %d : %d : %d : %d %c", &entry.s32PosX, &entry.s32PosY, &entry.s32Width,
                    &entry.s32Height, &extra) != 4 ||
        entry.s32PosX < 0 || entry.s32PosY < 0 || entry.s32Width <= 0 || entry.s32Height <= 0 ||
        face->faces.size() == static_cast<size_t>(face->maxFaces)) {
      *error =
          "bad faces (x:y:width:height, comma separated, at most " + std::to_string(face->maxFaces) + "): " + value;
      return false;
    }
    face->faces.push_back(entry);
  }
  return true;
}

// A count the camera answers, any 32-bit number; `given` (when not null) says whether the key was there.
bool TakeAnswer(KeyValues& keys, const char* key, INT* target, bool* given, std::string* error) {
  std::string value;
  long long number = 0;
  if (!TakeKey(keys, key, &value)) return true;
  if (!ParseInt(value, &number) || number < INT_MIN || number > INT_MAX) {
    *error = std::string("bad value for ") + key + " (a 32-bit number): " + value;
    return false;
  }
  *target = static_cast<INT>(number);
  if (given != nullptr) *given = true;
  return true;
}

// The digital zoom's list and the counts a camera reports: "zoom_factors" the factors, increasing
// and comma separated (the range of command 5 is then the first, the last and the step between the
// first two: 0 for a single factor); "zoom_count" what command 1 answers instead of the list's
// length, and "max_faces" what command 14 answers, any 32-bit number (a camera that miscounts).
bool TakeZoomAndCounts(KeyValues& keys, AutomaticsModel& m, std::string* error) {
  std::string value;
  if (TakeKey(keys, "zoom_factors", &value)) {
    std::vector<double> factors;
    std::stringstream items(value);
    std::string item;
    double factor = 0;
    while (std::getline(items, item, ',')) {
      item.erase(0, item.find_first_not_of(' '));
      item.erase(item.find_last_not_of(' ') + 1);
      if (!ParseDouble(item, &factor) || !(factor > 0) || (!factors.empty() && factor <= factors.back()) ||
          factors.size() == 64) {
        *error = "bad zoom_factors (increasing positive numbers, comma separated, at most 64): " + value;
        return false;
      }
      factors.push_back(factor);
    }
    if (factors.empty()) {
      *error = "bad zoom_factors (at least one factor): " + value;
      return false;
    }
    m.zoom.factors = factors;
    m.zoom.factor = m.zoom.standard = factors.front();
  }
  INT count = 0;
  bool counted = false;
  if (!TakeAnswer(keys, "zoom_count", &count, &counted, error) ||
      !TakeAnswer(keys, "max_faces", &m.face.maxFaces, nullptr, error))
    return false;
  if (counted) m.zoom.countAnswer = count;
  return true;
}

bool InitFeatures(SimCamera& camera, KeyValues& keys, std::string* error) {
  SetDefaults(camera);
  AutomaticsModel& m = camera.automatics;
  DWORD sharpness = static_cast<DWORD>(m.sharpness.answer), saturation = static_cast<DWORD>(m.saturation.answer);
  bool ok = TakeMaskOrNone(keys, "focus", &m.focus.present, &m.focus.caps, error) &&
            TakeMaskOrNone(keys, "face_detection", &m.face.present, &m.face.caps, error) &&
            TakeZoomAndCounts(keys, m, error) && TakeFaces(keys, &m.face, error) &&
            TakePresence(keys, "stabilization", &m.stabilisation.present, error) &&
            TakePresence(keys, "zoom", &m.zoom.present, error) &&
            TakeMaskOrNone(keys, "scene_presets", &m.scenePresetsPresent, &m.scenePreset.supported, error) &&
            TakeMaskOrNone(keys, "sharpness", &m.sharpness.present, &sharpness, error) &&
            TakeMaskOrNone(keys, "saturation", &m.saturation.present, &saturation, error) &&
            TakeRange(keys, "saturation_range", &m.saturation.setting, error) &&
            TakePresence(keys, "color_temperature", &m.color.temperaturePresent, error) &&
            TakeMaskOrNone(keys, "rgb_models", &m.color.rgbPresent, &m.color.rgbModel.supported, error) &&
            TakeMaskOrNone(keys, "lens_shading_models", &m.color.lensPresent, &m.color.lensShading.supported, error) &&
            TakeMaskOrNone(keys, "trigger_debounce_modes", &m.debounce.present, &m.debounce.mode.supported, error) &&
            TakeMaskOrNone(keys, "awb_types", &m.awb.present, &m.awb.type.supported, error) &&
            TakeMaskOrNone(keys, "awb_rgb_models", &m.awb.present, &m.awb.rgbModel.supported, error);
  m.sharpness.answer = static_cast<INT>(sharpness);
  m.saturation.answer = static_cast<INT>(saturation);
  return ok;
}

const bool kInitialiserRegistered = RegisterCameraInitialiser(&InitFeatures);

}  // namespace
}  // namespace sim
