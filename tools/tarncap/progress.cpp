/*
 * Formats the figures of a capture, measures the CPU time of the process and limits how often
 * progress is printed. ProgressPrinter uses the same FormatFigures as the final summary, so both
 * lines read alike.
 */
#include "tools/tarncap/progress.h"

#include <cstdio>

namespace tarncap {

std::string FormatFigures(const CaptureFigures& figures) {
  char text[160];
  const double fps = figures.seconds > 0 ? figures.frames / figures.seconds : 0;
  char dropped[32] = "-";
  // A negative count means unknown and leaves the dash, so it is not mistaken for 0 dropped.
  if (figures.dropped >= 0) std::snprintf(dropped, sizeof(dropped), "%ld", figures.dropped);
  std::snprintf(text, sizeof(text), "%ld frames in %.2f s (%.2f fps), %s dropped", figures.frames, figures.seconds, fps,
                dropped);
  std::string line = text;
  if (figures.cpuMsPerFrame >= 0) {
    std::snprintf(text, sizeof(text), ", CPU %.3f ms per frame", figures.cpuMsPerFrame);
    line += text;
  }
  return line;
}

double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ms = [](const FILETIME& t) {
    // FILETIME counts units of 100 ns in two 32-bit halves; 10,000 units make a millisecond, so
    // 20,000,000 give 2000.
    return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

void ProgressPrinter::Update(const CaptureFigures& figures) {
  // The time is that of the last printed line: after one at 1.2 s, an update at 2.1 s is skipped
  // and one at 2.3 s prints.
  if (m_quiet || figures.seconds - m_lastPrinted < 1.0) return;
  m_lastPrinted = figures.seconds;
  std::printf("  %s\n", FormatFigures(figures).c_str());
  std::fflush(stdout);
}

}  // namespace tarncap
