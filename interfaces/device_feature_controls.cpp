/*
 * Maps each interface method to one numbered command of CTarn::DeviceFeature. A method passes its
 * own name to Command, which joins the host, the traits and the camera call into a CommandMethod,
 * and then makes a single Get, Set or Range call on it. That call carries the command code, the
 * error text and the caller's value or pointers. No method here keeps a result or depends on an
 * earlier call, so the table of codes and texts spread over these bodies is the real content.
 */
#include "interfaces/device_feature_controls.h"

namespace {

// Method and ControlInterface hold the traits by reference, so they need static storage. The two
// members not given keep their defaults: notSupported is E_FAIL and the entry arrow is "->>".
constexpr controls::InterfaceTraits kTarnDeviceFeature = {"ITarnDeviceFeature", E_INVALIDARG};
// Ends in a space because the short texts below start directly with a verb, such as "get shutter
// mode". The texts that spell out a whole line contain these words themselves.
constexpr char kLead[] = "Using device feature: ";

// Lines the camera's tools have always written with their own spacing, kept so that logs read alike.
constexpr char kImageEffectGetLine[] =
    "{%d} ITarnDeviceFeature / %s: ERROR: Using device feature: get image effect mode and nImageEffect(%u) failed "
    "with code%#010x!\n";

}  // namespace

// Only binds references to the host and the static traits; the camera is not touched until a
// method is called.
CTarnDeviceFeatureControls::CTarnDeviceFeatureControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnDeviceFeature) {}

// The name is stored as a pointer. Callers pass __func__, which has static storage, so it stays
// valid for as long as the returned object needs it. __func__ has to be written in the interface
// method itself, since here it would yield "Command" for every trace line.
controls::CommandMethod CTarnDeviceFeatureControls::Command(const char* name) const {
  return {Call(name), &CTarn::DeviceFeature, kLead};
}

// The text holds one %u for the one value of the command. A changed text must keep the number and
// the order of its placeholders, because the values are matched to them printf-style.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetSupportedFeatures(UINT* features) {
  return Command(__func__).Get({0x1, "get supported feature and nCap(%u)"}, features);
}

