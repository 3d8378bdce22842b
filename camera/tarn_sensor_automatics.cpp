// Automatic features of the sensor, anti-flicker, and automatic contrast and backlight, which
// exclude each other.
#include "camera/tarn.h"

namespace {

// Most methods read the automatic-feature record to see whether the sensor has a feature, then
// exchange one double with the library under a parameter code. Without a camera the setters answer
// 1, and with a closed gate they answer a not-supported status. Contrast and backlight also look
// at each other: each setter first reads the other's state and answers kTnConflict when both would
// be active. Those states come from the library on each call, since no copy is kept here.
constexpr INT kSetSensorShutter = 0x8810, kGetSensorShutter = 0x8811;
constexpr INT kSetShutterPhotometry = 0x801E, kGetShutterPhotometry = 0x8020, kDefaultShutterPhotometry = 0x8022;
constexpr INT kSetSensorGain = 0x8808, kGetSensorGain = 0x8809;
constexpr INT kSetGainPhotometry = 0x801F, kGetGainPhotometry = 0x8021, kDefaultGainPhotometry = 0x8023;
constexpr INT kSetSensorGainShutter = 0x8812, kGetSensorGainShutter = 0x8813;
constexpr INT kSetSensorFramerate = 0x8814, kGetSensorFramerate = 0x8815;
constexpr INT kSetSensorWb = 0x8816, kGetSensorWb = 0x8817;  // a switch, or a white-balance mode
constexpr INT kSetAntiFlicker = 0x8036, kGetAntiFlicker = 0x8037, kDefaultAntiFlicker = 0x8038;
constexpr INT kSetContrast = 0x8024, kGetContrast = 0x8025, kContrastRange = 0x8026, kContrastIncrement = 0x8027,
              kDefaultContrast = 0x8028;
constexpr INT kSetBacklight = 0x8031, kGetBacklight = 0x8032;

// All 32 bits are set, so a gate using this mask opens as soon as the field has one bit set.
constexpr DWORD kAnyMode = ~0u;

void Clear(INT* out) {
  if (out) *out = 0;
}

// An unsupported feature counts as off with status 0, not as an error. Otherwise a camera lacking
// backlight control could not have its contrast changed, because the conflict checks treat a
// non-zero answer as active.
int StateOff(bool* out) {
  if (out) *out = false;
  return 0;
}

// Setting the default switches automatic contrast off.
bool IsContrastDefault(const CTarn& camera, double contrast) {
  double standard = 0.0;
  // The comparison is exact, so only the very value the library reports counts as the default.
  // With a default of 1.0, 1.0 matches and 1.01 does not. If the default cannot be read, the
  // answer is false.
  return camera.GetDefaultAutoContrast(&standard) == 0 && contrast == standard;
}

}  // namespace

int CTarn::SetSensorAutoShutterEnabled(bool on) const {
  return GatedAutoSwitch(AutoGate(kTnAutoSensorShutter), kSetSensorShutter, on);
}
bool CTarn::IsSensorAutoShutterEnabled() const {
  // The gate comes first, so the switch is not read on a sensor without the feature. Passing true
  // makes a non-zero answer count as on, not just 1.0.
  return AutoGate(kTnAutoSensorShutter) && AutoSwitchOn(kGetSensorShutter, true);
}
int CTarn::SetAutoShutterPhotometryMode(int mode) const {
  return GatedAutoSet(AutoGate(kTnAutoSensorShutter), kSetShutterPhotometry, mode);
}
int CTarn::GetAutoShutterPhotometryMode(INT* mode) const {
  // A closed gate or a failed call leaves *mode as the caller set it. On success the double answer
  // is truncated to an integer.
  return GatedAutoGet(AutoGate(kTnAutoSensorShutter), kGetShutterPhotometry, mode);
}
int CTarn::GetDefaultAutoShutterPhotometryMode(INT* mode) const {
  return GatedAutoGet(AutoGate(kTnAutoSensorShutter), kDefaultShutterPhotometry, mode);
}
int CTarn::GetSupportedAutoShutterPhotometryModes(INT* modes) const {
  return AutoModeMask(&TN_AUTO_INFO::AutoAbility, kTnAutoSensorShutter, &TN_AUTO_INFO::ShutterPhotomCaps, modes);
}

