// "tn_ScenePreset", "tn_Sharpness", "tn_Saturation" and "tn_ColorTemperature".
#include "sim/feature_record.h"
#include "sim/model_table.h"

namespace sim {
namespace {

// Command 2 is the one that changes the preset, through Store, which gets the whole ModeSetting
// and not just its value; the others only read the model into the caller's record. The numbers are
// this entry point's own: in ValueFeature below, 2 reads the minimum.
INT ScenePreset(SimCamera& camera, UINT command, const CommandRecord& r) {
  ModeSetting& preset = camera.automatics.scenePreset;
  switch (command) {
    case 1:
      return r.Write(static_cast<INT>(preset.supported));
    case 2:
      return Store(camera, r, preset);
    case 3:
      return r.Write(preset.value);
    case 4:
      return r.Write(preset.standard);
    default:
      return UnknownCommand(camera);
  }
}

// Sharpness and saturation share this handler because their models have the same type, so a change
// here reaches both. Command 0 answers from the feature's separate answer field, while command 6
// hands Store only the setting.
INT ValueFeature(SimCamera& camera, ValueFeatureModel& feature, UINT command, const CommandRecord& r) {
  IntSetting& s = feature.setting;
  switch (command) {
    case 0:
      return r.Write(feature.answer);
    case 1:
      return r.Write(s.value);
    case 2:
      return r.Write(s.min);
    case 3:
      return r.Write(s.max);
    case 4:
      return r.Write(s.increment);
    case 5:
      return r.Write(s.standard);
    case 6:
      return Store(camera, r, s);
    default:
      return UnknownCommand(camera);
  }
}

// Commands 0 to 9 belong to the colour temperature or the RGB model, 10 to 13 to lens shading;
// each part answers 155 on a camera without it.
INT Color(SimCamera& camera, UINT command, const CommandRecord& r) {
  ColorModel& c = camera.automatics.color;
  // The RGB model's numbers are interleaved with the colour temperature's, so they are listed one
  // by one. An RGB command added to the switch must be added here too, or it is judged by
  // temperaturePresent.
  const bool rgbCommand = command == 1 || command == 2 || command == 4 || command == 9;
  const bool lensCommand = command >= 10 && command <= 13;
  // Whatever is neither an RGB nor a lens command counts as colour temperature, unknown numbers
  // included. Command 14 thus ends in UnknownCommand on a camera with colour temperature, but in
  // Absent on one that lacks it, since presence is tested before the switch.
  const bool present = rgbCommand ? c.rgbPresent : lensCommand ? c.lensPresent : c.temperaturePresent;
  if (!present) return Absent(camera);
  switch (command) {
    case 0:
      return Store(camera, r, c.temperature);
    case 1:
      return Store(camera, r, c.rgbModel);
    case 2:
      return r.Write(static_cast<INT>(c.rgbModel.supported));
    case 3:
      return r.Write(c.temperature.value);
    case 4:
      return r.Write(c.rgbModel.value);
    case 5:
      return r.Write(c.temperature.min);
    case 6:
      return r.Write(c.temperature.max);
    case 7:
      return r.Write(c.temperature.increment);
    case 8:
      return r.Write(c.temperature.standard);
    case 9:
      return r.Write(c.rgbModel.standard);
    case 10:
      return Store(camera, r, c.lensShading);
    case 11:
      return r.Write(c.lensShading.value);
    case 12:
      return r.Write(static_cast<INT>(c.lensShading.supported));
    case 13:
      return r.Write(c.lensShading.standard);
    default:
      return UnknownCommand(camera);
  }
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_ScenePreset, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.scenePresetsPresent; },
      [&](SimCamera& c) {
        return ScenePreset(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}

SIM_MODEL(tn_Sharpness, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.sharpness.present; },
      [&](SimCamera& c) {
        return ValueFeature(c, c.automatics.sharpness, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}

SIM_MODEL(tn_Saturation, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.saturation.present; },
      [&](SimCamera& c) {
        return ValueFeature(c, c.automatics.saturation, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}

SIM_MODEL(tn_ColorTemperature, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  // Lets the command through without a presence test, because no single flag covers the three
  // parts: Color picks the flag by command, so a camera with lens shading alone still answers 10
  // to 13.
  return WithFeature(
      hCam, [](SimCamera&) { return true; },
      [&](SimCamera& c) {
        return Color(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}
