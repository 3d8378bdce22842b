// A thread object with a virtual body.
//
// Stop returns in bounded time and never terminates the thread. The body cooperates: it waits on
// StopEvent() beside its own events, so a stop wakes it at once, and it touches its object only
// inside Guarded(), which refuses to run once a stop was requested. Stop waits for a guarded
// action in progress, so after Stop has returned the body never touches the object again, even
// when the thread itself ends later (the state it needs then lives in a block the thread shares).
#pragma once

#include <windows.h>

#include <memory>

namespace oslib {

class Thread {
 public:
  Thread();
  virtual ~Thread();

  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // 0, or -1 when a thread already exists or cannot be created.
  int Start();
  // Requests the stop and waits up to 300 ms for the body to end.
  void Stop();
  // 1: time-critical; anything else: normal.
  void SetPriority(int level);

  bool IsRunning() const;
  DWORD ThreadId() const { return m_threadId; }

  static constexpr DWORD kStopWaitMs = 300;

 protected:
  virtual void Run();

  // For the body, on its own thread: whether a stop was requested, and the event that a stop
  // signals (manual-reset, so every wait of the body sees it).
  bool StopRequested() const;
  HANDLE StopEvent() const;
  // Runs action() unless a stop was requested; false when it did not run.
  template <class Action>
  bool Guarded(Action action) const;

 private:
  struct Control;
  static unsigned __stdcall Entry(void* parameter);
  static void RunBody(void* parameter);
  static std::shared_ptr<Control> NewControl() noexcept;
  static Control& StoppedControl();
  Control& BlockForCaller() const;
  bool EnterGuard() const;
  void LeaveGuard() const;

  std::shared_ptr<Control> m_control;
  HANDLE m_thread;
  DWORD m_threadId;
};

template <class Action>
bool Thread::Guarded(Action action) const {
  if (!EnterGuard()) return false;
  try {
    action();
  } catch (...) {
  }
  LeaveGuard();
  return true;
}

}  // namespace oslib
