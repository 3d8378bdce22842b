#include "tools/tarncap/progress.h"

#include <cstdio>

namespace tarncap {

std::string FormatFigures(const CaptureFigures& figures) {
  char text[160];
  const double fps = figures.seconds > 0 ? figures.frames / figures.seconds : 0;
  char dropped[32] = "-";
  if (figures.dropped >= 0) std::snprintf(dropped, sizeof(dropped), "%ld", figures.dropped);
  std::snprintf(text, sizeof(text), "%ld frames in %.2f s (%.2f fps), %s dropped", figures.frames, figures.seconds,
                fps, dropped);
  return text;
}

void ProgressPrinter::Update(const CaptureFigures& figures) {
  if (m_quiet || figures.seconds - m_lastPrinted < 1.0) return;
  m_lastPrinted = figures.seconds;
  std::printf("  %s\n", FormatFigures(figures).c_str());
  std::fflush(stdout);
}

}  // namespace tarncap
