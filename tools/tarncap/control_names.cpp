/*
 * Maps the control names of the command line to the interface and property behind them, and turns
 * control flags into readable text. One table, NamedControls, serves both the lookup by name and
 * the list of names. The kind stored in an entry selects the interface name and the geometry or
 * trigger and flash group. The describing functions keep bits they have no name for and show them
 * in hex, so nothing in a value is lost.
 */
#include "tools/tarncap/control_names.h"

#include <windows.h>
#include <dshow.h>

#include <cstdio>

namespace tarncap {
namespace {

// One flag bit and its printed name, used for describing a mode and not for looking up a setting.
struct ModeBit {
  const char* name;
  long bit;
};

// IAMVideoControl's bits; the trigger bit releases one image and is no mode to keep.
const ModeBit kVideoControlBits[] = {{"flip-horizontal", VideoControlFlag_FlipHorizontal},
                                     {"flip-vertical", VideoControlFlag_FlipVertical},
                                     {"external-trigger", VideoControlFlag_ExternalTriggerEnable},
                                     {"trigger", VideoControlFlag_Trigger}};

// The cast prints a negative value as its bit pattern: -1 becomes 0xffffffff with the 32-bit long
// of Windows, which fits the buffer.
std::string Hex(long value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%lx", static_cast<unsigned long>(value));
  return text;
}

}  // namespace

const std::vector<NamedControl>& NamedControls() {
  // Built on the first call and never changed, so references and pointers to its entries stay
  // valid. The third value depends on the kind: a property id for the first two kinds, a flag bit
  // for kVideoControlMode, and 0 where the kind alone names the control. "trigger" means the
  // trigger mode here, not the VideoControlFlag_Trigger bit that carries the same name in
  // kVideoControlBits.
  static const std::vector<NamedControl> kControls = {
      {"brightness", ControlKind::kVideoProcAmp, VideoProcAmp_Brightness},
      {"contrast", ControlKind::kVideoProcAmp, VideoProcAmp_Contrast},
      {"hue", ControlKind::kVideoProcAmp, VideoProcAmp_Hue},
      {"saturation", ControlKind::kVideoProcAmp, VideoProcAmp_Saturation},
      {"sharpness", ControlKind::kVideoProcAmp, VideoProcAmp_Sharpness},
      {"gamma", ControlKind::kVideoProcAmp, VideoProcAmp_Gamma},
      {"color-enable", ControlKind::kVideoProcAmp, VideoProcAmp_ColorEnable},
      {"white-balance", ControlKind::kVideoProcAmp, VideoProcAmp_WhiteBalance},
      {"backlight-compensation", ControlKind::kVideoProcAmp, VideoProcAmp_BacklightCompensation},
      {"gain", ControlKind::kVideoProcAmp, VideoProcAmp_Gain},
      {"pan", ControlKind::kCameraControl, CameraControl_Pan},
      {"tilt", ControlKind::kCameraControl, CameraControl_Tilt},
      {"roll", ControlKind::kCameraControl, CameraControl_Roll},
      {"zoom", ControlKind::kCameraControl, CameraControl_Zoom},
      {"exposure", ControlKind::kCameraControl, CameraControl_Exposure},
      {"iris", ControlKind::kCameraControl, CameraControl_Iris},
      {"focus", ControlKind::kCameraControl, CameraControl_Focus},
      {"flip-horizontal", ControlKind::kVideoControlMode, VideoControlFlag_FlipHorizontal},
      {"flip-vertical", ControlKind::kVideoControlMode, VideoControlFlag_FlipVertical},
      {"external-trigger", ControlKind::kVideoControlMode, VideoControlFlag_ExternalTriggerEnable},
      {"aoi", ControlKind::kImageAoi, 0},
      {"binning", ControlKind::kBinning, 0},
      {"subsampling", ControlKind::kSubsampling, 0},
      {"trigger", ControlKind::kTriggerMode, 0},
      {"flash", ControlKind::kFlashMode, 0},
      {"flash-delay", ControlKind::kFlashDelay, 0},
      {"flash-duration", ControlKind::kFlashDuration, 0},
  };
  return kControls;
}

// Compares the whole name, case included, and returns null for an unknown one, so callers must
// check. The pointer refers to the static table and is not to be freed.
const NamedControl* FindNamedControl(const std::string& name) {
  for (const auto& control : NamedControls())
    if (name == control.name) return &control;
  return nullptr;
}

std::string NamedControlList() {
  std::string list;
  // The separator goes in front of every name but the first, which gives the names in table order
  // without a trailing comma.
  for (const auto& control : NamedControls()) list += (list.empty() ? "" : ", ") + std::string(control.name);
  return list;
}

// The kinds that InterfaceName assigns to ITarnAOI and ITarnResample; a new kind of that sort has
// to be added in both places.
bool IsGeometryKind(ControlKind kind) {
  return kind == ControlKind::kImageAoi || kind == ControlKind::kBinning || kind == ControlKind::kSubsampling;
}

// The counterpart for the kinds served by ITarnTrigger and ITarnFlash.
bool IsTriggerFlashKind(ControlKind kind) {
  return kind == ControlKind::kTriggerMode || kind == ControlKind::kFlashMode || kind == ControlKind::kFlashDelay ||
         kind == ControlKind::kFlashDuration;
}

const char* InterfaceName(ControlKind kind) {
  switch (kind) {
    case ControlKind::kVideoProcAmp:
      return "IAMVideoProcAmp";
    case ControlKind::kCameraControl:
      return "IAMCameraControl";
    case ControlKind::kImageAoi:
      return "ITarnAOI";
    case ControlKind::kBinning:
    case ControlKind::kSubsampling:
      return "ITarnResample";
    case ControlKind::kTriggerMode:
      return "ITarnTrigger";
    case ControlKind::kFlashMode:
    case ControlKind::kFlashDelay:
    case ControlKind::kFlashDuration:
      return "ITarnFlash";
    // Meant for kVideoControlMode, but it also catches a kind added without a case of its own,
    // which would then be named as IAMVideoControl.
    default:
      return "IAMVideoControl";
  }
}

// Names the set bits and appends the whole value: 0x11 gives "flip-horizontal, other bits 0x10
// (0x11)", and 0 gives "none (0x0)".
std::string DescribeVideoControlBits(long bits) {
  std::string names;
  long known = 0;
  for (const auto& entry : kVideoControlBits) {
    // Collected for every entry, set or not, so that what remains outside known is exactly the
    // bits without a name.
    known |= entry.bit;
    if ((bits & entry.bit) != 0) names += (names.empty() ? "" : ", ") + std::string(entry.name);
  }
  if ((bits & ~known) != 0) names += (names.empty() ? "" : ", ") + std::string("other bits ") + Hex(bits & ~known);
  return (names.empty() ? std::string("none") : names) + " (" + Hex(bits) + ")";
}

// Auto is 1 and Manual is 2, and both can appear together: 3 gives "auto manual", 6 gives "manual
// 0x4" and 0 gives "none".
std::string DescribeControlFlags(long flags) {
  // The two interfaces give Auto and Manual the same values.
  static_assert(static_cast<long>(VideoProcAmp_Flags_Auto) == static_cast<long>(CameraControl_Flags_Auto) &&
                    static_cast<long>(VideoProcAmp_Flags_Manual) == static_cast<long>(CameraControl_Flags_Manual),
                "one description serves both interfaces' flags");
  std::string text;
  if ((flags & VideoProcAmp_Flags_Auto) != 0) text = "auto";
  if ((flags & VideoProcAmp_Flags_Manual) != 0) text += text.empty() ? "manual" : " manual";
  const long other = flags & ~(VideoProcAmp_Flags_Auto | VideoProcAmp_Flags_Manual);
  if (other != 0) text += (text.empty() ? "" : " ") + Hex(other);
  return text.empty() ? "none" : text;
}

}  // namespace tarncap
