#include "diag/trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "diag/trace_file_sink.h"

namespace diag {

std::atomic<DWORD> g_traceMask{0};

namespace {

std::atomic<TraceSink*> g_sink{nullptr};
std::once_flag g_configured;

TraceSink* Install(TraceSink* sink, DWORD mask) {
  g_traceMask = 0;
  TraceSink* previous = g_sink.exchange(sink);
  g_traceMask = sink ? mask : 0;
  return previous;
}

std::string Environment(const char* name) {
  char value[MAX_PATH];
  DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
  return (length > 0 && length < MAX_PATH) ? std::string(value, length) : std::string();
}

// The environment's sink lives until the process ends: capture programs unload the module while
// other threads may still be tracing, so it is never torn down under them. It runs under the
// once flag, so it installs its sink directly: SetTraceSink would wait on that flag for good.
void ConfigureOnce() {
  std::string maskText = Environment("TARNCAPTURE_TRACE");
  if (maskText.empty()) return;
  DWORD mask = static_cast<DWORD>(std::strtoul(maskText.c_str(), nullptr, 0));
  if (maskText == "all") mask = 0xFFFFFFFF;
  if (mask == 0) return;
  auto* sink = new QueuedTraceSink(Environment("TARNCAPTURE_TRACE_FILE"), 8192);
  if (!sink->Start()) {
    delete sink;
    return;
  }
  // Keep the module that holds the writer thread's code loaded for the rest of the process.
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&ConfigureOnce), &self);
  Install(sink, mask);
}

}  // namespace

TraceSink* SetTraceSink(TraceSink* sink, DWORD mask) {
  std::call_once(g_configured, [] {});  // an explicit sink wins over the environment
  return Install(sink, mask);
}

// Every trace call asks, so the question after the first answer is one load. Reading the
// environment may run out of memory: tracing then stays off and the next call tries again.
void ConfigureTraceFromEnvironment() noexcept {
  static std::atomic<bool> configured{false};
  if (configured.load(std::memory_order_acquire)) return;
  try {
    std::call_once(g_configured, ConfigureOnce);
    configured.store(true, std::memory_order_release);
  } catch (...) {
  }
}

void TraceFormatted(DWORD category, const char* format, va_list args) noexcept {
  TraceSink* sink = g_sink.load();
  if (sink == nullptr || format == nullptr) return;
  char text[1024];
  int written = std::vsnprintf(text, sizeof(text), format, args);
  if (written < 0) return;
  // A sink that runs out of memory loses the line; the traced operation goes on.
  try {
    sink->Write(category, text);
  } catch (...) {
  }
}

}  // namespace diag

bool TraceEnabled(DWORD category) noexcept {
  diag::ConfigureTraceFromEnvironment();
  return (diag::g_traceMask.load(std::memory_order_relaxed) & category) != 0;
}

void diag::TraceLine(DWORD category, const char* format, ...) noexcept {
  va_list args;
  va_start(args, format);
  TraceFormatted(category, format, args);
  va_end(args);
}
