// The camera properties tarncap reads and sets, by the names users type: the DirectShow names of
// the IAMVideoProcAmp and IAMCameraControl properties in lower case with dashes, and the mode bits
// of IAMVideoControl.
#pragma once

#include <string>
#include <vector>

namespace tarncap {

enum class ControlKind {
  kVideoProcAmp,
  kCameraControl,
  kVideoControlMode,
  kImageAoi,
  kBinning,
  kSubsampling,
  kTriggerMode,
  kFlashMode,
  kFlashDelay,
  kFlashDuration
};

// The image geometry of the Tarn filter's ITarnAOI and ITarnResample: settings of `set` only.
bool IsGeometryKind(ControlKind kind);
// The trigger and flash of the Tarn filter's ITarnTrigger and ITarnFlash; the trigger mode is a
// setting of `set` only.
bool IsTriggerFlashKind(ControlKind kind);

struct NamedControl {
  const char* name;  // "backlight-compensation"
  ControlKind kind;
  long id;  // the VideoProcAmp_ or CameraControl_ property, or the VideoControlFlag_ bit
};

// Every property of the two property interfaces in the order of their enumerations, the mode
// bits a user can set, the image geometry, then the trigger and the flash.
const std::vector<NamedControl>& NamedControls();
// Null for a name that is none of them.
const NamedControl* FindNamedControl(const std::string& name);
// "brightness, contrast, ..."
std::string NamedControlList();

// "IAMVideoProcAmp", "IAMCameraControl", "IAMVideoControl", "ITarnAOI", "ITarnResample",
// "ITarnTrigger", "ITarnFlash".
const char* InterfaceName(ControlKind kind);

// The bits of IAMVideoControl's caps and mode: "flip-horizontal, trigger (0x9)", "none (0x0)".
std::string DescribeVideoControlBits(long bits);

// The Auto and Manual flags of the property interfaces: "auto", "manual", "auto manual", "none";
// other bits in hexadecimal behind them.
std::string DescribeControlFlags(long flags);

}  // namespace tarncap
