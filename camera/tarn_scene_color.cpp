// Scene presets, sharpness, saturation, colour temperature, RGB model and lens shading.
#include "camera/tarn.h"

namespace {

// Each method hands a family record and a command number to the shared Feature helpers, which
// check for an open camera, then for support, and then send the command. Setters and single-value
// getters answer 1 without a camera and 155 when the support check fails. Range getters send three
// consecutive commands after one check, and the Is...Supported methods run the check alone. The
// methods keep no values of their own, so a setting is read back from the library.
constexpr DWORD kSceneVersion = 0x033D0000;
constexpr DWORD kColorVersion = 0x03460000;

constexpr TnCommandFamily kScenePreset = {&TnEntryPoints::tn_ScenePreset, kSceneVersion, 1, 0, true};
constexpr TnCommandFamily kSharpness = {&TnEntryPoints::tn_Sharpness, kSceneVersion, 0, 0, true};
constexpr TnCommandFamily kSaturation = {&TnEntryPoints::tn_Saturation, kSceneVersion, 0, 0, true};
// RGB model, colour temperature and lens shading share one entry point but differ in their checks.
// The 2 here equals kSupportedRgbModels, and the 3 below equals kGetTemperature.
constexpr TnCommandFamily kRgbModel = {&TnEntryPoints::tn_ColorTemperature, kColorVersion, 2, 0, true};
constexpr TnCommandFamily kColorTemperature = {&TnEntryPoints::tn_ColorTemperature, kColorVersion, 3, 0, false};
constexpr TnCommandFamily kLensShading = {&TnEntryPoints::tn_ColorTemperature, 0, TnCommandFamily::kNoProbe, 0, false};

enum SceneCommand : UINT { kSupportedPresets = 1, kSetPreset = 2, kGetPreset = 3, kDefaultPreset = 4 };
// Sharpness and saturation share their commands.
enum ValueCommand : UINT { kGetValue = 1, kValueMin = 2, kDefaultValue = 5, kSetValue = 6 };
// These numbers go to the library as they are. All three families on this entry point draw on this
// one list, so a number must not be reused between them.
enum ColorCommand : UINT {
  kSetTemperature = 0,
  kSetRgbModel = 1,
  kSupportedRgbModels = 2,
  kGetTemperature = 3,
  kGetRgbModel = 4,
  kTemperatureMin = 5,
  kDefaultTemperature = 8,
  kDefaultRgbModel = 9,
  kSetLensShading = 10,
  kGetLensShading = 11,
  kSupportedLensShading = 12,
  kDefaultLensShading = 13,
};

}  // namespace

bool CTarn::IsScenePresetSupported() const { return Supports(kScenePreset); }
// The true argument clears the output before the support check, so a caller without a camera or
// without the feature gets 0 as well as the error status.
int CTarn::GetSupportedScenePresets(INT* presets) const {
  return FeatureGet(kScenePreset, kSupportedPresets, presets, true);
}
int CTarn::SetScenePreset(INT preset) const { return FeatureSet(kScenePreset, kSetPreset, preset); }
int CTarn::GetScenePreset(INT* preset) const { return FeatureGet(kScenePreset, kGetPreset, preset, true); }
int CTarn::GetDefaultScenePreset(INT* preset) const { return FeatureGet(kScenePreset, kDefaultPreset, preset, true); }

bool CTarn::IsSharpnessSupported() const { return Supports(kSharpness); }
int CTarn::GetSharpness(INT* value) const { return FeatureGet(kSharpness, kGetValue, value, true); }
int CTarn::SetSharpness(INT value) const { return FeatureSet(kSharpness, kSetValue, value); }
int CTarn::GetSharpnessRange(INT* min, INT* max, INT* increment) const {
  // The chain counts up from kValueMin, so commands 2, 3 and 4 fill min, max and increment. The
  // order of the outputs must match, and 5 is already the default value.
  return FeatureChain(kSharpness, kValueMin, {min, max, increment});
}
int CTarn::GetDefaultSharpness(INT* value) const { return FeatureGet(kSharpness, kDefaultValue, value, true); }

bool CTarn::IsSaturationSupported() const { return Supports(kSaturation); }
int CTarn::GetSaturation(INT* value) const { return FeatureGet(kSaturation, kGetValue, value, true); }
int CTarn::SetSaturation(INT value) const { return FeatureSet(kSaturation, kSetValue, value); }
int CTarn::GetSaturationRange(INT* min, INT* max, INT* increment) const {
  return FeatureChain(kSaturation, kValueMin, {min, max, increment});
}
int CTarn::GetDefaultSaturation(INT* value) const { return FeatureGet(kSaturation, kDefaultValue, value, true); }

bool CTarn::IsRgbModelSupported() const { return Supports(kRgbModel); }
int CTarn::SetRgbModel(INT model) const { return FeatureSet(kRgbModel, kSetRgbModel, model); }
// Without the clearing argument a failed read leaves the caller's value untouched, unlike the
// preset, sharpness and saturation getters. Check the status before using the output.
int CTarn::GetRgbModel(INT* model) const { return FeatureGet(kRgbModel, kGetRgbModel, model); }
int CTarn::GetSupportedRgbModels(INT* models) const { return FeatureGet(kRgbModel, kSupportedRgbModels, models); }
int CTarn::GetDefaultRgbModel(INT* model) const { return FeatureGet(kRgbModel, kDefaultRgbModel, model); }

bool CTarn::IsColorTemperatureSupported() const { return Supports(kColorTemperature); }
int CTarn::SetColorTemperature(INT kelvin) const { return FeatureSet(kColorTemperature, kSetTemperature, kelvin); }
int CTarn::GetColorTemperature(INT* kelvin) const { return FeatureGet(kColorTemperature, kGetTemperature, kelvin); }
int CTarn::GetColorTemperatureRange(INT* min, INT* max, INT* increment) const {
  // Commands 5, 6 and 7 are read here, which ends just before kDefaultTemperature at 8.
  return FeatureChain(kColorTemperature, kTemperatureMin, {min, max, increment});
}
int CTarn::GetDefaultColorTemperature(INT* kelvin) const {
  return FeatureGet(kColorTemperature, kDefaultTemperature, kelvin);
}

int CTarn::SetLensShadingModel(INT model) const { return FeatureSet(kLensShading, kSetLensShading, model); }
int CTarn::GetLensShadingModel(INT* model) const { return FeatureGet(kLensShading, kGetLensShading, model); }
int CTarn::GetSupportedLensShadingModels(INT* models) const {
  return FeatureGet(kLensShading, kSupportedLensShading, models);
}
int CTarn::GetDefaultLensShadingModel(INT* model) const { return FeatureGet(kLensShading, kDefaultLensShading, model); }
