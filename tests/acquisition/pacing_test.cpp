// The schedule of free-running frames, read back through the simulator's frame times: absolute
// deadlines one frame period apart, a new rate counted from the last frame, no frame before its
// deadline, and no deadline for frames a trigger or a freeze released.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/acquisition/live_fixture.h"

namespace acquisition_test {
namespace {

struct FrameTimes {
  LONGLONG deadline = 0;
  LONGLONG completion = 0;
};

// Counter ticks of one frame period, as the camera rounds it.
LONGLONG PeriodTicks(double fps) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return std::llround(static_cast<double>(frequency.QuadPart) / fps);
}

class PacingTest : public LiveTest {
 protected:
  // The times of frames 1 to `count` of camera 1.
  std::vector<FrameTimes> Times(long long count) {
    std::vector<FrameTimes> times(static_cast<size_t>(count));
    for (long long frame = 1; frame <= count; ++frame) {
      FrameTimes& t = times[static_cast<size_t>(frame - 1)];
      EXPECT_EQ(simctl_GetFrameDeadline(1, frame, &t.deadline), 0) << "frame " << frame;
      EXPECT_EQ(simctl_GetFrameCompletionTime(1, frame, &t.completion), 0) << "frame " << frame;
    }
    return times;
  }

  // The schedule restarts after a frame more than three periods late (no burst after a stall):
  // only the step after a frame that kept closer to its deadline must be exactly one period.
  static bool KeptToSchedule(const FrameTimes& frame, LONGLONG period) {
    return frame.completion - frame.deadline <= 3 * period;
  }
};

TEST_F(PacingTest, DeadlinesLieExactlyOnePeriodApartAndNoFrameComesEarly) {
  const double fps = 50.0;
  const LONGLONG period = PeriodTicks(fps);
  StartFreeRunning(fps);
  ASSERT_TRUE(WaitForFrames(30));
  ASSERT_EQ(camera->StopLiveVideo(0x4000), 0);
  std::vector<FrameTimes> times = Times(simctl_GetFrameCount(1));

  int checked = 0;
  for (size_t i = 0; i < times.size(); ++i) {
    EXPECT_GE(times[i].completion, times[i].deadline) << "frame " << i + 1 << " came before its deadline";
    if (i == 0 || !KeptToSchedule(times[i - 1], period)) continue;
    EXPECT_EQ(times[i].deadline - times[i - 1].deadline, period) << "frame " << i + 1;
    ++checked;
  }
  EXPECT_GE(checked, 15);
}

TEST_F(PacingTest, ANewRateCountsFromTheLastFrame) {
  const double slow = 10.0, fast = 50.0;
  const LONGLONG slowPeriod = PeriodTicks(slow), fastPeriod = PeriodTicks(fast);
  StartFreeRunning(slow);
  ASSERT_TRUE(WaitForFrames(3));
  // Right after a frame, so that the change falls well inside a slow period.
  ASSERT_TRUE(frame.Wait(5000));
  const long long lastSlow = simctl_GetFrameCount(1);
  ASSERT_EQ(simctl_ConfigureLive(1, 0, width, height, fast, 0), 0);
  ASSERT_EQ(simctl_GetFrameCount(1), lastSlow) << "a frame came during the change";
  ASSERT_TRUE(WaitForFrames(lastSlow + 10));
  ASSERT_EQ(camera->StopLiveVideo(0x4000), 0);
  std::vector<FrameTimes> times = Times(simctl_GetFrameCount(1));

  // Frame n is times[n - 1]: every step up to the last slow frame is a slow period, every one
  // after it a fast period, the first of them included.
  int checked = 0;
  for (size_t i = 1; i < times.size(); ++i) {
    if (!KeptToSchedule(times[i - 1], fastPeriod)) continue;
    const bool afterChange = static_cast<long long>(i) >= lastSlow;
    EXPECT_EQ(times[i].deadline - times[i - 1].deadline, afterChange ? fastPeriod : slowPeriod) << "frame " << i + 1;
    ++checked;
  }
  EXPECT_GE(checked, 8);
}

TEST_F(PacingTest, TriggeredAndFrozenFramesHaveNoDeadline) {
  Configure(0, 64, 48, 25.0, 0x1008);
  AllocRing(3, 32);
  Register(frame, 2);
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  ASSERT_EQ(camera->ForceTrigger(), 0);
  ASSERT_TRUE(frame.Wait(5000));
  ASSERT_EQ(camera->StopLiveVideo(0x4000), 0);
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 64, 48, 25.0, 0), 0);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  ASSERT_EQ(simctl_GetFrameCount(1), 2);

  for (unsigned long long number : {1ull, 2ull}) {
    LONGLONG deadline = 0, completion = 0;
    EXPECT_EQ(simctl_GetFrameDeadline(1, number, &deadline), -1) << "frame " << number;
    EXPECT_EQ(simctl_GetFrameCompletionTime(1, number, &completion), 0) << "frame " << number;
    EXPECT_NE(completion, 0) << "frame " << number;
  }
  LONGLONG counter = 0;
  EXPECT_EQ(simctl_GetFrameDeadline(1, 0, &counter), -1);
  EXPECT_EQ(simctl_GetFrameDeadline(1, 3, &counter), -1);
  EXPECT_EQ(simctl_GetFrameDeadline(9, 1, &counter), -1);
}

}  // namespace
}  // namespace acquisition_test
