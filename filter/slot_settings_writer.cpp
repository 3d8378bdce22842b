// Saving a slot's settings: one row per value, in the order they are written. A row whose
// condition fails, or whose value the camera cannot tell now, is not written, so that the value
// stored before stays; a write the registry refuses is traced and counted, and the next row
// follows.
#include <cmath>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "filter/slot_settings.h"
#include "filter/slot_settings_groups.h"
#include "pin/auto_controls.h"

namespace {

using namespace settings_group;
using Function = CAutoControls::Function;

constexpr const char kName[] = "CTarnCapture::SaveSettingsToRegistry";

// Bundles what a row's reader may ask. The camera reference comes from the host's pointer after
// the null check in SaveSettingsToRegistry, so the readers below use it without a check of their
// own. Both members are references: the struct is meant to live no longer than one save.
struct SaveSource {
  CTarn& camera;
  ISlotSettingsHost& host;
};

// A row's value; false when the camera cannot tell it now.
using ReadValue = bool (*)(const SaveSource&, DWORD*);
// Whether the camera has the row's feature at all.
using Condition = bool (*)(CTarn&);

// The recipe for one registry value. The save loop asks the condition first and calls the reader
// only when it holds. Group and name must match the strings that the loading code reads, or the
// value is stored but never comes back. Both callbacks are plain function pointers, so a lambda
// used in a row cannot capture anything.
struct Row {
  const char* group;
  const char* name;
  const char* text;  // what the failure trace calls the value
  Condition when;    // null: always
  ReadValue read;
};

// Value getters answer -1 when the camera does not.
bool Known(int value, DWORD* out) {
  // Only -1 counts as no answer. Any other negative number is stored as its 32-bit pattern, which
  // the loading code casts back to INT: -5 is written as 4294967291 and read as -5.
  if (value == -1) return false;
  *out = static_cast<DWORD>(value);
  return true;
}

// Stored in hundredths, truncated toward zero. A value the camera holds in whole hundredths
// (0.29) comes as a binary fraction a hair below them (28.999999999999996): that hair is no part
// of the value and is not truncated away with it.
bool Hundredths(double value, DWORD* out) {
  // The negated comparison also catches NaN, which a plain "value < 0.0" would let through. The
  // upper bound keeps the conversion below within a DWORD, since converting a larger double is
  // undefined. A rate of 33.333 passes and becomes 3333, which the loading code divides back to
  // 33.33.
  if (!(value >= 0.0) || !std::isfinite(value) || value * 100.0 >= 4294967295.0) return false;
  *out = static_cast<DWORD>(value * 100.0 + 1e-6);
  return true;
}

// For getters that return the value itself. The getter is a template argument, so each
// instantiation is an ordinary function that fits ReadValue and the row needs no extra field for
// it.
template <int (CTarn::*Get)() const>
bool Value(const SaveSource& source, DWORD* out) {
  return Known((source.camera.*Get)(), out);
}

// For getters that return a status, 0 for success, and deliver the value through a pointer.
// Because the status decides, a value of -1 is stored here, where Known would drop it.
template <int (CTarn::*Get)(INT*) const>
bool Queried(const SaveSource& source, DWORD* out) {
  INT value = 0;
  if ((source.camera.*Get)(&value) != 0) return false;
  *out = static_cast<DWORD>(value);
  return true;
}

// A bool getter has no way to report a failure, so this reader always succeeds. Only the row's
// condition can keep such a value from being written.
template <bool (CTarn::*Get)() const>
bool Flag(const SaveSource& source, DWORD* out) {
  *out = (source.camera.*Get)() ? 1 : 0;
  return true;
}

// Needs no test for -1: Hundredths refuses every negative answer.
template <double (CTarn::*Get)() const>
bool ValueHundredths(const SaveSource& source, DWORD* out) {
  return Hundredths((source.camera.*Get)(), out);
}

template <int (CTarn::*Get)(double*) const>
bool QueriedHundredths(const SaveSource& source, DWORD* out) {
  double value = 0.0;
  // The status is tested first, so the initial 0.0 is never stored in place of a value that a
  // failed query did not deliver.
  return (source.camera.*Get)(&value) == 0 && Hundredths(value, out);
}

// A gain channel the sensor lacks is stored as -1, which the camera takes as "no such channel";
// a present channel that does not answer is left as stored.
template <int (CTarn::*Get)() const, DWORD (CTarn::*Present)() const>
bool Gain(const SaveSource& source, DWORD* out) {
  // Presence is asked before the gain, because Known would drop the -1 of an absent channel. It
  // has to be stored: loading applies the gains only when Master, Red, Green and Blue are all
  // there, so on a sensor without colour gains a missing value would also keep the master gain
  // from being restored.
  if ((source.camera.*Present)() == 0) {
    *out = static_cast<DWORD>(-1);
    return true;
  }
  return Known((source.camera.*Get)(), out);
}

// Writes exactly 1 for on, which matters because loading compares these two values with 1 rather
// than testing for non-zero.
template <Function function>
bool Automatic(const SaveSource& source, DWORD* out) {
  bool on = false;
  if (FAILED(CAutoControls::IsEnabled(&source.camera, function, &on))) return false;
  *out = on ? 1 : 0;
  return true;
}

// The orientation without the mirror that the flip option adds while a filter lives.
bool Orientation(const SaveSource& source, DWORD* out) {
  // The exclusive or undoes the same operation done on loading. With the flip option on, a camera
  // that reports 0x48 is stored as 0x40, and loading turns that into 0x48 again. If the option is
  // off by then, the camera gets 0x40, without the mirror.
  const int effects = source.camera.GetRopEffect();
  if (effects == -1) return false;
  *out = static_cast<DWORD>(effects ^ (source.host.SettingsFlipVertical() ? kOrientationFlipVertical : 0));
  return true;
}

// 1 for the plain automatic white balance, 2 for the library's second way of balancing, 0 off.
bool WhiteBalanceMode(const SaveSource& source, DWORD* out) {
  bool supported = false, on = false, variant = false;
  // An unsupported automatic is treated like a failed query: nothing is written, rather than a 0
  // that would read as switched off.
  if (FAILED(source.host.SettingsAutoWhiteBalanceIsSupported(&supported)) || !supported) return false;
  // The variant counts only while the automatic is on; when it is off the result is 0 whatever the
  // variant says.
  if (FAILED(source.host.SettingsAutoWhiteBalanceGet(&on, &variant))) return false;
  *out = !on ? 0 : variant ? 2 : 1;
  return true;
}

// Records that the exposure stood at its limit. When this is 1, loading asks for the longest
// exposure the restored frame rate allows and ignores the stored number; when it is 0, the stored
// "Exposure" is used. The increment is fetched only because the range query delivers it.
bool AtMaxExposure(const SaveSource& source, DWORD* out) {
  const double exposure = source.camera.GetExposure();
  double minimum = 0.0, maximum = 0.0, increment = 0.0;
  if (exposure < 0.0 || source.camera.GetExposureRange(&minimum, &maximum, &increment) != 0) return false;
  *out = exposure >= maximum ? 1 : 0;
  return true;
}

// Reduces the mode to 0 or 1. Loading hands it to the camera together with "BlackLevel" and skips
// both when either is missing.
bool BlackLevelAutomatic(const SaveSource& source, DWORD* out) {
  const int mode = source.camera.GetBlackLevelMode();
  if (mode == -1) return false;
  *out = mode == 1 ? 1 : 0;
  return true;
}

// 0 or 1; anything else is the status of a failed query.
bool AutoBacklight(const SaveSource& source, DWORD* out) {
  const int on = source.camera.IsAutoBacklightEnabled();
  // Loading takes any non-zero number as on, so a status code stored here would switch the feature
  // on.
  if (on != 0 && on != 1) return false;
  *out = static_cast<DWORD>(on);
  return true;
}

// Turns a bool member function of the camera into a plain function that fits Condition.
template <bool (CTarn::*Feature)() const>
bool Has(CTarn& camera) {
  return (camera.*Feature)();
}

// Loading finds values by group and name, so the order of the rows does not affect it. Binning and
// subsampling are each stored twice, under ImageSize and Resampling; loading applies the
// Resampling copy second, so that one prevails. A new row has no effect on the camera until the
// loading code reads its name too.
const Row kRows[] = {
    {kImageSize, "SubSampling", "subsampling", nullptr, Value<&CTarn::GetSubsampling>},
    {kImageSize, "Binning", "binning", nullptr, Value<&CTarn::GetBinning>},
    {kImageSize, "xPosition", "image xpos", nullptr, Value<&CTarn::GetImagePosX>},
    {kImageSize, "yPosition", "image ypos", nullptr, Value<&CTarn::GetImagePosY>},
    {kImageSize, "Width", "image width", nullptr, Value<&CTarn::GetImageWidth>},
    {kImageSize, "Height", "image height", nullptr, Value<&CTarn::GetImageHeight>},
    // The reader selects the fast image formats for this sensor only.
    {kImageSize, "FPS", "image fps", [](CTarn& c) { return c.IsSensor523(); }, Value<&CTarn::GetFastFormatFlag>},
    {kImageSize, "Orientation", "image orientation", nullptr, Orientation},
    {kColor, "ColorMode", "color mode", nullptr, Value<&CTarn::GetColorMode>},
    {kColor, "ColorCorrection", "color correction", [](CTarn& c) { return c.IsColorCorrectionSupported() == 1; },
     Value<&CTarn::GetColorCorrection>},
    {kWhiteBalance, "WBMode", "auto white balance mode", nullptr, WhiteBalanceMode},
    {kGain, "Master", "master gain factor", nullptr, Gain<&CTarn::GetMasterGain, &CTarn::IsMasterGainSupported>},
    {kGain, "Red", "red gain factor", nullptr, Gain<&CTarn::GetRedGain, &CTarn::AreColorGainsSupported>},
    {kGain, "Green", "green gain factor", nullptr, Gain<&CTarn::GetGreenGain, &CTarn::AreColorGainsSupported>},
    {kGain, "Blue", "blue gain factor", nullptr, Gain<&CTarn::GetBlueGain, &CTarn::AreColorGainsSupported>},
    {kGain, "RGB_Manual", "RGB manual Mode", nullptr, Value<&CTarn::GetRgbModelSetting>},
    {kGain, "Auto", "auto gain", nullptr, Automatic<Function::Gain>},
    {kGain, "Brightness", "brightness", nullptr, Value<&CTarn::GetBrightness>},
    {kGain, "Contrast", "contrast", nullptr, Value<&CTarn::GetContrast>},
    {kGain, "Gamma", "gamma", nullptr, Value<&CTarn::GetGamma>},
    {kTiming, "Clock", "pixel clock", nullptr, Value<&CTarn::GetPixelClock>},
    {kTiming, "Framerate", "frame rate", nullptr, ValueHundredths<&CTarn::GetFrameRate>},
    {kTiming, "Exposure", "exposure time", nullptr, ValueHundredths<&CTarn::GetExposure>},
    {kTiming, "MaxExposure", "max exposure", nullptr, AtMaxExposure},
    {kTiming, "Auto", "auto exposure", nullptr, Automatic<Function::Exposure>},
    {kProcessing, "BLEnable", "blacklevel compensation", nullptr, BlackLevelAutomatic},
    {kProcessing, "BlackLevel", "blacklevel offset", nullptr, Value<&CTarn::GetBlackLevelOffset>},
    {kProcessing, "BPC", "bad pixel correction", nullptr, Flag<&CTarn::IsHotPixelCorrectionOn>},
    {kProcessing, "EdgeEnhancement", "edge enhancement", nullptr, Value<&CTarn::GetEdgeEnhancement>},
    {kFaceDetection, "FDT_Enabled", "'face detection enabled'", Has<&CTarn::IsFaceDetectionSupported>,
     Flag<&CTarn::IsFaceDetectionEnabled>},
    {kFaceDetection, "FDT_SearchAngle_Enabled", "'face detection search angle enabled'",
     Has<&CTarn::IsFaceDetectionSupported>, Flag<&CTarn::IsSearchAngleEnabled>},
    {kFaceDetection, "FDT_SearchAngle_Val", "'face detection search angle'",
     [](CTarn& c) { return c.IsFaceDetectionSupported() && c.IsSearchAngleEnabled(); },
     Queried<&CTarn::GetSearchAngle>},
    {kFaceDetection, "FDT_Ovl_MaxNum", "'face detection overlay max num'", Has<&CTarn::IsFaceDetectionSupported>,
     Queried<&CTarn::GetMaxNumOverlays>},
    {kFaceDetection, "FDT_Ovl_LineWidth", "'face detection overlay line width'", Has<&CTarn::IsFaceDetectionSupported>,
     Queried<&CTarn::GetOverlayLineWidth>},
    {kImageStabilization, "ImgStab_Enabled", "'image stabilization enabled'",
     Has<&CTarn::IsImageStabilizationSupported>, Flag<&CTarn::IsImageStabilizationEnabled>},
    {kFocus, "AutoFocus_Enabled", "'auto focus enabled'", Has<&CTarn::IsAutoFocusSupported>,
     Flag<&CTarn::IsAutoFocusEnabled>},
    {kFocus, "AutoFocus_Range", "'auto focus range'", Has<&CTarn::IsAutoFocusSupported>,
     Queried<&CTarn::GetAutoFocusRange>},
    {kFocus, "Focus_Val", "'focus value'",
     [](CTarn& c) { return !c.IsAutoFocusEnabled() && c.IsManualFocusSupported(); }, Queried<&CTarn::GetManualFocus>},
    {kTrigger, "Trigger_Debouncing_Mode", "'trigger debouncing mode'", Has<&CTarn::IsTriggerDebounceSupported>,
     Queried<&CTarn::GetTriggerDebounceMode>},
    {kTrigger, "Trigger_Debouncing_Delay", "'trigger debouncing delay'", Has<&CTarn::IsTriggerDebounceSupported>,
     Queried<&CTarn::GetTriggerDebounceDelay>},
    {kFlash, "Flash_Strobe", "'flash strobe'", nullptr, Value<&CTarn::GetFlashStrobe>},
    {kFlash, "Flash_Delay", "'flash delay'", nullptr,
     [](const SaveSource& s, DWORD* out) { return Known(s.camera.GetFlashDelay(false), out); }},
    {kFlash, "Flash_Duration", "'flash duration'", nullptr,
     [](const SaveSource& s, DWORD* out) { return Known(s.camera.GetFlashDuration(false), out); }},
    {kTiming, "AutoFramerate_Enabled", "'auto framerate enabled'", Has<&CTarn::IsAutoFramerateSupported>,
     Flag<&CTarn::IsAutoFramerateEnabled>},
    {kResampling, "Binning_Mode", "'binning mode'", nullptr, Value<&CTarn::GetBinning>},
    {kResampling, "Subsampling_Mode", "'subsampling mode'", nullptr, Value<&CTarn::GetSubsampling>},
    {kWhiteBalance, "RGB_Color", "'rgb color model'", Has<&CTarn::IsRgbModelSupported>, Queried<&CTarn::GetRgbModel>},
    {kWhiteBalance, "Colortemperature", "'color temperature'", Has<&CTarn::IsColorTemperatureSupported>,
     Queried<&CTarn::GetColorTemperature>},
    {kProcessing, "Digital_Zoom_Factor", "'digital zoom factor'", Has<&CTarn::IsDigitalZoomSupported>,
     QueriedHundredths<&CTarn::GetZoomFactor>},
    {kGain, "Saturation", "'saturation'", Has<&CTarn::IsSaturationSupported>, Queried<&CTarn::GetSaturation>},
    {kGain, "Sharpness", "'sharpness'", Has<&CTarn::IsSharpnessSupported>, Queried<&CTarn::GetSharpness>},
    {kGain, "AutoGain_Mode", "'sensor autogain mode'", Has<&CTarn::IsSensorAutoGainSupported>,
     Queried<&CTarn::GetAutoGainPhotometryMode>},
    {kGain, "AutoShutter_Mode", "'sensor autoshutter mode'", Has<&CTarn::IsSensorAutoShutterSupported>,
     Queried<&CTarn::GetAutoShutterPhotometryMode>},
    {kGain, "AntiFlicker_Mode", "'antiflicker mode'", Has<&CTarn::IsAntiFlickerSupported>,
     Queried<&CTarn::GetAntiFlickerMode>},
    {kGain, "AutoBacklightComp_Enabled", "'auto backlight compensation enabled'", Has<&CTarn::IsAutoBacklightSupported>,
     AutoBacklight},
    // Automatic contrast and automatic backlight exclude each other: only one of them is stored.
    {kGain, "AutoContrastCorrection", "'auto contrast correction'",
     [](CTarn& c) { return c.IsAutoBacklightEnabled() != 1 && c.IsAutoContrastSupported(); },
     QueriedHundredths<&CTarn::GetAutoContrast>},
    {kGain, "SceneSelection", "'scene selection mode'", Has<&CTarn::IsScenePresetSupported>,
     Queried<&CTarn::GetScenePreset>},
};

}  // namespace