int CTarn::SetSensorAutoGainEnabled(bool on) const {
  return GatedAutoSwitch(AutoGate(kTnAutoSensorGain), kSetSensorGain, on);
}
bool CTarn::IsSensorAutoGainEnabled() const {
  return AutoGate(kTnAutoSensorGain) && AutoSwitchOn(kGetSensorGain, true);
}
int CTarn::SetAutoGainPhotometryMode(int mode) const {
  return GatedAutoSet(AutoGate(kTnAutoSensorGain), kSetGainPhotometry, mode);
}
int CTarn::GetAutoGainPhotometryMode(INT* mode) const {
  return GatedAutoGet(AutoGate(kTnAutoSensorGain), kGetGainPhotometry, mode);
}
int CTarn::GetDefaultAutoGainPhotometryMode(INT* mode) const {
  return GatedAutoGet(AutoGate(kTnAutoSensorGain), kDefaultGainPhotometry, mode);
}
int CTarn::GetSupportedAutoGainPhotometryModes(INT* modes) const {
  return AutoModeMask(&TN_AUTO_INFO::AutoAbility, kTnAutoSensorGain, &TN_AUTO_INFO::GainPhotomCaps, modes);
}

int CTarn::SetSensorAutoGainShutterEnabled(bool on) const {
  return GatedAutoSwitch(AutoGate(kTnAutoSensorGainShutter), kSetSensorGainShutter, on);
}
bool CTarn::IsSensorAutoGainShutterEnabled() const {
  return AutoGate(kTnAutoSensorGainShutter) && AutoSwitchOn(kGetSensorGainShutter, true);
}
int CTarn::SetSensorAutoFramerateEnabled(bool on) const {
  return GatedAutoSwitch(AutoGate(kTnAutoSensorFramerate), kSetSensorFramerate, on);
}
bool CTarn::IsSensorAutoFramerateEnabled() const {
  return AutoGate(kTnAutoSensorFramerate) && AutoSwitchOn(kGetSensorFramerate, true);
}

int CTarn::SetSensorAwbEnabled(bool on) const {
  // The switch and the mode share one parameter code. Switching on sends 1.0, exactly as
  // SetSensorAwbMode(1) does, and so replaces a mode set earlier.
  return GatedAutoSwitch(AutoGate(kTnAutoSensorWhiteBalance), kSetSensorWb, on);
}
bool CTarn::IsSensorAwbEnabled() const {
  // Accepting non-zero answers matters here: a mode such as 2 must also read as enabled.
  return AutoGate(kTnAutoSensorWhiteBalance) && AutoSwitchOn(kGetSensorWb, true);
}
int CTarn::SetSensorAwbMode(int mode) const {
  return GatedAutoSet(AutoGate(kTnAutoSensorWhiteBalance), kSetSensorWb, mode);
}
int CTarn::GetSensorAwbMode(INT* mode) const {
  // Cleared before the gate, so the mode reads 0 even without a camera or support.
  Clear(mode);
  return GatedAutoGet(AutoGate(kTnAutoSensorWhiteBalance), kGetSensorWb, mode);
}
int CTarn::GetSupportedSensorAwbModes(INT* modes) const {
  return AutoModeMask(&TN_AUTO_INFO::AutoAbility, kTnAutoSensorWhiteBalance, &TN_AUTO_INFO::SensorWBModeCaps, modes);
}

