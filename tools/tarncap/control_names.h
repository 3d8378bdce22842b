// The camera properties tarncap reads and sets, by the names users type: the DirectShow names of
// the IAMVideoProcAmp and IAMCameraControl properties in lower case with dashes, and the mode bits
// of IAMVideoControl.
#pragma once

#include <string>
#include <vector>

namespace tarncap {

enum class ControlKind { kVideoProcAmp, kCameraControl, kVideoControlMode };

struct NamedControl {
  const char* name;  // "backlight-compensation"
  ControlKind kind;
  long id;  // the VideoProcAmp_ or CameraControl_ property, or the VideoControlFlag_ bit
};

// Every property of the two property interfaces in the order of their enumerations, then the mode
// bits a user can set.
const std::vector<NamedControl>& NamedControls();
// Null for a name that is none of them.
const NamedControl* FindNamedControl(const std::string& name);
// "brightness, contrast, ..."
std::string NamedControlList();

// "IAMVideoProcAmp", "IAMCameraControl", "IAMVideoControl".
const char* InterfaceName(ControlKind kind);

// The bits of IAMVideoControl's caps and mode: "flip-horizontal, trigger (0x9)", "none (0x0)".
std::string DescribeVideoControlBits(long bits);

// The Auto and Manual flags of the property interfaces: "auto", "manual", "auto manual", "none";
// other bits in hexadecimal behind them.
std::string DescribeControlFlags(long flags);

}  // namespace tarncap
