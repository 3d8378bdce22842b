// A setting as users write it, NAME=VALUE[,auto]: the value with the Manual flag, "auto" alone the
// Auto flag, both with "VALUE,auto"; a mode bit of IAMVideoControl takes 0 or 1 only. The image
// geometry: aoi=X,Y,W,H, binning=N and subsampling=N with N a factor of theirs.
#pragma once

#include <string>

#include "tools/tarncap/control_names.h"

namespace tarncap {

struct ControlSetting {
  std::string text;  // as written, for messages
  const NamedControl* control = nullptr;
  bool hasValue = false;
  long value = 0;
  bool automatic = false;
  long area[4] = {};  // aoi: x, y, width, height

  // The Auto and Manual flags the setting asks for.
  long Flags() const;
};

// kExitOk, kExitUnknownControl or kExitBadControlValue, with the message for the user.
int ParseControlSetting(const std::string& text, ControlSetting* setting, std::string* error);

}  // namespace tarncap
