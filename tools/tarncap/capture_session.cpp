#include "tools/tarncap/capture_session.h"

#include <cstdio>
#include <memory>

#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/text.h"

namespace tarncap {
namespace {

// Frames must start within this time after Run, and must not pause for longer afterwards.
constexpr DWORD kFrameTimeoutMs = 10000;

int RunFreely(CaptureGraph& graph, const CaptureRequest& request, CaptureOutcome* outcome) {
  int code = graph.Start();
  if (code != kExitOk) return code;
  ProgressPrinter progress(request.quiet);
  long lastFrames = 0;
  DWORD lastFrameTick = GetTickCount();
  // CPU per frame is counted from the first frame on, without the graph's start-up.
  long firstFrames = 0;
  double firstCpuMs = -1;
  for (;;) {
    const bool done = graph.Wait(graph.Tap().DoneEvent(), 100);
    outcome->figures = graph.Figures();
    if (firstCpuMs < 0 && outcome->figures.frames > 0) {
      firstFrames = outcome->figures.frames;
      firstCpuMs = ProcessCpuMs();
    }
    if (outcome->figures.frames != lastFrames) {
      lastFrames = outcome->figures.frames;
      lastFrameTick = GetTickCount();
    }
    if (done || graph.Ended()) break;
    if (request.seconds > 0 && outcome->figures.seconds >= request.seconds) break;
    if (GetTickCount() - lastFrameTick > kFrameTimeoutMs) break;
    progress.Update(outcome->figures);
  }
  const double endCpuMs = ProcessCpuMs();
  outcome->figures = graph.Figures();
  graph.Stop();
  if (firstCpuMs >= 0 && outcome->figures.frames > firstFrames)
    outcome->figures.cpuMsPerFrame = (endCpuMs - firstCpuMs) / (outcome->figures.frames - firstFrames);
  code = graph.Verdict(outcome);
  if (code != kExitOk) return code;
  if (outcome->figures.frames == 0) return Fail(kExitCaptureFailed, "no frames came from the camera");
  if (request.frames > 0 && outcome->figures.frames < request.frames)
    return Fail(kExitCaptureFailed,
                "the camera stopped delivering frames after " + std::to_string(outcome->figures.frames));
  return kExitOk;
}

}  // namespace

int RunCaptureGraph(const CaptureRequest& request, CaptureOutcome* outcome, const CaptureLoop& loop) {
  *outcome = CaptureOutcome();
  // The graph and its filters are released (and the AVI file closed) before the caller reports.
  std::unique_ptr<CaptureGraph> graph(new CaptureGraph(request));
  const int code = graph->Build(&outcome->format);
  if (code != kExitOk) {
    graph.reset();
    // No frame went into it: an empty AVI file would only mislead.
    if (!request.aviPath.empty()) DeleteFileW(request.aviPath.c_str());
    return code;
  }
  if (!request.quiet)
    std::printf("capturing from %s: %s\n", DescribeDevice(*request.device).c_str(), outcome->format.c_str());
  std::fflush(stdout);
  return loop(*graph, request, outcome);
}

int RunCapture(const CaptureRequest& request, CaptureOutcome* outcome) {
  return RunCaptureGraph(request, outcome, RunFreely);
}

}  // namespace tarncap