// The mode goes on as the caller gave it; no range is checked in this method. The same holds for
// the other setters in this class.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetLineScanMode(UINT mode) {
  return Command(__func__).Set({0x2, "set linescan mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLineScanMode(UINT* mode) {
  return Command(__func__).Get({0x3, "get linescan mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetLineScanNumber(UINT number) {
  return Command(__func__).Set({0x4, "set linescan number and nNumber(%u)"}, number);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLineScanNumber(UINT* number) {
  return Command(__func__).Get({0x5, "get linescan number and nNumber(%u)"}, number);
}

// Here the set code comes directly before the get code, 0x6 and 0x7, as in the line scan and QJ HS
// pairs. Later groups use other orders, so a code cannot be derived from its neighbour.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetShutterMode(UINT mode) {
  return Command(__func__).Set({0x6, "set shutter mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetShutterMode(UINT* mode) {
  return Command(__func__).Get({0x7, "get shutter mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetPreferQJHSMode(UINT mode) {
  return Command(__func__).Set({0x8, "set prefer QJ HS mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetPreferQJHSMode(UINT* mode) {
  return Command(__func__).Get({0x9, "get prefer QJ HS mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetDefaultPreferQJHSMode(UINT* mode) {
  return Command(__func__).Get({0xA, "get default prefer QJ HS mode and nMode(%u)"}, mode);
}

// The error text differs from that of DeviceFeature_GetLogMode only in nDefault instead of nMode.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetDefaultLogMode(UINT* mode) {
  return Command(__func__).Get({0xB, "get log mode and nDefault(%u)"}, mode);
}

// The log mode group runs default 0xB, get 0xC, set 0xD, so the set code follows the get code
// here. Swapping the two would send a read where a write is meant.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetLogMode(UINT mode) {
  return Command(__func__).Set({0xD, "set log mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLogMode(UINT* mode) {
  return Command(__func__).Get({0xC, "get log mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLogModeManualValueDefault(UINT* value) {
  return Command(__func__).Get({0xE, "get log mode manual value default and nMode(%u)"}, value);
}

// The pointers are passed as minimum, maximum, increment, the same order as min, max and inc in
// the text. Changing one order without the other would label the values wrongly.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLogModeManualValueRange(UINT* minimum, UINT* maximum,
                                                                                  UINT* increment) {
  return Command(__func__).Range({0xF, "get log mode manual value range and min(%u) max(%u) inc(%u)"}, minimum, maximum,
                                 increment);
}

// The manual value's set code is 0x11 and its get code is 0x10, with the range at 0xF and the
// default at 0xE.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetLogModeManualValue(UINT value) {
  return Command(__func__).Set({0x11, "set log mode manual value and nValue(%u)"}, value);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLogModeManualValue(UINT* value) {
  return Command(__func__).Get({0x10, "get log mode manual value and nValue(%u)"}, value);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLogModeManualGainDefault(UINT* gain) {
  return Command(__func__).Get({0x12, "get log mode manual gain default and nDefault(%u)"}, gain);
}

// The final true goes with a text that is a complete trace line rather than a fragment. Such a
// line needs places for the slot, the method name, the values and last the status, which makes six
// placeholders here. It is spelled out because "failed" follows the bracket without a space.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLogModeManualGainRange(UINT* minimum, UINT* maximum,
                                                                                 UINT* increment) {
  return Command(__func__).Range({0x13,
                                  "{%d} ITarnDeviceFeature / %s: ERROR: Using device feature: get log mode manual gain "
                                  "range and min(%u) max(%u) inc(%u)failed with code %#010x!\n",
                                  true},
                                 minimum, maximum, increment);
}

// The manual gain repeats the layout of the manual value four codes higher: default 0x12, range
// 0x13, get 0x14, set 0x15.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetLogModeManualGain(UINT gain) {
  return Command(__func__).Set({0x15, "set log mode manual gain and nGain(%u)"}, gain);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetLogModeManualGain(UINT* gain) {
  return Command(__func__).Get({0x14, "get log mode manual gain and nGain(%u)"}, gain);
}

// The merge mode uses 0x17 and 0x18, and the merge position continues at 0x1B. The codes 0x19 and
// 0x1A are not used in this class, so the numbering has gaps.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetVerticalAOIMergeMode(UINT* mode) {
  return Command(__func__).Get({0x17, "get vertical AOI merge mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetVerticalAOIMergeMode(UINT mode) {
  return Command(__func__).Set({0x18, "set vertical AOI merge mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetVerticalAOIMergePosition(UINT* position) {
  return Command(__func__).Get({0x1B, "get vertical AOI merge position and nPosition(%u)"}, position);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetVerticalAOIMergePosition(UINT position) {
  return Command(__func__).Set({0x1C, "set vertical AOI merge position and nPosition(%u)"}, position);
}

// The default has a code of its own, 0x1D, so reading it leaves the current mode, read with 0x1E,
// out of the matter.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetDefaultFPNCorrectionMode(UINT* mode) {
  return Command(__func__).Get({0x1D, "get default FPN correction mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetFPNCorrectionMode(UINT* mode) {
  return Command(__func__).Get({0x1E, "get FPN correction mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetFPNCorrectionMode(UINT mode) {
  return Command(__func__).Set({0x1F, "set FPN correction mode and nMode(%u)"}, mode);
}

// The source gain group is range 0x20, default 0x21, get 0x22 and set 0x23. Its range text
// separates the values with commas, unlike the log mode ranges.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetSensorSourceGainRange(UINT* minimum, UINT* maximum,
                                                                                UINT* increment) {
  return Command(__func__).Range({0x20, "get sensor source gain range and nMin(%u), nMax(%u), nInc(%u)"}, minimum,
                                 maximum, increment);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetSensorSourceGainDefault(UINT* gain) {
  return Command(__func__).Get({0x21, "get default sensor source gain and nGain(%u)"}, gain);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetSensorSourceGain(UINT* gain) {
  return Command(__func__).Get({0x22, "get sensor source gain and nGain(%u)"}, gain);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetSensorSourceGain(UINT gain) {
  return Command(__func__).Set({0x23, "set sensor source gain and nGain(%u)"}, gain);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetBlackReferenceMode(UINT* mode) {
  return Command(__func__).Get({0x25, "get black reference mode and nMode(%u)"}, mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetBlackReferenceMode(UINT mode) {
  return Command(__func__).Set({0x26, "set black reference mode and nMode(%u)"}, mode);
}

// The flag travels as a plain UINT in both directions and is not reduced to 0 or 1 here.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetAllowRawWithLUT(UINT* allow) {
  return Command(__func__).Get({0x27, "get allow raw with LUT and nAllowRawWithLut(%u)"}, allow);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetAllowRawWithLUT(UINT allow) {
  return Command(__func__).Set({0x28, "set allow raw with LUT and nAllowRawWithLut(%u)"}, allow);
}

// Supported, default, current and set follow each other as 0x29 to 0x2C. The supported value and
// the default are separate commands, so neither is worked out from the other.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetSensorBitDepthSupported(UINT* supported) {
  return Command(__func__).Get({0x29, "get supported sensor bit depth and nSupported(%u)"}, supported);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetSensorBitDepthDefault(UINT* bitDepth) {
  return Command(__func__).Get({0x2A, "get default sensor bit depth and nDefault(%u)"}, bitDepth);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetSensorBitDepth(UINT* bitDepth) {
  return Command(__func__).Get({0x2B, "get sensor bit depth and nBitDepth(%u)"}, bitDepth);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetSensorBitDepth(UINT bitDepth) {
  return Command(__func__).Set({0x2C, "set sensor bit depth and nBitDepth(%u)"}, bitDepth);
}

// Shares its line with DeviceFeature_GetImageEffectMode, so in a log only the method name filled
// in for %s tells a failed default read from a failed read of the current mode.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetImageEffectModeDefault(UINT* effect) {
  return Command(__func__).Get({0x43, kImageEffectGetLine, true}, effect);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetImageEffectMode(UINT* effect) {
  return Command(__func__).Get({0x42, kImageEffectGetLine, true}, effect);
}

// The image effect codes run set 0x41, get 0x42, default 0x43. There is no space before the number
// in this line, so status 155 appears as "code0x0000009b".
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetImageEffectMode(UINT effect) {
  return Command(__func__).Set({0x41,
                                "{%d} ITarnDeviceFeature / %s: ERROR: Using device feature: set image effect mode and "
                                "nImageEffect(%u) failed with code%#010x!\n",
                                true},
                               effect);
}

// The JPEG group runs get 0x2E, set 0x2F, default 0x30, range 0x31, although the methods are
// listed in another order.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetJPEGCompressionRange(UINT* minimum, UINT* maximum,
                                                                               UINT* increment) {
  return Command(__func__).Range({0x31, "get JPEGCompression range and nMin(%u), nMax(%u), nInc(%u)"}, minimum, maximum,
                                 increment);
}

// The comma after the bracket is part of the logged text, as in the get and set texts of this
// group.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetJPEGCompressionDefault(UINT* value) {
  return Command(__func__).Get({0x30, "get default JPEGCompression and nDefault(%u),"}, value);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetJPEGCompression(UINT* value) {
  return Command(__func__).Get({0x2E, "get JPEGCompression and nValue(%u),"}, value);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetJPEGCompression(UINT value) {
  return Command(__func__).Set({0x2F, "set JPEG compression and nValue(%u),"}, value);
}

// A complete line again, with its own value name iNoiseReductionDefault, so it cannot share the
// text of the current mode's read the way the image effect reads do.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetNoiseReductionModeDefault(UINT* mode) {
  return Command(__func__).Get({0x34,
                                "{%d} ITarnDeviceFeature / %s: ERROR: Using device feature: get default noise "
                                "reduction and iNoiseReductionDefault(%u)failed with code%#010x!\n",
                                true},
                               mode);
}

STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_GetNoiseReductionMode(UINT* mode) {
  return Command(__func__).Get({0x32,
                                "{%d} ITarnDeviceFeature / %s: ERROR: Using device feature: get noise reduction and "
                                "iNoiseReduction(%u)failed with code%#010x!\n",
                                true},
                               mode);
}

// Differs from the get line only in the verb; the codes are get 0x32, set 0x33 and default 0x34.
STDMETHODIMP CTarnDeviceFeatureControls::DeviceFeature_SetNoiseReductionMode(UINT mode) {
  return Command(__func__).Set({0x33,
                                "{%d} ITarnDeviceFeature / %s: ERROR: Using device feature: set noise reduction and "
                                "iNoiseReduction(%u)failed with code%#010x!\n",
                                true},
                               mode);
}
