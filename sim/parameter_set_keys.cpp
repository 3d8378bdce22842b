// The keys of a parameter set: how each reads the camera and how loading applies it, through the
// rules the family's own setters follow.
#include <cstdio>

#include "sim/auto_parameters.h"
#include "sim/configuration_change.h"
#include "sim/controls_access.h"
#include "sim/geometry_rules.h"
#include "sim/parameter_set.h"

namespace sim {
namespace {

using Numbers = ParameterNumbers;

// Bits 0 to 30; bit 31 is the sign of an INT, and LoadRopEffects refuses negative masks.
constexpr int kRopEffectBits = 31;

// The cast loses nothing for a parsed set: ParseNumbers admits only whole numbers within INT for
// integer keys, and exactly as many as the key's count.
INT Int(const Numbers& value, size_t index) { return static_cast<INT>(value[index]); }
TN_RECT RectOf(const Numbers& value) { return {Int(value, 0), Int(value, 1), Int(value, 2), Int(value, 3)}; }
Numbers One(double value) { return Numbers{value}; }
// Writes the order RectOf reads, so a captured rectangle loads back unchanged in its fields.
Numbers Four(const TN_RECT& rect) {
  return Numbers{static_cast<double>(rect.s32X), static_cast<double>(rect.s32Y), static_cast<double>(rect.s32Width),
                 static_cast<double>(rect.s32Height)};
}

INT LoadColorMode(SimCamera& camera, const Numbers& value) {
  std::string why;
  if (!CheckColorMode(camera, Int(value, 0), &why)) return Fail(camera, kInvalidParameter, why);
  camera.colorMode = Int(value, 0);
  return kSuccess;
}

// `current` must be the subsampling or binning field of this same camera, and `supported` the mask
// that belongs to it; Resample receives both the camera and the field.
INT LoadResampling(SimCamera& camera, INT& current, INT supported, const Numbers& value) {
  const INT mode = Int(value, 0);
  if (!IsValidModeMask(mode, supported)) {
    char text[100];
    std::snprintf(text, sizeof(text), "mode %#x is not one supported factor per direction (supported %#x)", mode,
                  supported);
    return Fail(camera, kInvalidParameter, text);
  }
  Resample(camera, current, mode);
  return kSuccess;
}

// The AOI a file names may come from another grid: it is snapped to this camera's.
INT LoadImageAoi(SimCamera& camera, const Numbers& value) {
  // Snapping comes first, so the check and the change both see the rectangle the camera would
  // really get, not the one in the file.
  const TN_RECT aoi = SnapImageAoi(camera, RectOf(value));
  std::string why;
  if (!CheckAoiChangeable(camera, aoi, &why)) return Fail(camera, kNotSupported, why);
  ApplyImageAoi(camera, aoi);
  return kSuccess;
}

// A measurement area keeps its part inside the image AOI, as when the image AOI moves.
INT LoadMeasurementArea(SimCamera& camera, TN_RECT& area, const Numbers& value) {
  // Relies on image_aoi standing earlier in the table: camera.aoi is then already the one from the
  // set. The size is checked before the area is assigned, so a refused value does not touch it.
  const TN_RECT wanted = RectOf(value);
  if (wanted.s32Width <= 0 || wanted.s32Height <= 0)
    return Fail(camera, kInvalidParameter, "a measurement area needs a positive width and height");
  area = wanted;
  KeepInside(area, camera.aoi);
  return kSuccess;
}

// A channel the sensor lacks is saved as -1, which the setter keeps as it is.
Numbers CaptureGains(const SimCamera& camera) {
  const TN_SENSORINFO& sensor = camera.sensorInfo;
  const DWORD present[4] = {sensor.bMasterGain, sensor.bRGain, sensor.bGGain, sensor.bBGain};
  Numbers gains;
  // All four places are filled, as the key's count of 4 demands. A sensor with only a master gain,
  // now at 20, gives 20, -1, -1, -1.
  for (int channel = 0; channel < 4; ++channel) gains.push_back(present[channel] ? camera.gains[channel] : -1);
  return gains;
}

// Takes the channels in the order CaptureGains writes them and hands all four to the setter in one
// call.
INT LoadGains(SimCamera& camera, const Numbers& value) {
  const INT gains[4] = {Int(value, 0), Int(value, 1), Int(value, 2), Int(value, 3)};
  return SetHardwareGains(camera, gains);
}

// Every supported effect is switched as the mask says; a bit of an effect the camera lacks is
// refused as its setter refuses it.
INT LoadRopEffects(SimCamera& camera, const Numbers& value) {
  const INT wanted = Int(value, 0);
  if (wanted < 0) return Fail(camera, kInvalidParameter, "raster operation effects must be a mask of effect bits");
  for (int position = 0; position < kRopEffectBits; ++position) {
    const INT bit = 1 << position;
    // Skips bits that are neither wanted nor supported. With 8 and 64 supported, a wanted mask of
    // 8 switches 8 on and 64 off. A mask of 9 also passes bit 1 to the setter, and its refusal
    // ends the loop before 8 is reached. Effects switched before a refusal are put back by
    // LoadParameterSet.
    if (((wanted | camera.controls.ropEffectsSupported) & bit) == 0) continue;
    const INT status = SetRopEffect(camera, bit, (wanted & bit) != 0 ? 1 : 0);
    if (status != kSuccess) return status;
  }
  return kSuccess;
}

// The set code is a template argument because the key table holds plain function pointers, which
// cannot carry a captured value. An automatic the camera lacks gives an empty value, and
// CaptureParameterSet then leaves its key out.
template <INT kSetCode>
Numbers CaptureAutomatic(const SimCamera& camera) {
  return AutoParameterAvailable(camera, kSetCode) ? One(AutoParameterValue(camera, kSetCode)) : Numbers();
}

// An automatic the camera lacks is off: a set that keeps it off asks for nothing.
template <INT kSetCode>
INT LoadAutomatic(SimCamera& camera, const Numbers& value) {
  // For a missing automatic, 0 succeeds without a change, while 1 goes on to SetAutoParameter,
  // whose status decides whether the set loads.
  if (value[0] == 0.0 && !AutoParameterAvailable(camera, kSetCode)) return kSuccess;
  return SetAutoParameter(camera, kSetCode, value[0]);
}

constexpr const char* kRectForm = "x, y, width, height";
constexpr const char* kSwitchForm = "0 (off) or 1 (on)";

}  // namespace

// Built on the first call and kept for the life of the program, so references and pointers to its
// rows stay valid. A row's position sets both when loading applies it and where FormatParameterSet
// writes it; moving a row changes both. The lambdas must capture nothing, or they would not
// convert to the function pointers of ParameterKey.
const std::vector<ParameterKey>& ParameterKeys() {
  static const std::vector<ParameterKey> keys = {
      {"color_mode", 1, true, "a colour mode", [](const SimCamera& c) { return One(c.colorMode); }, &LoadColorMode},
      {"subsampling", 1, true, "a subsampling mode mask",
       [](const SimCamera& c) { return One(c.geometry.subsampling); },
       [](SimCamera& c, const Numbers& v) {
         return LoadResampling(c, c.geometry.subsampling, c.geometry.subsamplingModes, v);
       }},
      {"binning", 1, true, "a binning mode mask", [](const SimCamera& c) { return One(c.geometry.binning); },
       [](SimCamera& c, const Numbers& v) {
         return LoadResampling(c, c.geometry.binning, c.geometry.binningModes, v);
       }},
      {"image_aoi", 4, true, kRectForm, [](const SimCamera& c) { return Four(c.aoi); }, &LoadImageAoi},
      {"auto_brightness_aoi", 4, true, kRectForm, [](const SimCamera& c) { return Four(c.geometry.autoBrightnessAoi); },
       [](SimCamera& c, const Numbers& v) { return LoadMeasurementArea(c, c.geometry.autoBrightnessAoi, v); }},
      {"auto_white_balance_aoi", 4, true, kRectForm, [](const SimCamera& c) { return Four(c.geometry.autoWbAoi); },
       [](SimCamera& c, const Numbers& v) { return LoadMeasurementArea(c, c.geometry.autoWbAoi, v); }},
      {"pixel_clock", 1, true, "MHz", [](const SimCamera& c) { return One(c.pixelClock); },
       [](SimCamera& c, const Numbers& v) { return SetPixelClock(c, Int(v, 0)); }},
      {"frame_rate", 1, false, "frames per second", [](const SimCamera& c) { return One(c.frameRate); },
       [](SimCamera& c, const Numbers& v) { return SetFrameRate(c, v[0]); }},
      {"exposure", 1, false, "milliseconds", [](const SimCamera& c) { return One(c.exposureMs); },
       [](SimCamera& c, const Numbers& v) { return SetExposure(c, v[0]); }},
      {"gains", 4, true, "master, red, green, blue", &CaptureGains, &LoadGains},
      {"gamma", 1, true, "hundredths", [](const SimCamera& c) { return One(c.controls.gamma); },
       [](SimCamera& c, const Numbers& v) { return SetGamma(c, Int(v, 0)); }},
      {"rop_effects", 1, true, "a mask of effects", [](const SimCamera& c) { return One(c.controls.ropEffects); },
       &LoadRopEffects},
      {"auto_gain", 1, true, kSwitchForm, &CaptureAutomatic<kAutoGain>, &LoadAutomatic<kAutoGain>},
      {"auto_shutter", 1, true, kSwitchForm, &CaptureAutomatic<kAutoShutter>, &LoadAutomatic<kAutoShutter>},
      {"auto_white_balance", 1, true, kSwitchForm, &CaptureAutomatic<kAutoWhiteBalance>,
       &LoadAutomatic<kAutoWhiteBalance>},
      {"auto_framerate", 1, true, kSwitchForm, &CaptureAutomatic<kAutoFramerate>, &LoadAutomatic<kAutoFramerate>},
      {"sensor_auto_gain", 1, true, kSwitchForm, &CaptureAutomatic<kSensorAutoGain>, &LoadAutomatic<kSensorAutoGain>},
      {"sensor_auto_shutter", 1, true, kSwitchForm, &CaptureAutomatic<kSensorAutoShutter>,
       &LoadAutomatic<kSensorAutoShutter>},
      {"sensor_auto_gain_shutter", 1, true, kSwitchForm, &CaptureAutomatic<kSensorAutoGainShutter>,
       &LoadAutomatic<kSensorAutoGainShutter>},
      {"sensor_auto_framerate", 1, true, kSwitchForm, &CaptureAutomatic<kSensorAutoFramerate>,
       &LoadAutomatic<kSensorAutoFramerate>},
      {"sensor_auto_white_balance", 1, true, "0 (off), 1 (on) or a mode", &CaptureAutomatic<kSensorAutoWhiteBalance>,
       &LoadAutomatic<kSensorAutoWhiteBalance>},
  };
  return keys;
}

// The match is exact, including case. Null means an unknown name, which ParseParameterSet reports
// with its line.
const ParameterKey* FindParameterKey(const std::string& name) {
  for (const ParameterKey& key : ParameterKeys())
    if (name == key.name) return &key;
  return nullptr;
}

ParameterValues CaptureParameterSet(const SimCamera& camera) {
  ParameterValues values;
  for (const ParameterKey& key : ParameterKeys()) {
    Numbers value = key.capture(camera);
    // An empty value means the camera lacks the setting. Storing it would put a key without
    // numbers into the text, which ParseNumbers refuses on reading back.
    if (!value.empty()) values[key.name] = std::move(value);
  }
  return values;
}

INT LoadParameterSet(SimCamera& camera, const ParameterValues& values, const char* entryPoint,
                     const std::string& source) {
  // Taken before the first key is applied, since it serves twice: to undo the keys already applied
  // when a later one is refused, and as the starting point CommitConfiguration gets for the whole
  // set.
  const CameraConfiguration before = camera.Configuration();
  for (const ParameterKey& key : ParameterKeys()) {
    auto found = values.find(key.name);
    // Walking the table rather than the map keeps the loading order; the map would give the keys
    // alphabetically, with auto_brightness_aoi ahead of image_aoi.
    if (found == values.end()) continue;
    const INT status = key.apply(camera, found->second);
    if (status == kSuccess) continue;
    // Undoes every key applied so far, not just the refused one: if gamma is refused, the image
    // AOI and pixel clock loaded before it go back as well.
    AssignConfiguration(camera, before);
    // The setter's own text is read here, after the restore, so AssignConfiguration must leave
    // lastErrorText alone. Fail then replaces it with the longer text, such as "<source>: gamma:
    // <setter's text>", and the setter's status is kept.
    return Fail(camera, status, source + ": " + key.name + ": " + camera.lastErrorText);
  }
  // Reached only when each key found in the set was accepted. The change is committed once, as a
  // whole, so its answer is also the answer of the load.
  return CommitConfiguration(camera, entryPoint, before);
}

}  // namespace sim
