// Automatic features: which ones the camera has, the software automatics of the library and the
// software white balance.
#include "camera/tarn.h"

namespace {

// The two oldest tests already work with this library version.
constexpr DWORD kEarlyAutoInfoVersion = 0x0200000B;

// Parameter codes of the software automatics.
constexpr INT kSetGain = 0x8800, kGetGain = 0x8801;
// Each get code is its set code plus one.
constexpr INT kSetShutter = 0x8802, kGetShutter = 0x8803;
constexpr INT kSetWhiteBalance = 0x8804, kGetWhiteBalance = 0x8805;
constexpr INT kSetFramerate = 0x8806, kGetFramerate = 0x8807;
constexpr INT kSetReference = 0x8000, kGetReference = 0x8001;
constexpr INT kSetMaxGain = 0x8002, kGetMaxGain = 0x8003;
constexpr INT kSetMaxExposure = 0x8004, kGetMaxExposure = 0x8005;
constexpr INT kSetSpeed = 0x8006, kGetSpeed = 0x8007;
constexpr INT kSetWbOffsets = 0x8008, kGetWbOffsets = 0x8009;
constexpr INT kSetWbRange = 0x800A, kGetWbRange = 0x800B;
constexpr INT kSetWbSpeed = 0x800C, kGetWbSpeed = 0x800D;
// The variant sits among the value codes but is used as an on/off switch.
constexpr INT kSetWbVariant = 0x800E, kGetWbVariant = 0x800F;

constexpr int kLeaveAlone = -1;  // a white-balance range end that SetAutoWbGainRange keeps

}  // namespace

bool CTarn::ReadAutoInfo(TN_AUTO_INFO* info, DWORD minVersion) const {
  // The version is tested before the call, so an older library is never asked for the structure.
  // In that case *info stays as it was; past this line it is cleared first.
  if (!m_hCam || !VersionAtLeast(minVersion)) return false;
  *info = TN_AUTO_INFO();
  return Invoke(&TnEntryPoints::tn_GetAutoInfo, info) == 0;
}

// Returns the masked bits of one field. No camera, a library that is too old and a failed call all
// give 0, so callers cannot tell them from a missing feature.
DWORD CTarn::AutoInfoBits(DWORD TN_AUTO_INFO::*field, DWORD mask, DWORD minVersion) const {
  // This needs no initial value, because it is read only after ReadAutoInfo has cleared and filled
  // it.
  TN_AUTO_INFO info;
  return ReadAutoInfo(&info, minVersion) ? info.*field & mask : 0;
}

// The gate field says whether the feature exists, and the other field holds its modes. The
// information is read twice because AutoInfoBits hides the library's status, which this method has
// to return. *out is untouched without a camera or the feature, and 0 when the second read fails;
// out may be null.
int CTarn::AutoModeMask(DWORD TN_AUTO_INFO::*gate, DWORD gateMask, DWORD TN_AUTO_INFO::*field, INT* out) const {
  if (!m_hCam) return 1;
  if (AutoInfoBits(gate, gateMask) == 0) return kTnNotSupported;
  if (out) *out = 0;
  TN_AUTO_INFO info = TN_AUTO_INFO();
  int status = Invoke(&TnEntryPoints::tn_GetAutoInfo, &info);
  if (status == 0 && out) *out = static_cast<INT>(info.*field);
  return status;
}

