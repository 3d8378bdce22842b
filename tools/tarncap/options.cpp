/*
 * Turns the command line into an Options value, or into a message when it cannot be used.
 * ParseOptions reads the command word first, since the meaning of several options depends on it,
 * then collects the options in order, and Complete checks the combination and fills in defaults.
 * Empty strings and zeros in Options mean "not given", which works because the number parsers
 * refuse zero. Device names, formats and settings are kept as text and are not checked here.
 */
#include "tools/tarncap/options.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace tarncap {
namespace {

// Takes the text only if strtol consumed it to the end, so "12x" fails because end stops at the x.
// Zero and negative counts fail too, which leaves 0 free to mean that no count was given. The
// value is untouched on failure.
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
  // Written as !(parsed > 0) so that a NaN, which strtod accepts as text, is refused along with
  // zero and negative values. The upper bound of 86400 seconds is one day and also keeps out
  // infinity.
  if (text.empty() || *end != '\0' || !(parsed > 0) || parsed > 86400) return false;
  *value = parsed;
  return true;
}

// The match is exact and case-sensitive, so "List" is unknown. Three spellings lead to kHelp, and
// the command keeps its value when nothing matches.
bool ParseCommand(const std::string& word, Command* command) {
  static const struct {
    const char* word;
    Command command;
  } kCommands[] = {{"list", Command::kList},
                   {"controls", Command::kControls},
                   {"set", Command::kSet},
                   {"capture", Command::kCapture},
                   {"snapshot", Command::kSnapshot},
                   {"trigger", Command::kTrigger},
                   {"properties", Command::kProperties},
                   {"help", Command::kHelp},
                   {"--help", Command::kHelp},
                   {"-h", Command::kHelp}};
  for (const auto& entry : kCommands) {
    if (word == entry.word) {
      *command = entry.command;
      return true;
    }
  }
  return false;
}

// Compares the last four characters without regard to case: "Run.AVI" gives ".avi" and matches,
// while a name shorter than four characters cannot.
bool EndsWithAvi(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  // tolower is undefined for negative values other than EOF, so a char above 127 has to pass
  // through unsigned char first.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".avi";
}

// Tells whether an option that shapes a capture was given, by comparing each field with its
// default. The quiet and zeroCopy flags are not looked at, so they do not make a controls,
// properties or set line fail. A new capture option has to be added here to be refused by those
// commands.
bool HasCaptureOptions(const Options& options) {
  return !options.format.empty() || !options.aviPath.empty() || !options.bmpPrefix.empty() ||
         !options.snapshotPath.empty() || options.discard || options.frames != 0 || options.seconds != 0;
}

// Checks what the command needs once the whole line is read.
bool Complete(Options* options, std::string* error) {
  switch (options->command) {
    case Command::kControls:
      if (HasCaptureOptions(*options) || !options->settings.empty()) {
        *error = "controls takes only -d DEVICE";
        return false;
      }
      return true;
    case Command::kProperties:
      if (HasCaptureOptions(*options) || !options->settings.empty()) {
        *error = "properties takes only -d DEVICE and --pin";
        return false;
      }
      return true;
    case Command::kSet:
      if (HasCaptureOptions(*options)) {
        *error = "set takes only -d DEVICE and NAME=VALUE settings";
        return false;
      }
      // ParseOptions collects bare words as settings for this command, so an empty list means that
      // no NAME=VALUE stood on the line.
      if (options->settings.empty()) {
        *error = "set needs at least one setting NAME=VALUE, NAME=auto or NAME=VALUE,auto";
        return false;
      }
      return true;
    case Command::kCapture:
      // Adds the three outputs as 0 or 1 and wants exactly one. "-o a.avi --discard" gives 2 and
      // no output at all gives 0, and both are refused.
      if (!options->aviPath.empty() + !options->bmpPrefix.empty() + options->discard != 1) {
        *error = "capture needs one output: -o FILE.avi, --bmp PREFIX or --discard";
        return false;
      }
      if (options->frames != 0 && options->seconds != 0) {
        *error = "give a frame count (-n) or a duration (-t), not both";
        return false;
      }
      // The default count applies only when no duration was given. With "-t 5" frames stays 0,
      // which tells the capture to go by time.
      if (options->frames == 0 && options->seconds == 0) options->frames = kDefaultFrames;
      return true;
    case Command::kSnapshot:
      // ParseOptions sends -o to snapshotPath for this command, so what is refused here comes from
      // --bmp, --discard, -n or -t. The format stays allowed.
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
    case Command::kTrigger:
      // -o went into aviPath: a name that is no AVI file is the prefix of a BMP series.
      if (!options->format.empty() || !options->bmpPrefix.empty() || options->discard || options->seconds != 0) {
        *error = "trigger takes only -d DEVICE, -n FRAMES and -o OUT";
        return false;
      }
      // Settles where -o belongs, since ParseOptions stored it as aviPath. "-o shots" becomes the
      // prefix "shots" and aviPath is cleared, "-o run.avi" stays an AVI file, and without -o the
      // default prefix is used. Exactly one of the two is set afterwards.
      if (!EndsWithAvi(options->aviPath)) {
        options->bmpPrefix = options->aviPath.empty() ? std::string(kDefaultTriggerPrefix) : options->aviPath;
        options->aviPath.clear();
      }
      if (options->frames == 0) options->frames = kDefaultTriggeredFrames;
      return true;
    // Help and list need nothing more; the options that list refuses are checked in ParseOptions
    // before this call.
    default:
      return true;
  }
}

}  // namespace

