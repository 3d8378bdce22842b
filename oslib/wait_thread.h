// A worker that calls a function whenever its wake event is signalled, its time-out elapses or it
// is stopped. Signal, SetTimeout and Stop may be called from any thread.
#pragma once

#include <windows.h>

#include <memory>

#include "oslib/event.h"

namespace oslib {

class WaitThread {
 public:
  // Reasons passed to the callback, as bit values.
  static constexpr BYTE kReasonWake = 1;
  static constexpr BYTE kReasonStarted = 2;
  static constexpr BYTE kReasonTimeout = 4;
  static constexpr BYTE kReasonStop = 8;

  // The body: returning false ends the thread.
  using Callback = bool (*)(BYTE reason, void* userValue);

  WaitThread();
  ~WaitThread();

  WaitThread(const WaitThread&) = delete;
  WaitThread& operator=(const WaitThread&) = delete;

  // A mask of 0 means 1 with an INFINITE time-out, else 5. A null wake event makes an own one.
  bool Start(Callback callback, void* userValue, Event* wakeEvent, DWORD timeoutMs, BYTE reasonMask);
  // Signals the stop and waits up to the time-out; false when no thread exists. A thread still busy
  // after the wait is left to end by itself (never terminated) and calls nothing afterwards.
  bool Stop(DWORD timeoutMs);
  bool Signal();
  bool SetTimeout(DWORD timeoutMs, bool restart);
  bool SetPriority(int priority);

  bool IsStarted() const { return m_thread != nullptr; }
  DWORD ThreadId() const { return m_threadId; }
  BYTE ReasonMask() const;

 private:
  struct Shared;
  bool StartShared(Callback callback, void* userValue, Event* wakeEvent, DWORD timeoutMs, BYTE reasonMask);
  static DWORD WINAPI Body(void* parameter);
  static void Loop(void* parameter);

  std::shared_ptr<Shared> m_shared;
  HANDLE m_thread;
  DWORD m_threadId;
};

}  // namespace oslib
