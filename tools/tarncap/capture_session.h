// One capture of live video: the capture graph built, run freely until the frame count or the
// duration is reached or the camera is lost, and released. Messages go to stderr, progress to
// stdout.
#pragma once

#include <functional>

#include "tools/tarncap/capture_graph.h"

namespace tarncap {

// Runs a built graph: starts it, takes its frames, stops it; an ExitCode.
using CaptureLoop = std::function<int(CaptureGraph& graph, const CaptureRequest& request, CaptureOutcome* outcome)>;

// Builds the request's graph, runs it with the loop and releases it; an ExitCode, the outcome
// filled as far as the capture got.
int RunCaptureGraph(const CaptureRequest& request, CaptureOutcome* outcome, const CaptureLoop& loop);

// The free-running capture of `capture` and `snapshot`.
int RunCapture(const CaptureRequest& request, CaptureOutcome* outcome);

}  // namespace tarncap
