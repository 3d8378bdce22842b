// The clock of frame deadlines and completion times: the performance counter, in its own ticks,
// the unit the control interface hands out (simctl_GetFrameCompletionTime, simctl_GetFrameDeadline).
#pragma once

#include <windows.h>

#include <cstdint>

namespace sim {

inline int64_t CounterNow() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

inline int64_t CounterFrequency() {
  static const int64_t frequency = [] {
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    return value.QuadPart;
  }();
  return frequency;
}

}  // namespace sim
