// "tn_GetAutoInfo" and the scenario keys that say which automatic features a camera has.
#include <cstdio>
#include <sstream>

#include "sim/feature_record.h"
#include "sim/model_table.h"
#include "sim/scenario.h"
#include "sim/sim_camera.h"

namespace sim {
namespace {

// Ties a scenario name to its AutoAbility bit; AllCapabilities is the union of these rows, so a
// row added here also joins "all" and the default of a colour camera.
struct NamedCapability {
  const char* name;
  DWORD bit;
};

const NamedCapability kCapabilities[] = {
    {"shutter", kTnAutoSoftwareShutter},
    {"gain", kTnAutoSoftwareGain},
    {"white_balance", kTnAutoSoftwareWhiteBalance},
    {"framerate", kTnAutoSoftwareFramerate},
    {"sensor_shutter", kTnAutoSensorShutter},
    {"sensor_gain", kTnAutoSensorGain},
    {"sensor_gain_shutter", kTnAutoSensorGainShutter},
    {"sensor_framerate", kTnAutoSensorFramerate},
    {"sensor_white_balance", kTnAutoSensorWhiteBalance},
    {"contrast", kTnAutoContrast},
    {"backlight", kTnAutoBacklight},
};

constexpr DWORD kWhiteBalanceBits = kTnAutoSoftwareWhiteBalance | kTnAutoSensorWhiteBalance;

DWORD AllCapabilities() {
  DWORD all = 0;
  for (const NamedCapability& capability : kCapabilities) all |= capability.bit;
  return all;
}

// "all", "none", a number, or names separated by commas.
bool ParseCapabilities(const std::string& text, DWORD* bits) {
  long long number = 0;
  if (ParseInt(text, &number)) {
    // The mask must fit a DWORD, so negative numbers and anything above 32 bits are refused before
    // the cast.
    if (number < 0 || number > 0xFFFFFFFFLL) return false;
    *bits = static_cast<DWORD>(number);
    return true;
  }
  *bits = 0;
  // Names accumulate by OR, so "none" adds nothing and does not cancel its neighbours: "none,gain"
  // yields the gain bit.
  std::stringstream list(text);
  std::string name;
  while (std::getline(list, name, ',')) {
    // A blank item becomes empty here, since npos erases the whole string, and then fails as an
    // unknown name: "gain,,shutter" is refused.
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    if (name == "all") {
      *bits |= AllCapabilities();
      continue;
    }
    if (name == "none") continue;
    bool known = false;
    for (const NamedCapability& capability : kCapabilities)
      if (name == capability.name) {
        *bits |= capability.bit;
        known = true;
      }
    // The bits of the names before the unknown one are already in *bits, so a caller must discard
    // them on false.
    if (!known) return false;
  }
  return true;
}

// An absent key counts as success and leaves the mask at the default set before the call; false
// means the key was there with an unusable value.
bool TakeMask(KeyValues& keys, const char* key, DWORD* mask, std::string* error) {
  std::string value;
  long long number = 0;
  if (!TakeKey(keys, key, &value)) return true;
  if (ParseInt(value, &number) && number >= 0 && number <= 0xFFFFFFFFLL) {
    *mask = static_cast<DWORD>(number);
    return true;
  }
  *error = std::string("bad mask for ") + key + ": " + value;
  return false;
}

bool TakeDouble(KeyValues& keys, const char* key, double min, double max, double* target, std::string* error) {
  std::string value;
  double number = 0.0;
  if (!TakeKey(keys, key, &value)) return true;
  // The bounds are inclusive, and a NaN fails both comparisons, so it is refused as well.
  if (ParseDouble(value, &number) && number >= min && number <= max) {
    *target = number;
    return true;
  }
  *error = std::string("bad value for ") + key + ": " + value;
  return false;
}

// Defaults go in first and scenario keys then overwrite them, so the order matters. The first bad
// key ends the initialisation with its message in *error.
bool InitAutomatics(SimCamera& camera, KeyValues& keys, std::string* error) {
  AutomaticsModel& model = camera.automatics;
  TN_AUTO_INFO& info = model.info;
  const bool color = camera.IsColor();
  // A monochrome camera starts without the white balance bits. An "automatics" key replaces this
  // whole mask and is not filtered by colour again.
  info.AutoAbility = color ? AllCapabilities() : AllCapabilities() & ~kWhiteBalanceBits;
  info.ShutterPhotomCaps = 0x7;
  info.GainPhotomCaps = 0x7;
  info.AntiFlickerCaps = 0x3;
  info.SensorWBModeCaps = color ? 0x7 : 0;

  std::string value;
  if (TakeKey(keys, "automatics", &value) && !ParseCapabilities(value, &info.AutoAbility)) {
    *error = "bad automatics: " + value;
    return false;
  }
  if (!TakeMask(keys, "shutter_photometry_modes", &info.ShutterPhotomCaps, error) ||
      !TakeMask(keys, "gain_photometry_modes", &info.GainPhotomCaps, error) ||
      !TakeMask(keys, "anti_flicker_modes", &info.AntiFlickerCaps, error) ||
      !TakeMask(keys, "sensor_wb_modes", &info.SensorWBModeCaps, error))
    return false;
  if (!TakeDouble(keys, "auto_switch_on_answer", -1e9, 1e9, &model.switchOnAnswer, error) ||
      !TakeDouble(keys, "auto_target_exposure", 0.001, 10000.0, &model.targetExposureMs, error) ||
      !TakeDouble(keys, "auto_target_gain", 0.0, 100.0, &model.targetGain, error) ||
      !TakeDouble(keys, "auto_target_framerate", 0.1, 1000.0, &model.targetFrameRate, error))
    return false;
  if (TakeKey(keys, "auto_target_white_balance", &value)) {
    double* targets = model.targetWhiteBalance;
    char extra = 0;
    // The trailing %c catches leftovers: "50,40,60" converts three items, while "50,40,60x"
    // converts four and is refused. The numbers land directly in the model, before their ranges
    // are checked.
    if (std::sscanf(value.c_str(), "%lf , %lf , %lf %c", &targets[0], &targets[1], &targets[2], &extra) != 3 ||
        targets[0] < 0 || targets[0] > 100 || targets[1] < 0 || targets[1] > 100 || targets[2] < 0 ||
        targets[2] > 100) {
      *error = "auto_target_white_balance needs red, green, blue from 0 to 100: " + value;
      return false;
    }
  }
  return true;
}

// The constant exists for its initialiser, which registers InitAutomatics during static
// initialisation.
const bool kInitialiserRegistered = RegisterCameraInitialiser(&InitAutomatics);

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_GetAutoInfo, (HCAM hCam, TN_AUTO_INFO* pInfo)) {
  // Checked before the handle, so a null pointer gives kInvalidParameter even with a bad handle.
  // WithCamera then lets an unplugged camera answer too.
  if (pInfo == nullptr) return kInvalidParameter;
  return WithCamera(hCam, [pInfo](SimCamera& camera) {
    *pInfo = camera.automatics.info;
    return kSuccess;
  });
}
