// The trace call of every component. As delivered it discards everything and costs only the
// evaluation of its arguments; a sink is switched on from the environment (see README.md):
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
void ConfigureTraceFromEnvironment();

extern std::atomic<DWORD> g_traceMask;
void TraceFormatted(DWORD category, const char* format, va_list args);

}  // namespace diag

// Whether a line of this category would be written: lets a call site skip arguments that cost a
// camera call when nothing takes them.
bool TraceEnabled(DWORD category);

// printf-style; "%I64d" and "%S" are understood as the Windows run-time library does.
void Trace(DWORD category, const char* format, ...);