SettingsSaveResult SaveSettingsToRegistry(ISlotSettingsHost& host, const char* deviceKey) {
  // Starts with saved as false, so each early return below reports that nothing was written.
  SettingsSaveResult result;
  const int slot = host.SettingsSlot();
  CTarn* camera = host.SettingsCamera();
  if (camera == nullptr) {
    Trace(kTraceError, "~%d~ %s: ERROR: Bad state: No device object!\n", slot, kName);
    return result;
  }
  char sensorName[kSensorNameBufferSize];
  if (!SettingsSensorName(*camera, sensorName)) {
    Trace(kTraceError, "~%d~ %s: ERROR: The camera has no sensor name that can name a key; nothing saved!\n", slot,
          kName);
    return result;
  }
  // A camera that stopped answering (unplugged) would store its error answers over the settings.
  if (camera->GetColorMode() == -1 || camera->GetImageWidth() == -1) {
    // This stop has to come before the first row, since the Flag readers cannot tell a dead camera
    // from a feature that is off.
    Trace(kTraceError, "~%d~ %s: ERROR: The camera does not answer; nothing saved!\n", slot, kName);
    return result;
  }
  Trace(kTraceEntryExit | kTraceLifecycle, "~%d~ %s --> (subkey==%s, sensor==%s)\n", slot, kName, deviceKey,
        sensorName);
  const SaveSource source = {*camera, host};
  for (const Row& row : kRows) {
    // A feature the camera lacks is passed over silently, while a failed read below leaves a
    // trace.
    if (row.when != nullptr && !row.when(*camera)) continue;
    DWORD value = 0;
    if (!row.read(source, &value)) {
      Trace(kTraceInfo, "~%d~ %s: The camera does not tell the %s; the stored one stays.\n", slot, kName, row.text);
      continue;
    }
    // Each row is written on its own and nothing is rolled back: rows stored before a refused
    // write keep their new values.
    if (RegWriteSetting(deviceKey, sensorName, row.group, row.name, value) == 0) continue;
    ++result.failedWrites;
    Trace(kTraceError, "~%d~ %s: ERROR: Saving %s failed! (value==%d)\n", slot, kName, row.text,
          static_cast<int>(value));
  }
  // Set even when some writes were refused, so a caller that needs a complete save must also look
  // at failedWrites.
  result.saved = true;
  return result;
}
