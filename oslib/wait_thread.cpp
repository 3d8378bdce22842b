/*
 * Runs a callback on a worker thread and tells it by a reason bit why it was called. Start fills a
 * shared block and passes the worker its own reference; Loop waits on the wake and stop events,
 * turns the outcome into a reason and calls back when the mask selects it. Stop signals, waits and
 * drops the object's reference, so the block lives until the last of the two lets go.
 */
#include "oslib/wait_thread.h"

#include <new>

#include "oslib/module_reference.h"

namespace oslib {

// What the worker reads: shared with it so that it stays valid while a worker that Stop gave up on
// is still ending.
struct WaitThread::Shared {
  Callback callback = nullptr;
  void* userValue = nullptr;
  // Kept as LONG for the interlocked calls; INFINITE is stored as -1 and casts back to the same
  // DWORD.
  volatile LONG timeoutMs = static_cast<LONG>(INFINITE);
  volatile LONG reasonMask = 0;
  volatile LONG swallowNextWake = 0;
  volatile LONG abandoned = 0;  // set when Stop stopped waiting: the callback is not called again
  Event stopEvent;
  std::unique_ptr<Event> ownWakeEvent;
  HANDLE wakeEvent = nullptr;   // the given event or the own one
  HANDLE workerWake = nullptr;  // the worker's duplicate: stays valid if the caller's event goes first
  ~Shared() {
    if (workerWake) CloseHandle(workerWake);
  }
};

namespace {

struct BodyParameters {
  std::shared_ptr<void> shared;
  HMODULE module;  // the worker's reference to the module holding its code
};

}  // namespace

WaitThread::WaitThread() : m_thread(nullptr), m_threadId(0) {}

// Waits without limit, so the object must not be destroyed from its own callback: the worker would
// wait for itself.
WaitThread::~WaitThread() { Stop(INFINITE); }

bool WaitThread::Start(Callback callback, void* userValue, Event* wakeEvent, DWORD timeoutMs, BYTE reasonMask) {
  if (callback == nullptr || m_thread != nullptr) return false;
  // Out of memory is a thread that cannot be started, never an exception for the caller.
  try {
    return StartShared(callback, userValue, wakeEvent, timeoutMs, reasonMask);
  } catch (...) {
    Stop(INFINITE);
    return false;
  }
}

bool WaitThread::StartShared(Callback callback, void* userValue, Event* wakeEvent, DWORD timeoutMs, BYTE reasonMask) {
  auto shared = std::make_shared<Shared>();
  shared->callback = callback;
  shared->userValue = userValue;
  shared->timeoutMs = static_cast<LONG>(timeoutMs);
  shared->reasonMask =
      reasonMask != 0 ? reasonMask : (timeoutMs == INFINITE ? kReasonWake : kReasonWake | kReasonTimeout);
  if (wakeEvent == nullptr) {
    shared->ownWakeEvent = std::make_unique<Event>();
    wakeEvent = shared->ownWakeEvent.get();
  }
  shared->wakeEvent = wakeEvent->Handle();
  // Set before the checks below, so that Stop, finding no thread, clears the block on each failure
  // path.
  m_shared = shared;
  if (!shared->stopEvent.IsValid() || shared->wakeEvent == nullptr) {
    Stop(INFINITE);
    return false;
  }
  // The duplicate names the same event object, so setting the original handle still wakes the
  // worker.
  if (!DuplicateHandle(GetCurrentProcess(), shared->wakeEvent, GetCurrentProcess(), &shared->workerWake, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    Stop(INFINITE);
    return false;
  }
  auto* parameters =
      new (std::nothrow) BodyParameters{shared, ReferenceModuleOf(reinterpret_cast<const void*>(&WaitThread::Body))};
  if (parameters == nullptr) {
    Stop(INFINITE);
    return false;
  }
  DWORD id = 0;
  // The worker may run at once: a callback for kReasonStarted can come before m_thread and
  // m_threadId are set.
  m_thread = CreateThread(nullptr, 0, &WaitThread::Body, parameters, 0, &id);
  if (m_thread == nullptr) {
    // No worker took over the parameters, so the module reference and the memory are still ours to
    // release.
    if (parameters->module) FreeLibrary(parameters->module);
    delete parameters;
    Stop(INFINITE);
    return false;
  }
  m_threadId = id;
  return true;
}

bool WaitThread::Stop(DWORD timeoutMs) {
  if (m_thread == nullptr) {
    m_shared.reset();
    return false;
  }
  m_shared->stopEvent.Set();
  // A callback already in progress is not interrupted; the flag keeps the loop from going on after
  // it.
  if (WaitForSingleObject(m_thread, timeoutMs) != WAIT_OBJECT_0) InterlockedExchange(&m_shared->abandoned, 1);
  CloseHandle(m_thread);
  m_thread = nullptr;
  m_threadId = 0;
  m_shared.reset();
  return true;
}

bool WaitThread::Signal() {
  if (m_thread == nullptr || m_shared->wakeEvent == nullptr) return false;
  return SetEvent(m_shared->wakeEvent) != FALSE;
}

// The time-out bit is cleared first and set again for a finite time: mask 5 becomes 1 with
// INFINITE and 5 again with 200 ms. Without restart, a wait in progress keeps its old length and
// the new one applies from the next wait.
bool WaitThread::SetTimeout(DWORD timeoutMs, bool restart) {
  if (!m_shared) return false;
  Shared& shared = *m_shared;
  InterlockedAnd(&shared.reasonMask, ~static_cast<LONG>(kReasonTimeout));
  shared.timeoutMs = static_cast<LONG>(timeoutMs);
  if (timeoutMs == INFINITE) return true;
  InterlockedOr(&shared.reasonMask, kReasonTimeout);
  if (!restart) return true;
  if (m_thread == nullptr || shared.wakeEvent == nullptr) return false;
  // The current wait ends at once and starts again with the new time-out, unreported.
  InterlockedExchange(&shared.swallowNextWake, 1);
  return SetEvent(shared.wakeEvent) != FALSE;
}

bool WaitThread::SetPriority(int priority) {
  if (m_thread == nullptr) return false;
  if (GetThreadPriority(m_thread) != priority) return SetThreadPriority(m_thread, priority) != FALSE;
  return true;
}

BYTE WaitThread::ReasonMask() const { return m_shared ? static_cast<BYTE>(m_shared->reasonMask) : 0; }

DWORD WINAPI WaitThread::Body(void* parameter) {
  // Read before Loop, which deletes the parameters.
  HMODULE module = static_cast<BodyParameters*>(parameter)->module;
  Loop(parameter);
  // ExitWorker does not return, so locals here would not be destroyed; Loop is a function of its
  // own so that its reference to the block is released first.
  ExitWorker(module, 0);
}

void WaitThread::Loop(void* parameter) {
  auto* parameters = static_cast<BodyParameters*>(parameter);
  std::shared_ptr<Shared> shared = std::static_pointer_cast<Shared>(parameters->shared);
  delete parameters;
  // When both are signalled the lower index is reported, so the wake is handled first; the stop
  // event stays signalled for the next wait.
  HANDLE waits[2] = {shared->workerWake, shared->stopEvent.Handle()};
  // The first pass offers this reason before any wait; the default masks 1 and 5 do not select it.
  BYTE reason = kReasonStarted;
  for (;;) {
    if ((reason & shared->reasonMask) && !shared->abandoned) {
      if (!shared->callback(reason, shared->userValue)) break;
    }
    if (reason == kReasonStop) break;
    DWORD result = WaitForMultipleObjects(2, waits, FALSE, static_cast<DWORD>(shared->timeoutMs));
    if (result == WAIT_OBJECT_0) {
      // Reason 0 matches no mask bit, so a swallowed wake goes straight back to waiting with the
      // new time-out.
      reason = InterlockedExchange(&shared->swallowNextWake, 0) ? 0 : kReasonWake;
    } else if (result == WAIT_OBJECT_0 + 1) {
      reason = kReasonStop;
    } else if (result == WAIT_TIMEOUT) {
      reason = kReasonTimeout;
    } else {
      reason = 0;
    }
    if (shared->abandoned) break;
  }
}

}  // namespace oslib
