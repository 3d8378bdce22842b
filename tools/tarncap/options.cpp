#include "tools/tarncap/options.h"

#include <cstdlib>
#include <cstring>

namespace tarncap {
namespace {

bool ParseCount(const std::string& text, long* value) {
  char* end = nullptr;
  long parsed = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || parsed <= 0) return false;
  *value = parsed;
  return true;
}

bool ParseSeconds(const std::string& text, double* value) {
  char* end = nullptr;
  double parsed = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(parsed > 0) || parsed > 86400) return false;
  *value = parsed;
  return true;
}

bool ParseCommand(const std::string& word, Command* command) {
  static const struct {
    const char* word;
    Command command;
  } kCommands[] = {{"list", Command::kList}, {"capture", Command::kCapture}, {"snapshot", Command::kSnapshot},
                   {"help", Command::kHelp}, {"--help", Command::kHelp},     {"-h", Command::kHelp}};
  for (const auto& entry : kCommands) {
    if (word == entry.word) {
      *command = entry.command;
      return true;
    }
  }
  return false;
}

// Checks what the command needs once the whole line is read.
bool Complete(Options* options, std::string* error) {
  switch (options->command) {
    case Command::kCapture:
      if (!options->aviPath.empty() + !options->bmpPrefix.empty() + options->discard != 1) {
        *error = "capture needs one output: -o FILE.avi, --bmp PREFIX or --discard";
        return false;
      }
      if (options->frames != 0 && options->seconds != 0) {
        *error = "give a frame count (-n) or a duration (-t), not both";
        return false;
      }
      if (options->frames == 0 && options->seconds == 0) options->frames = kDefaultFrames;
      return true;
    case Command::kSnapshot:
      if (!options->aviPath.empty() || !options->bmpPrefix.empty() || options->discard || options->frames != 0 ||
          options->seconds != 0) {
        *error = "snapshot takes one output file: -o FILE.bmp";
        return false;
      }
      if (options->snapshotPath.empty()) {
        *error = "snapshot needs an output file: -o FILE.bmp";
        return false;
      }
      return true;
    default:
      return true;
  }
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  *options = Options();
  if (argc < 2) return true;
  if (!ParseCommand(argv[1], &options->command)) {
    *error = std::string("unknown command \"") + argv[1] + "\"";
    return false;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      options->command = Command::kHelp;
      return true;
    }
    if (arg == "-q" || arg == "--quiet" || arg == "--discard") {
      (arg == "--discard" ? options->discard : options->quiet) = true;
      continue;
    }
    if (i + 1 >= argc) {
      *error = "unknown option or missing value: " + arg;
      return false;
    }
    const std::string value = argv[++i];
    bool ok = true;
    if (arg == "-d" || arg == "--device") {
      options->device = value;
    } else if (arg == "-f" || arg == "--format") {
      options->format = value;
    } else if (arg == "-n" || arg == "--frames") {
      ok = ParseCount(value, &options->frames);
    } else if (arg == "-t" || arg == "--seconds") {
      ok = ParseSeconds(value, &options->seconds);
    } else if (arg == "--bmp") {
      options->bmpPrefix = value;
    } else if (arg == "-o" || arg == "--output") {
      (options->command == Command::kSnapshot ? options->snapshotPath : options->aviPath) = value;
    } else {
      *error = "unknown option: " + arg;
      return false;
    }
    if (!ok) {
      *error = "bad value for " + arg + ": \"" + value + "\"";
      return false;
    }
  }
  if (options->command == Command::kList && (!options->device.empty() || !options->format.empty())) {
    *error = "list takes no options";
    return false;
  }
  return Complete(options, error);
}

const char* HelpText() {
  return "usage:\n"
         "  tarncap list\n"
         "      the video input devices; for each Tarn device its camera and the formats of its pin with\n"
         "      their size and frame-rate ranges, or why its camera cannot be opened\n"
         "  tarncap capture [-d DEVICE] [-f FORMAT] [-n FRAMES | -t SECONDS] (-o FILE.avi | --bmp PREFIX | --discard) "
         "[-q]\n"
         "      live video into an AVI file (AVI Mux), a numbered series PREFIX_000001.bmp, ... or\n"
         "      nowhere (frames only counted); default: 100 frames; progress once a second, a summary\n"
         "      at the end with the CPU time the process spent per frame\n"
         "  tarncap snapshot [-d DEVICE] [-f FORMAT] -o FILE.bmp\n"
         "      one frame into a BMP file\n"
         "\n"
         "  DEVICE  the number `list` shows (1, 2, ...: the Tarn devices by slot, then the others) or the\n"
         "          friendly name; default: the first device\n"
         "  FORMAT  the number of a format `list` shows, or SUBTYPE, WxH or SUBTYPE/WxH (RGB24/640x480),\n"
         "          a size also inside the range `list` shows for a format; default: the pin's own choice\n"
         "\n"
         "exit codes:\n"
         "  0  success\n"
         "  1  bad command line\n"
         "  2  no such device, or its filter cannot be created (camera missing)\n"
         "  3  the pin does not offer or refuses the format\n"
         "  4  capture failed: graph not built or not running, no frames, output not written\n"
         "  5  the camera was lost during capture; the frames written so far are kept\n";
}

}  // namespace tarncap
