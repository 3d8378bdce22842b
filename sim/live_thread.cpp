// The frame thread of a live camera: paced by the camera's frame rate on absolute deadlines (no
// drift), or one frame per trigger. It takes Lib().lock only to look at the camera and to produce
// a frame, never while it waits, so clients and the stopping path are never held up by it; it
// waits on a timer, so a live camera costs no processor time between frames.
#include <cmath>

#include "sim/acquisition.h"
#include "sim/frame_timer.h"
#include "sim/no_throw.h"

namespace sim {

struct LiveThread {
  SimCamera* camera = nullptr;
  HANDLE thread = nullptr;
  DWORD threadId = 0;
  HANDLE wake = nullptr;     // auto-reset: a stop, a trigger or a resume
  FrameTimer timer;          // opened by StartLive, then the frame thread's alone: its deadlines
  bool stop = false;         // under Lib().lock
  bool abandoned = false;    // under Lib().lock: nobody joins; the thread frees this block itself
  HMODULE module = nullptr;  // keeps the library loaded while the thread runs
};

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

int64_t PeriodTicks(double frameRate) {
  if (!(frameRate > 0.01)) frameRate = 0.01;
  double ticks = static_cast<double>(CounterFrequency()) / frameRate;
  return ticks < 1.0 ? 1 : static_cast<int64_t>(std::llround(ticks));
}

// Whatever moves the next frame wakes the thread (a stop, a trigger, a resume, a new frame rate
// or trigger mode); it looks again at least this often all the same. Each look costs the process
// a few server calls under Wine, which at a slow frame rate weigh on the CPU per frame.
constexpr DWORD kLongestWaitMs = 1000;

void RunFrames(LiveThread& live) {
  int64_t next = -1;            // deadline of the next free-running frame; -1: one period from now
  int64_t scheduledPeriod = 0;  // the period `next` was computed with
  for (;;) {
    int64_t deadline = 0;  // of this wait; 0: only a wake or the longest wait ends it
    {
      Guard guard(Lib().lock);
      if (live.stop) return;
      SimCamera& camera = *live.camera;
      AcquisitionModel& model = camera.acquisition;
      int64_t period = PeriodTicks(camera.frameRate);
      if (model.paused || !camera.plugged) {
        next = -1;
      } else if (camera.triggerMode != 0) {
        next = -1;
        if (model.pendingTriggers > 0) {
          --model.pendingTriggers;
          ProduceFrame(camera);
          continue;
        }
      } else {
        int64_t now = CounterNow();
        if (next < 0)
          next = now + period;
        else if (period != scheduledPeriod)
          next += period - scheduledPeriod;  // a new rate from the last frame on
        scheduledPeriod = period;
        if (now >= next) {
          ProduceFrame(camera, next);
          next += period;
          if (now - next > 2 * period) next = now;  // after a long stall: no burst of frames
          continue;
        }
        deadline = next;
      }
    }
    live.timer.Wait(live.wake, deadline, kLongestWaitMs);
  }
}

void FreeBlock(LiveThread* live) {
  if (live->wake != nullptr) CloseHandle(live->wake);
  if (live->thread != nullptr) CloseHandle(live->thread);
  delete live;
}

DWORD WINAPI FrameThreadMain(void* parameter) {
  auto* live = static_cast<LiveThread*>(parameter);
  HMODULE module = live->module;
  // An exception must not leave the thread's start routine (the process would end): the thread
  // ends, and the camera produces no more frames until live capture is stopped and started again.
  NoThrow([&] { RunFrames(*live); });
  bool abandoned = false;
  {
    Guard guard(Lib().lock);
    abandoned = live->abandoned;
  }
  if (abandoned) FreeBlock(live);
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

// Asks the thread to end; it sees the request at its next look at the camera.
void RequestStop(LiveThread& live) {
  Guard guard(Lib().lock);
  live.stop = true;
  SetEvent(live.wake);
}

}  // namespace

void LiveThreadAbandon::operator()(LiveThread* live) const {
  Guard guard(Lib().lock);
  live->stop = true;
  live->abandoned = true;
  SetEvent(live->wake);
}

LiveStop& LiveStop::operator=(LiveStop&& other) noexcept {
  if (this != &other) {
    Join();
    m_thread = other.m_thread;
    other.m_thread = nullptr;
  }
  return *this;
}

void LiveStop::Join() {
  if (m_thread == nullptr) return;
  LiveThread* live = m_thread;
  m_thread = nullptr;
  RequestStop(*live);
  if (GetCurrentThreadId() == live->threadId) {
    LiveThreadAbandon()(live);  // stopped from a frame hook: the thread cannot wait for itself
    return;
  }
  WaitForSingleObject(live->thread, INFINITE);
  FreeBlock(live);
}

bool StartLive(SimCamera& camera) {
  AcquisitionModel& model = camera.acquisition;
  if (model.live) return true;
  auto* live = new LiveThread;
  live->camera = &camera;
  live->wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (live->wake == nullptr || !live->timer.Open() ||
      !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&FrameThreadMain),
                          &live->module)) {
    FreeBlock(live);
    return false;
  }
  live->thread = CreateThread(nullptr, 0, &FrameThreadMain, live, 0, &live->threadId);
  if (live->thread == nullptr) {
    FreeLibrary(live->module);
    FreeBlock(live);
    return false;
  }
  model.live.reset(live);
  return true;
}

LiveStop StopLive(SimCamera& camera) {
  camera.acquisition.videoStarted = false;
  camera.acquisition.pendingTriggers = 0;
  camera.acquisition.recentFrameTicks.clear();
  camera.geometry.measuredFps = -1.0;
  LiveThread* live = camera.acquisition.live.release();
  if (live != nullptr) {
    live->stop = true;
    SetEvent(live->wake);
  }
  return LiveStop(live);
}

void WakeLive(SimCamera& camera) {
  if (camera.acquisition.live) SetEvent(camera.acquisition.live->wake);
}

}  // namespace sim