bool CTarn::IsAutoShutterSupported() const {
  return AutoInfoBits(&TN_AUTO_INFO::AutoAbility, kTnAutoSoftwareShutter, kEarlyAutoInfoVersion) != 0;
}
// Returns the masked bits themselves, so callers should test for nonzero and not compare with 1.
int CTarn::IsAutoGainSupported() const {
  return static_cast<int>(AutoInfoBits(&TN_AUTO_INFO::AutoAbility, kTnAutoSoftwareGain, kEarlyAutoInfoVersion));
}
// Unlike the two tests above, this one does not name the early version and takes the default
// minimum of AutoInfoBits.
int CTarn::IsAutoWhiteBalanceSupported() const {
  return static_cast<int>(AutoInfoBits(&TN_AUTO_INFO::AutoAbility, kTnAutoSoftwareWhiteBalance));
}
bool CTarn::IsAutoFramerateSupported() const { return AutoGate(kTnAutoSoftwareFramerate); }
bool CTarn::IsSensorAutoShutterSupported() const { return AutoGate(kTnAutoSensorShutter); }
bool CTarn::IsSensorAutoGainSupported() const { return AutoGate(kTnAutoSensorGain); }
bool CTarn::IsSensorAutoGainShutterSupported() const { return AutoGate(kTnAutoSensorGainShutter); }
bool CTarn::IsSensorAutoFramerateSupported() const { return AutoGate(kTnAutoSensorFramerate); }
bool CTarn::IsSensorAwbSupported() const { return AutoGate(kTnAutoSensorWhiteBalance); }
bool CTarn::IsAutoContrastSupported() const { return AutoGate(kTnAutoContrast); }
bool CTarn::IsAutoBacklightSupported() const { return AutoGate(kTnAutoBacklight); }
// The mask lets the whole field through, so a single capability of any kind is enough.
bool CTarn::IsAntiFlickerSupported() const { return AutoInfoBits(&TN_AUTO_INFO::AntiFlickerCaps, ~0u) != 0; }

// The setters can be const because they change the camera's state and nothing in this object.
int CTarn::SetAutoGainEnabled(bool on) const { return SetAutoSwitch(kSetGain, on); }
bool CTarn::IsAutoGainEnabled() const { return AutoSwitchOn(kGetGain); }
int CTarn::SetAutoShutterEnabled(bool on) const { return SetAutoSwitch(kSetShutter, on); }
bool CTarn::IsAutoShutterEnabled() const { return AutoSwitchOn(kGetShutter); }
int CTarn::SetAutoFramerateEnabled(bool on) const { return SetAutoSwitch(kSetFramerate, on); }
bool CTarn::IsAutoFramerateEnabled() const { return AutoSwitchOn(kGetFramerate); }

int CTarn::SetAutoBrightnessReference(int reference) const { return SetAutoValue(kSetReference, reference); }
int CTarn::GetAutoBrightnessReference() const { return AutoInt(kGetReference); }
int CTarn::SetAutoBrightnessMaxGain(int gain) const { return SetAutoValue(kSetMaxGain, gain); }
int CTarn::GetAutoBrightnessMaxGain() const { return AutoInt(kGetMaxGain); }
int CTarn::SetAutoBrightnessMaxExposure(double ms) const { return SetAutoValue(kSetMaxExposure, ms); }
double CTarn::GetAutoBrightnessMaxExposure() const { return AutoAnswer(kGetMaxExposure, false, -1.0); }
int CTarn::SetAutoBrightnessSpeed(int speed) const { return SetAutoValue(kSetSpeed, speed); }
int CTarn::GetAutoBrightnessSpeed() const { return AutoInt(kGetSpeed); }

// Both offsets go out in one call, so one cannot be changed without giving the other. Here -1 is
// sent as an ordinary value, unlike in SetAutoWbGainRange.
int CTarn::SetAutoWbGainOffsets(int red, int blue) const {
  double values[2] = {static_cast<double>(red), static_cast<double>(blue)};
  return AutoCall(kSetWbOffsets, &values[0], &values[1], -1);
}
int CTarn::GetAutoWbGainOffsetRed() const { return AutoInt(kGetWbOffsets); }
// One get code delivers both offsets in the order they were set, red then blue; true picks the
// second. The range getters below work the same way with minimum and maximum.
int CTarn::GetAutoWbGainOffsetBlue() const { return AutoInt(kGetWbOffsets, true); }

