/*
 * Takes tarncap from the command line to an exit code. Run parses the options and then the
 * settings, so a bad line ends before COM starts or a device is opened; after that it sets up COM
 * and RunCommand passes control to one command. Capture and snapshot share CaptureCommand, which
 * translates Options into a CaptureRequest and prints the summary.
 */
#include "tools/tarncap/run.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/tarncap/capture_session.h"
#include "tools/tarncap/control_setting.h"
#include "tools/tarncap/controls_command.h"
#include "tools/tarncap/properties_command.h"
#include "tools/tarncap/device_choice.h"
#include "tools/tarncap/devices.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/list_command.h"
#include "tools/tarncap/options.h"
#include "tools/tarncap/set_command.h"
#include "tools/tarncap/text.h"
#include "tools/tarncap/trigger_command.h"

namespace tarncap {
namespace {

int CaptureCommand(const Options& options, const std::vector<ControlSetting>& settings) {
  std::vector<VideoDevice> devices;
  const VideoDevice* device = nullptr;
  const int chosen = ChooseDevice(options.device, &devices, &device);
  if (chosen != kExitOk) return chosen;
  const bool snapshot = options.command == Command::kSnapshot;
  CaptureRequest request;
  request.device = device;
  request.settings = settings;
  request.format = options.format;
  // A snapshot is a capture of one frame with no time limit. Its frames and seconds are still 0 in
  // Options, so both are set here.
  request.frames = snapshot ? 1 : options.frames;
  request.seconds = snapshot ? 0 : options.seconds;
  request.aviPath = Wide(options.aviPath);
  // With --discard no flag is passed on: aviPath and bmpPath both stay empty, as Complete allows
  // only one output.
  request.bmpPath = Wide(snapshot ? options.snapshotPath : options.bmpPrefix);
  // Tells whether bmpPath is a prefix to be numbered or, for a snapshot, the full file name.
  request.numberedBmp = !snapshot;
  request.quiet = options.quiet || snapshot;
  CaptureOutcome outcome;
  int code = RunCapture(request, &outcome);
  // A camera lost on the way still gets its summary line, and the code is passed on, so the caller
  // sees the loss. After other failures nothing is summed up.
  if (code != kExitOk && code != kExitDeviceLost) return code;
  // The name shown follows the output in use: the prefix "shot" prints as "shot_NNNNNN.bmp", a
  // pattern for the whole series.
  const std::string output = snapshot                  ? options.snapshotPath
                             : options.discard         ? std::string("frames discarded")
                             : options.aviPath.empty() ? options.bmpPrefix + "_NNNNNN.bmp"
                                                       : options.aviPath;
  if (snapshot)
    std::printf("snapshot: %s, %s\n", output.c_str(), outcome.format.c_str());
  else
    std::printf("captured %s: %s, %s\n", FormatFigures(outcome.figures).c_str(), output.c_str(),
                outcome.format.c_str());
  return code;
}

// Every setting is read before a device is opened. The image geometry and the trigger are for
// `set` alone: a capture's size is the format it chooses, and it connects its graph before it
// makes settings; capture and snapshot run the camera free, `trigger` triggers it itself.
int ParseSettings(const Options& options, std::vector<ControlSetting>* settings) {
  // Stops at the first bad setting and returns its code, so the user sees one message. The order
  // on the command line is kept.
  for (const auto& text : options.settings) {
    ControlSetting setting;
    std::string error;
    const int code = ParseControlSetting(text, &setting, &error);
    if (code != kExitOk) {
      std::fprintf(stderr, "tarncap: %s\n", error.c_str());
      return code;
    }
    // control is read only after the parse succeeded.
    const ControlKind kind = setting.control->kind;
    if (options.command != Command::kSet && (IsGeometryKind(kind) || kind == ControlKind::kTriggerMode))
      return Fail(kExitUsage, "\"" + text + "\" is a setting of tarncap set only; capture and snapshot " +
                                  (IsGeometryKind(kind) ? "take the size of -f FORMAT"
                                                        : "run the camera free (tarncap trigger triggers it)"));
    settings->push_back(setting);
  }
  return kExitOk;
}

int RunCommand(const Options& options, const std::vector<ControlSetting>& settings) {
  switch (options.command) {
    case Command::kList:
      return ListDevicesCommand();
    case Command::kControls:
      return ControlsCommand(options.device);
    case Command::kProperties:
      return PropertiesCommand(options.device, options.pin);
    case Command::kSet:
      return SetCommand(options.device, settings);
    case Command::kCapture:
    case Command::kSnapshot:
      return CaptureCommand(options, settings);
    case Command::kTrigger:
      return TriggerCommand(options);
    // kHelp ends up here, including a command line without arguments.
    default:
      std::fputs(HelpText(), stdout);
      return kExitOk;
  }
}

}  // namespace

int Run(int argc, const char* const* argv) {
  Options options;
  std::string error;
  // A bad line prints its message and then the full help, both on stderr, which keeps stdout free
  // for results.
  if (!ParseOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "tarncap: %s\n%s", error.c_str(), HelpText());
    return kExitUsage;
  }
  std::vector<ControlSetting> settings;
  const int parsed = ParseSettings(options, &settings);
  if (parsed != kExitOk) return parsed;
  // The filters read the option when they are created, all of them after this.
  if (options.zeroCopy) SetEnvironmentVariableW(L"TARN_ZERO_COPY", L"1");
  // The main thread joins the multithreaded apartment. The property frame needs a single-threaded
  // one and therefore runs on a thread of its own.
  HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (FAILED(hr)) {
    std::fprintf(stderr, "tarncap: COM is not available: %s\n", DescribeHresult(hr).c_str());
    return kExitCaptureFailed;
  }
  // A command has to release its COM pointers before it returns, because COM is shut down right
  // after.
  int code = RunCommand(options, settings);
  std::fflush(stdout);
  CoUninitialize();
  return code;
}

}  // namespace tarncap