// Options are read left to right. A repeated option with a value overwrites the earlier one, while
// settings add up in the order given. The result is reset first, so nothing from an earlier call
// remains, but after a false return it may be partly filled.
bool ParseOptions(int argc, const char* const* argv, Options* options, std::string* error) {
  *options = Options();
  // No arguments at all is a valid line: the command keeps its default kHelp and the help is shown
  // as a success.
  if (argc < 2) return true;
  if (!ParseCommand(argv[1], &options->command)) {
    *error = std::string("unknown command \"") + argv[1] + "\"";
    return false;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Help wins over everything read so far and skips the final checks, so "capture -h" works
    // without an output. It counts only where an option is expected: in "-o -h" the second word is
    // taken as the file name.
    if (arg == "-h" || arg == "--help") {
      options->command = Command::kHelp;
      return true;
    }
    // For other commands --pin matches nothing here and falls through to the options with a value,
    // where it ends in an error.
    if (arg == "--pin" && options->command == Command::kProperties) {
      options->pin = true;
      continue;
    }
    if (arg == "--zero-copy") {
      options->zeroCopy = true;
      continue;
    }
    if (arg == "-q" || arg == "--quiet" || arg == "--discard") {
      (arg == "--discard" ? options->discard : options->quiet) = true;
      continue;
    }
    // This has to come before the test for a following argument, because a setting stands alone
    // and may be the last word. Words that begin with a dash go on to the option names, so "set -d
    // 1 gain=5" gives one device and one setting.
    if (options->command == Command::kSet && arg[0] != '-') {
      options->settings.push_back(arg);
      continue;
    }
    // From here on each option takes a value, so one that ends the line is either unknown or
    // incomplete, and the message covers both.
    if (i + 1 >= argc) {
      *error = "unknown option or missing value: " + arg;
      return false;
    }
    // Advances past the value, so the loop does not read it again as an option. A value may
    // therefore begin with a dash.
    const std::string value = argv[++i];
    bool ok = true;
    // Only the count and the duration can clear ok, since the other values are stored as written.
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
    } else if (arg == "--set" && (options->command == Command::kCapture || options->command == Command::kSnapshot)) {
      options->settings.push_back(value);
    } else {
      *error = "unknown option: " + arg;
      return false;
    }
    if (!ok) {
      *error = "bad value for " + arg + ": \"" + value + "\"";
      return false;
    }
  }
  // Complete has no case for list, so its device and format are refused here.
  if (options->command == Command::kList && (!options->device.empty() || !options->format.empty())) {
    *error = "list takes no options";
    return false;
  }
  return Complete(options, error);
}

