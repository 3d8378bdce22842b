// Waiting for a frame's deadline without using the processor: a waitable timer, armed for each
// deadline, high-resolution where the system has one (a plain timer follows the system's timer
// resolution). A real camera's library costs its process nothing between frames; neither may the
// simulator's, or every benchmark of a capture program would measure the simulator too.
#pragma once

#include <windows.h>

#include <cstdint>

#include "sim/frame_clock.h"

namespace sim {

class FrameTimer {
 public:
  FrameTimer() = default;
  ~FrameTimer();
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  // Creates the timer; false when the system gives none.
  bool Open();
  // Returns at `deadline` (performance counter ticks; 0: none), when `wake` is signalled, or after
  // longestMs, whichever comes first. It may return early, never spins: callers look again.
  void Wait(HANDLE wake, int64_t deadline, DWORD longestMs);

 private:
  HANDLE m_timer = nullptr;  // the frame thread's alone once live capture started
};

}  // namespace sim
