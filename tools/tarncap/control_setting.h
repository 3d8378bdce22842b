// A setting as users write it, NAME=VALUE[,auto]: the value with the Manual flag, "auto" alone the
// Auto flag, both with "VALUE,auto"; a mode bit of IAMVideoControl takes 0 or 1 only. The image
// geometry: aoi=X,Y,W,H, binning=N and subsampling=N with N a factor of theirs. The trigger and
// flash: trigger= and flash= a word of theirs, flash-delay= and flash-duration= microseconds.
#pragma once

#include <string>

#include "tools/tarncap/control_names.h"

namespace tarncap {

struct ControlSetting {
  std::string text;  // as written, for messages
  const NamedControl* control = nullptr;
  bool hasValue = false;
  long value = 0;  // for the trigger and flash words the mode they stand for
  bool automatic = false;
  long area[4] = {};  // aoi: x, y, width, height

  // The Auto and Manual flags the setting asks for.
  long Flags() const;
};

// The checks and the making of one family of settings on a device: the standard properties,
// the image geometry, the trigger and flash.
class SettingFamily {
 public:
  // kExitOk, or with its message the ExitCode of a setting the device does not offer as asked.
  virtual int Check(const std::string& device, const ControlSetting& setting) const = 0;
  // kExitOk with what the camera took on stdout, or kExitControlRefused with the device's answer.
  virtual int Make(const std::string& device, const ControlSetting& setting) const = 0;

 protected:
  ~SettingFamily() = default;
};

// kExitOk, kExitUnknownControl or kExitBadControlValue, with the message for the user.
int ParseControlSetting(const std::string& text, ControlSetting* setting, std::string* error);

}  // namespace tarncap