// An end given as -1 is sent as a null pointer. SetAutoWbGainRange(-1, 80) passes null and a
// pointer to 80.0, which changes the maximum alone; -1 itself can therefore not be set as an end.
int CTarn::SetAutoWbGainRange(int min, int max) const {
  double values[2] = {static_cast<double>(min), static_cast<double>(max)};
  return AutoCall(kSetWbRange, min == kLeaveAlone ? nullptr : &values[0], max == kLeaveAlone ? nullptr : &values[1],
                  -1);
}
int CTarn::GetAutoWbGainRangeMin() const { return AutoInt(kGetWbRange); }
int CTarn::GetAutoWbGainRangeMax() const { return AutoInt(kGetWbRange, true); }
int CTarn::SetAutoWbSpeed(int speed) const { return SetAutoValue(kSetWbSpeed, speed); }
int CTarn::GetAutoWbSpeed() const { return AutoInt(kGetWbSpeed); }

// The Read methods return the status and deliver the value through a pointer. Use them where a
// failure must be told apart from a real value, which the Get methods cannot do when -1 could be
// genuine, as with an offset.
int CTarn::ReadAutoBrightnessReference(INT* reference) const { return AutoReadInts(kGetReference, reference); }
int CTarn::ReadAutoBrightnessMaxGain(INT* gain) const { return AutoReadInts(kGetMaxGain, gain); }
// The exposure limit is read as a double, so it does not go through the integer helper that the
// other Read methods use.
int CTarn::ReadAutoBrightnessMaxExposure(double* ms) const { return AutoRead(kGetMaxExposure, ms); }
int CTarn::ReadAutoBrightnessSpeed(INT* speed) const { return AutoReadInts(kGetSpeed, speed); }
int CTarn::ReadAutoWbGainOffsets(INT* red, INT* blue) const { return AutoReadInts(kGetWbOffsets, red, blue); }
int CTarn::ReadAutoWbGainRange(INT* min, INT* max) const { return AutoReadInts(kGetWbRange, min, max); }
int CTarn::ReadAutoWbSpeed(INT* speed) const { return AutoReadInts(kGetWbSpeed, speed); }

// The plain switch clears the variant first, so that turning it on never leaves the variant on.
int CTarn::SetAutoWhiteBalance(bool on) const {
  if (!m_hCam) return 1;
  if (!AutoGate(kTnAutoSoftwareWhiteBalance)) return kTnNotSupported;
  int status = SetAutoValue(kSetWbVariant, 0.0);
  // If the variant could not be cleared, the main switch is left as it was and that status is
  // returned.
  return status != 0 ? status : SetAutoSwitch(kSetWhiteBalance, on);
}
// The variant has to be written last, since SetAutoWhiteBalance clears it. Turning it on writes
// variant 0, white balance on, then variant on. If the last write fails, plain white balance stays
// on.
int CTarn::SetAutoWhiteBalanceVariant(bool on) const {
  int status = SetAutoWhiteBalance(on);
  return status != 0 ? status : SetAutoSwitch(kSetWbVariant, on);
}
// The feature is checked first, so a camera without software white balance is not asked for the
// switch.
bool CTarn::IsAutoWhiteBalanceEnabled() const {
  return AutoGate(kTnAutoSoftwareWhiteBalance) && AutoSwitchOn(kGetWhiteBalance);
}
bool CTarn::IsAutoWhiteBalanceVariantOn() const {
  return AutoGate(kTnAutoSoftwareWhiteBalance) && AutoSwitchOn(kGetWbVariant);
}

// Hands the caller's own block to the library, so size must match what the command expects. It
// skips the support check and the variant handling of SetAutoWhiteBalance.
int CTarn::AutoParameter(UINT command, void* parameter, UINT size) const {
  return CommandRaw(&TnEntryPoints::tn_AutoParameter, command, parameter, size, -1);
}