// The text goes to stdout when help is asked for and to stderr after a bad command line. The
// defaults of 100 frames, 1 triggered frame and the prefix "trigger" are written out in it, so
// they must be changed together with the constants in options.h. The same holds for the exit codes
// listed at the end.
const char* HelpText() {
  return "usage:\n"
         "  tarncap list\n"
         "      the video input devices; for each Tarn device its camera and the formats of its pin with\n"
         "      their size and frame-rate ranges and the pin's current format, or why its camera cannot be\n"
         "      opened\n"
         "  tarncap controls [-d DEVICE]\n"
         "      the camera properties the device offers (IAMVideoProcAmp, IAMCameraControl) with their\n"
         "      ranges, defaults, values and flags, and the caps, mode and frame rates of IAMVideoControl\n"
         "  tarncap properties [-d DEVICE] [--pin]\n"
         "      the property pages of the filter (or of its output pin) in the system's property frame,\n"
         "      as graph editors show them\n"
         "  tarncap set [-d DEVICE] SETTING...\n"
         "      sets camera properties and prints what the camera took (with the pin's format after a\n"
         "      change of the image geometry)\n"
         "  tarncap capture [-d DEVICE] [-f FORMAT] [-n FRAMES | -t SECONDS] (-o FILE.avi | --bmp PREFIX | --discard) "
         "[-q]\n"
         "                  [--set SETTING]... [--zero-copy]\n"
         "      live video into an AVI file (AVI Mux), a numbered series PREFIX_000001.bmp, ... or\n"
         "      nowhere (frames only counted); default: 100 frames; progress once a second, a summary\n"
         "      at the end with the CPU time the process spent per frame; --zero-copy lets the graph read\n"
         "      the camera's memories instead of copies (TARN_ZERO_COPY=1 for this process)\n"
         "  tarncap snapshot [-d DEVICE] [-f FORMAT] -o FILE.bmp [--set SETTING]...\n"
         "      one frame into a BMP file\n"
         "  tarncap trigger [-d DEVICE] [-n FRAMES] [-o OUT]\n"
         "      the camera in software-trigger mode, one frame per software trigger, each awaited before\n"
         "      the next: into OUT_000001.bmp, ... (default OUT: trigger) or, when OUT ends in .avi, an AVI\n"
         "      file; default: 1 frame; a frame that comes without a trigger fails the capture\n"
         "\n"
         "  DEVICE   the number `list` shows (1, 2, ...: the Tarn devices by slot, then the others) or the\n"
         "           friendly name; default: the first device\n"
         "  FORMAT   the number of a format `list` shows, or SUBTYPE, WxH or SUBTYPE/WxH (RGB24/640x480),\n"
         "           a size also inside the range `list` shows for a format; default: the pin's own choice\n"
         "  SETTING  NAME=VALUE (manual), NAME=auto or NAME=VALUE,auto; NAME one of brightness, contrast,\n"
         "           hue, saturation, sharpness, gamma, color-enable, white-balance, backlight-compensation,\n"
         "           gain, pan, tilt, roll, zoom, exposure, iris, focus (VALUE a whole number on the range\n"
         "           and steps `controls` shows), or flip-horizontal, flip-vertical, external-trigger (0 or 1);\n"
         "           capture and snapshot make their settings once the graph is connected, before it runs;\n"
         "           set also takes the image geometry of a Tarn device: aoi=X,Y,W,H, binning=N (1, 2, 3, 4\n"
         "           or 6) and subsampling=N (1, 2, 3, 4, 5, 6, 8 or 16), N the factor in both directions;\n"
         "           and of a Tarn device's trigger and flash: trigger=off|software|rising|falling (set\n"
         "           only), flash=off|low|high|low-free-run|high-free-run (low and high: active while\n"
         "           triggered), flash-delay=US and flash-duration=US (microseconds)\n"
         "\n"
         "exit codes:\n"
         "  0  success\n"
         "  1  bad command line\n"
         "  2  no such device, or its filter cannot be created (camera missing)\n"
         "  3  the pin does not offer or refuses the format\n"
         "  4  capture failed: graph not built or not running, no frames, output not written, a\n"
         "     software trigger refused or unanswered, a frame without a trigger\n"
         "  5  the camera was lost during capture; the frames written so far are kept\n"
         "  6  a setting names no property tarncap knows\n"
         "  7  a setting's value is malformed\n"
         "  8  a setting's value is outside the range the device reports, or off its steps\n"
         "  9  the device does not offer the property (or not automatic, or not manual)\n"
         " 10  the device refused the setting or to tell the property's range\n";
}

}  // namespace tarncap
