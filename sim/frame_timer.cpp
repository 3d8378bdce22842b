#include "sim/frame_timer.h"

// Windows 10 1803 and later; older systems refuse the flag and get a plain timer.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace sim {
namespace {

constexpr int64_t kHundredNanosecondsPerSecond = 10000000;
constexpr DWORD kTimerAccess = TIMER_MODIFY_STATE | SYNCHRONIZE;

}  // namespace

FrameTimer::~FrameTimer() {
  if (m_timer != nullptr) CloseHandle(m_timer);
}

bool FrameTimer::Open() {
  m_timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, kTimerAccess);
  if (m_timer == nullptr) m_timer = CreateWaitableTimerExW(nullptr, nullptr, 0, kTimerAccess);
  return m_timer != nullptr;
}

void FrameTimer::Wait(HANDLE wake, int64_t deadline, DWORD longestMs) {
  HANDLE handles[2] = {wake, m_timer};
  DWORD count = 1;
  if (deadline != 0) {
    const int64_t remaining = deadline - CounterNow();
    if (remaining <= 0) return;
    // A deadline beyond the longest wait needs no timer: the caller looks again before it.
    if (remaining < static_cast<int64_t>(longestMs) * CounterFrequency() / 1000) {
      // Relative due time, in 100 ns units rounded up so that the timer never fires before the
      // deadline; relative times ignore changes of the system clock.
      LARGE_INTEGER due;
      due.QuadPart = -((remaining * kHundredNanosecondsPerSecond + CounterFrequency() - 1) / CounterFrequency());
      if (SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, FALSE)) count = 2;
    }
  }
  // A timer that fired after a wake had ended the wait may still be signalled at the next wait,
  // which then ends at once: the caller only looks once more.
  WaitForMultipleObjects(count, handles, FALSE, longestMs);
}

}  // namespace sim
