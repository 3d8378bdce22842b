// The trace call of every component. As delivered it discards everything and costs one relaxed
// load of the category mask: the arguments are evaluated only when a sink takes the category, so
// no trace builds a string or calls the camera on a path that nobody traces. A sink is switched
// on from the environment (see README.md):
//   TARNCAPTURE_TRACE       category mask, e.g. 0x40000000 for errors, 0xffffffff for all
//   TARNCAPTURE_TRACE_FILE  file that receives the lines; without it they go to the debugger output
#pragma once

#include <windows.h>

#include <atomic>

// Trace categories: a call may combine them; a sink passes a line when any bit matches its mask.
constexpr DWORD kTraceInfo = 0x1;
constexpr DWORD kTraceDeviceEvents = 0x10;
constexpr DWORD kTraceQuality = 0x80;
constexpr DWORD kTraceStreaming = 0x100;
constexpr DWORD kTraceQueryInterface = 0x400;
constexpr DWORD kTraceLifecycle = 0x1000;
constexpr DWORD kTraceDumps = 0x4000;
constexpr DWORD kTraceEntryExit = 0x8000;
constexpr DWORD kTraceError = 0x40000000;

namespace diag {

// Receives formatted lines whose category matched the mask it was installed with. Write may be
// called from any thread and must not block.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Write(DWORD category, const char* text) = 0;
};

// Replaces the current sink (null: discard everything). The caller keeps ownership and keeps the
// sink alive until it has been replaced. Returns the previous sink.
TraceSink* SetTraceSink(TraceSink* sink, DWORD mask);

// Reads TARNCAPTURE_TRACE and TARNCAPTURE_TRACE_FILE once; Trace calls it on first use.
void ConfigureTraceFromEnvironment() noexcept;

extern std::atomic<DWORD> g_traceMask;
void TraceFormatted(DWORD category, const char* format, va_list args) noexcept;

}  // namespace diag

namespace diag {

// Formats and writes one line; call sites go through Trace, which tests the mask first.
void TraceLine(DWORD category, const char* format, ...) noexcept;

}  // namespace diag

// Whether a line of this category would be written.
bool TraceEnabled(DWORD category) noexcept;

// Trace(category, format, ...): printf-style; "%I64d" and "%S" are understood as the Windows
// run-time library does. A macro so that the mask is tested before any argument is evaluated.
#define Trace(category, ...) (TraceEnabled(category) ? diag::TraceLine((category), __VA_ARGS__) : static_cast<void>(0))
