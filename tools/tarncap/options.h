// The command line of tarncap.
#pragma once

#include <string>
#include <vector>

namespace tarncap {

enum class Command { kHelp, kList, kControls, kSet, kCapture, kSnapshot, kTrigger, kProperties };

struct Options {
  Command command = Command::kHelp;
  std::string device;  // index (1-based, as `list` numbers them) or friendly name; empty: the first
  std::string format;  // index of the pin's format list, or "SUBTYPE", "WxH", "SUBTYPE/WxH"; empty: the pin's
  long frames = 0;     // frames to capture (trigger: triggers to release); 0: by duration or the default
  double seconds = 0;  // duration; 0: by frame count
  std::string aviPath;
  std::string bmpPrefix;  // numbered series "<prefix>_000001.bmp", ...
  std::string snapshotPath;
  bool discard = false;   // frames are only counted (for measuring)
  bool quiet = false;     // no progress lines
  bool pin = false;       // properties: the pages of the output pin rather than the filter
  bool zeroCopy = false;  // --zero-copy: the filters of this process lend the camera's memories
  // NAME=VALUE[,auto] as written: the arguments of set, the --set options of capture and snapshot
  std::vector<std::string> settings;
};

constexpr long kDefaultFrames = 100;
constexpr long kDefaultTriggeredFrames = 1;
// The BMP series of `trigger` without -o: trigger_000001.bmp, ... in the current folder.
constexpr char kDefaultTriggerPrefix[] = "trigger";

// Parses argv[1..]; false with a message for the user when the line is not usable.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error);

// The text of `tarncap --help`.
const char* HelpText();

}  // namespace tarncap
