// One capture: the device's filter, the capture graph builder rendering its capture pin into the
// frame tap (and the AVI Mux behind it), running until the frame count or the duration is reached
// or the camera is lost. Messages go to stderr, progress to stdout.
#pragma once

#include <string>
#include <vector>

#include "tools/tarncap/control_setting.h"
#include "tools/tarncap/devices.h"
#include "tools/tarncap/progress.h"

namespace tarncap {

struct CaptureRequest {
  const VideoDevice* device = nullptr;
  std::string format;  // see PickFormat; empty: the pin's choice
  long frames = 0;     // 0: by duration
  double seconds = 0;
  std::wstring aviPath;  // AVI through the mux, or
  std::wstring bmpPath;  // BMP files: a prefix when numbered, else the file; neither: discarded
  bool numberedBmp = false;
  bool quiet = false;
  // Made once the graph is connected, before it runs: a format's frame rate bounds the exposure.
  std::vector<ControlSetting> settings;
};

struct CaptureOutcome {
  CaptureFigures figures;
  std::string format;  // the connection's format
  bool deviceLost = false;
};

// An ExitCode; the outcome is filled as far as the capture got.
int RunCapture(const CaptureRequest& request, CaptureOutcome* outcome);

}  // namespace tarncap