int CTarn::SetAntiFlickerMode(int mode) const { return GatedAutoSet(IsAntiFlickerSupported(), kSetAntiFlicker, mode); }
int CTarn::GetAntiFlickerMode(INT* mode) const {
  Clear(mode);
  return GatedAutoGet(IsAntiFlickerSupported(), kGetAntiFlicker, mode);
}
int CTarn::GetDefaultAntiFlickerMode(INT* mode) const {
  Clear(mode);
  return GatedAutoGet(IsAntiFlickerSupported(), kDefaultAntiFlicker, mode);
}
int CTarn::GetSupportedAntiFlickerModes(INT* modes) const {
  Clear(modes);
  // The capability field serves as both gate and result, so an empty mask means not supported.
  return AutoModeMask(&TN_AUTO_INFO::AntiFlickerCaps, kAnyMode, &TN_AUTO_INFO::AntiFlickerCaps, modes);
}

int CTarn::GetAutoContrast(double* contrast) const {
  return GatedAutoGetDouble(IsAutoContrastSupported(), kGetContrast, contrast);
}
int CTarn::GetDefaultAutoContrast(double* contrast) const {
  return GatedAutoGetDouble(IsAutoContrastSupported(), kDefaultContrast, contrast);
}

int CTarn::GetAutoContrastRange(double* min, double* max, double* increment) const {
  if (!m_hCam) return 1;
  if (!IsAutoContrastSupported()) return kTnNotSupported;
  double* outputs[3] = {min, max, increment};
  for (double* out : outputs)
    if (out) *out = 0.0;
  double answers[3] = {0.0, 0.0, 0.0};
  // One call returns both minimum and maximum; the increment needs a second code. Local answers
  // let the caller pass null for outputs it does not want.
  int status = AutoCall(kContrastRange, &answers[0], &answers[1]);
  if (status != 0) return status;
  status = AutoCall(kContrastIncrement, &answers[2]);
  for (int i = 0; i < 3; ++i)
    if (outputs[i] && (i < 2 || status == 0)) *outputs[i] = answers[i];
  return status;
}

int CTarn::SetAutoContrast(double contrast) const {
  if (!m_hCam) return 1;
  // A failed backlight read is also non-zero and so blocks the change. The default value is let
  // through while backlight is on, because it switches contrast off and cannot conflict.
  if (IsAutoBacklightEnabled() != 0 && !IsContrastDefault(*this, contrast)) return kTnConflict;
  if (!IsAutoContrastSupported()) return kTnNotSupported;
  return SetAutoValue(kSetContrast, contrast);
}

int CTarn::ReadAutoContrastChanged(bool* changed) const {
  if (!IsAutoContrastSupported()) return StateOff(changed);
  double current = 0.0, standard = 0.0;
  int status = AutoCall(kGetContrast, &current);
  if (status == 0) status = AutoCall(kDefaultContrast, &standard);
  // Both reads must succeed before *changed is written; on failure the caller's value stays.
  if (status == 0 && changed) *changed = current != standard;
  return status;
}

int CTarn::IsAutoContrastChanged() const {
  bool changed = false;
  const int status = ReadAutoContrastChanged(&changed);
  return status != 0 ? status : changed ? 1 : 0;
}

int CTarn::ReadAutoBacklightEnabled(bool* on) const {
  if (!IsAutoBacklightSupported()) return StateOff(on);
  double answer = 0.0;
  const int status = AutoCall(kGetBacklight, &answer);
  if (status == 0 && on) *on = answer != 0.0;
  return status;
}

int CTarn::IsAutoBacklightEnabled() const {
  bool on = false;
  const int status = ReadAutoBacklightEnabled(&on);
  return status != 0 ? status : on ? 1 : 0;
}

int CTarn::SetAutoBacklightEnabled(bool on) const {
  if (!m_hCam) return 1;
  // Only switching on is checked. Switching off skips the contrast read, so a caller can always
  // get past this check to release backlight and then change the contrast.
  if (on && IsAutoContrastChanged() != 0) return kTnConflict;
  if (!IsAutoBacklightSupported()) return kTnNotSupported;
  return SetAutoSwitch(kSetBacklight, on);
}
