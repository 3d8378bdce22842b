#include "tools/tarncap/trigger_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/tarncap/capture_session.h"
#include "tools/tarncap/device_choice.h"
#include "tools/tarncap/device_controls.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/text.h"

namespace tarncap {
namespace {

// A frame must come within this time of its trigger; the graph's events (a lost camera) are
// taken at least this often while a frame is awaited. The first trigger may come before the
// graph's streaming thread has armed the camera: the filter holds it until then.
constexpr DWORD kFrameTimeoutMs = 10000;
constexpr DWORD kEventIntervalMs = 100;

class TriggeredCapture {
 public:
  TriggeredCapture(CaptureGraph& graph, const CaptureRequest& request)
      : m_graph(graph), m_tap(graph.Tap()), m_controls(graph.Source()), m_frames(request.frames) {}

  // Every frame must have a trigger of its own: never more frames than triggers, checked before
  // each trigger and after the stop.
  int Run(CaptureOutcome* outcome) {
    int code = m_graph.Start();
    if (code != kExitOk) return code;
    for (long n = 1; n <= m_frames && code == kExitOk; ++n) {
      if (m_tap.FramesArrived() > m_triggers) code = Untriggered();
      if (code == kExitOk) code = Fire();
      if (code == kExitOk) code = AwaitFrame(n);
    }
    m_graph.Stop();
    outcome->figures = m_graph.Figures();
    outcome->triggers = m_triggers;
    const int verdict = m_graph.Verdict(outcome);
    if (verdict != kExitOk) return verdict;
    if (code != kExitOk) return code;
    return m_tap.FramesArrived() > m_triggers ? Untriggered() : kExitOk;
  }

 private:
  int Fire() {
    ++m_triggers;
    const ControlAnswer answer =
        ChangeModeBit(m_controls.VideoControl(), m_controls.CapturePin(), VideoControlFlag_Trigger, true);
    if (SUCCEEDED(answer.hr)) return kExitOk;
    return Fail(kExitCaptureFailed, "software trigger " + std::to_string(m_triggers) + " was refused: " + answer.call +
                                        " answered " + DescribeHresult(answer.hr));
  }

  // kExitOk once the tap has seen frame n. A graph that ended (lost camera, abort) fails without a
  // message of its own: its verdict tells why.
  int AwaitFrame(long n) {
    const DWORD start = GetTickCount();
    while (m_tap.FramesArrived() < n) {
      if (m_graph.Ended()) return kExitCaptureFailed;
      if (GetTickCount() - start > kFrameTimeoutMs)
        return Fail(kExitCaptureFailed, "no frame came within " + std::to_string(kFrameTimeoutMs / 1000) +
                                            " s of software trigger " + std::to_string(m_triggers));
      m_graph.Wait(m_tap.ArrivalEvent(), kEventIntervalMs);
    }
    return kExitOk;
  }

  int Untriggered() const {
    const long frames = m_tap.FramesArrived();
    return Fail(kExitCaptureFailed, std::to_string(frames - m_triggers) +
                                        " frame(s) came without a software trigger (" + std::to_string(frames) +
                                        " frames for " + std::to_string(m_triggers) + " triggers)");
  }

  CaptureGraph& m_graph;
  const FrameTapStatus& m_tap;
  const DeviceControls m_controls;
  const long m_frames;
  long m_triggers = 0;
};

int RunTriggered(CaptureGraph& graph, const CaptureRequest& request, CaptureOutcome* outcome) {
  return TriggeredCapture(graph, request).Run(outcome);
}

}  // namespace

int TriggerCommand(const Options& options) {
  std::vector<VideoDevice> devices;
  const VideoDevice* device = nullptr;
  const int chosen = ChooseDevice(options.device, &devices, &device);
  if (chosen != kExitOk) return chosen;
  // The mode is chosen as `set trigger=software` chooses it: checked against the camera (which
  // must have a software trigger) and made once the graph is connected, before it runs.
  ControlSetting softwareTrigger;
  std::string error;
  ParseControlSetting("trigger=software", &softwareTrigger, &error);
  CaptureRequest request;
  request.device = device;
  request.settings = {softwareTrigger};
  request.frames = options.frames;
  request.aviPath = Wide(options.aviPath);
  request.bmpPath = Wide(options.bmpPrefix);
  request.numberedBmp = true;
  request.quiet = options.quiet;
  CaptureOutcome outcome;
  const int code = RunCaptureGraph(request, &outcome, RunTriggered);
  if (code != kExitOk && code != kExitDeviceLost) return code;
  const std::string output = options.aviPath.empty() ? options.bmpPrefix + "_NNNNNN.bmp" : options.aviPath;
  std::printf("captured %ld frame(s), one per software trigger: %s, %s\n", outcome.figures.frames, output.c_str(),
              outcome.format.c_str());
  return code;
}

}  // namespace tarncap
