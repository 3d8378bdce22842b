// The exit codes of tarncap, as `tarncap --help` lists them.
#pragma once

namespace tarncap {

enum ExitCode {
  kExitOk = 0,
  kExitUsage = 1,          // bad command line
  kExitNoDevice = 2,       // no such video input device, or it cannot be created (no camera)
  kExitFormatRefused = 3,  // the pin does not offer or refuses the chosen format
  kExitCaptureFailed = 4,  // the graph could not be built or run, no frames came, or the output failed
  kExitDeviceLost = 5,     // the camera was lost during capture; what was written is kept
  // Settings of camera properties (set, capture --set):
  kExitUnknownControl = 6,     // a name that is no property tarncap knows
  kExitBadControlValue = 7,    // a value that is not of the setting's form
  kExitOutOfRange = 8,         // a value outside the range (or off the steps) the device reports
  kExitControlNotOffered = 9,  // the device does not offer the property, or not automatic or manual
  kExitControlRefused = 10,    // the device refused to report or take the setting
};

}  // namespace tarncap
