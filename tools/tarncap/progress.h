// The progress lines of a capture (at most one a second) and its summary line.
#pragma once

#include <windows.h>

#include <string>

namespace tarncap {

struct CaptureFigures {
  long frames = 0;
  long dropped = -1;          // -1: the filter does not tell
  double seconds = 0;         // from the start of the graph
  double cpuMsPerFrame = -1;  // the process's CPU time per frame after the first; -1: not measured
};

// User and kernel time of this process so far, in milliseconds.
double ProcessCpuMs();

std::string FormatFigures(const CaptureFigures& figures);

class ProgressPrinter {
 public:
  explicit ProgressPrinter(bool quiet) : m_quiet(quiet) {}
  // Prints when a second has passed since the last line.
  void Update(const CaptureFigures& figures);

 private:
  bool m_quiet;
  double m_lastPrinted = 0;
};

}  // namespace tarncap
