#include "oslib/thread.h"

#include <process.h>

#include <new>

#include "oslib/module_reference.h"

namespace oslib {

// Shared by the object and its thread: the thread keeps it alive after the object is gone.
struct Thread::Control {
  Control() : stopEvent(CreateEventW(nullptr, TRUE, FALSE, nullptr)) { InitializeCriticalSection(&guard); }
  ~Control() {
    if (stopEvent) CloseHandle(stopEvent);
    DeleteCriticalSection(&guard);
  }
  CRITICAL_SECTION guard;  // held while a guarded action runs and while a stop is recorded
  HANDLE stopEvent;
  volatile LONG stopRequested = 0;
  volatile LONG running = 0;
};

namespace {

struct StartParameters {
  Thread* object;
  std::shared_ptr<void> control;
  HMODULE module;  // the worker's reference to the module holding its code
};

// The worker's own view of its object's block: valid on the worker even after the object is gone.
thread_local const Thread* t_owner = nullptr;
thread_local void* t_control = nullptr;

}  // namespace

// A fresh block, or null when out of memory: the thread object then cannot start.
std::shared_ptr<Thread::Control> Thread::NewControl() noexcept {
  try {
    return std::make_shared<Control>();
  } catch (...) {
    return nullptr;
  }
}

// A thread object without a block (out of memory at construction) has never run: it answers
// from a block that says "stopped, never running".
Thread::Control& Thread::BlockForCaller() const {
  if (t_owner == this && t_control != nullptr) return *static_cast<Control*>(t_control);
  if (m_control == nullptr) return StoppedControl();
  return *m_control;
}

Thread::Control& Thread::StoppedControl() {
  static Control stopped;
  InterlockedExchange(&stopped.stopRequested, 1);
  return stopped;
}

Thread::Thread() : m_control(NewControl()), m_thread(nullptr), m_threadId(0) {}

Thread::~Thread() { Stop(); }

int Thread::Start() {
  // A block that a stop has used goes to the thread that may still be ending; this run gets a
  // fresh one, with its running and stop flags clear.
  if (m_thread == nullptr && (m_control == nullptr || m_control->stopRequested)) m_control = NewControl();
  if (m_thread != nullptr || m_control == nullptr || m_control->stopEvent == nullptr) return -1;
  auto* parameters = new (std::nothrow)
      StartParameters{this, m_control, ReferenceModuleOf(reinterpret_cast<const void*>(&Thread::Entry))};
  if (parameters == nullptr) return -1;
  unsigned id = 0;
  // The run-time library's thread start sets up its per-thread state.
  uintptr_t handle = _beginthreadex(nullptr, 0, &Thread::Entry, parameters, 0, &id);
  if (handle == 0) {
    if (parameters->module) FreeLibrary(parameters->module);
    delete parameters;
    return -1;
  }
  m_thread = reinterpret_cast<HANDLE>(handle);
  m_threadId = id;
  return 0;
}

void Thread::Stop() {
  if (m_control == nullptr) return;
  Control& control = *m_control;
  EnterCriticalSection(&control.guard);  // waits for a guarded action in progress
  InterlockedExchange(&control.stopRequested, 1);
  SetEvent(control.stopEvent);
  LeaveCriticalSection(&control.guard);
  if (m_thread != nullptr) {
    // A body that is still busy after the wait is left to end by itself: it no longer touches
    // this object, and it holds its own reference to the shared block.
    WaitForSingleObject(m_thread, kStopWaitMs);
    CloseHandle(m_thread);
    m_thread = nullptr;
    m_threadId = 0;
  }
}

void Thread::SetPriority(int level) {
  if (m_thread == nullptr) return;
  int wanted = level == 1 ? THREAD_PRIORITY_TIME_CRITICAL : THREAD_PRIORITY_NORMAL;
  if (GetThreadPriority(m_thread) != wanted) SetThreadPriority(m_thread, wanted);
}

bool Thread::IsRunning() const { return BlockForCaller().running != 0; }

void Thread::Run() {}

bool Thread::StopRequested() const { return BlockForCaller().stopRequested != 0; }

HANDLE Thread::StopEvent() const { return BlockForCaller().stopEvent; }

bool Thread::EnterGuard() const {
  Control& control = BlockForCaller();
  EnterCriticalSection(&control.guard);
  if (!control.stopRequested) return true;
  LeaveCriticalSection(&control.guard);
  return false;
}

void Thread::LeaveGuard() const { LeaveCriticalSection(&BlockForCaller().guard); }

unsigned __stdcall Thread::Entry(void* parameter) {
  HMODULE module = static_cast<StartParameters*>(parameter)->module;
  RunBody(parameter);
  ExitWorker(module, 0);
}

void Thread::RunBody(void* parameter) {
  auto* parameters = static_cast<StartParameters*>(parameter);
  std::shared_ptr<Control> control = std::static_pointer_cast<Control>(parameters->control);
  Thread* object = parameters->object;
  delete parameters;
  t_owner = object;
  t_control = control.get();
  InterlockedExchange(&control->running, 1);
  try {
    object->Run();
  } catch (...) {
  }
  InterlockedExchange(&control->running, 0);
  t_owner = nullptr;
  t_control = nullptr;
}

}  // namespace oslib
