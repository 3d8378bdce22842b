// The threading layer: events, the thread object and the wait thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "oslib/event.h"
#include "oslib/thread.h"
#include "oslib/wait_thread.h"
#include "tests/support/wait.h"

namespace {

using testing_support::kHangTimeoutMs;

bool Signalled(const oslib::Event& event, DWORD timeoutMs = kHangTimeoutMs) {
  return WaitForSingleObject(event.Handle(), timeoutMs) == WAIT_OBJECT_0;
}

TEST(Event, IsAutoResetAndStartsUnsignalled) {
  oslib::Event event;
  ASSERT_TRUE(event.IsValid());
  EXPECT_EQ(WaitForSingleObject(event.Handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(event.Set());
  EXPECT_EQ(WaitForSingleObject(event.Handle(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(event.Handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// A body that waits in slices for the stop, as the device thread does. It reports its start as it
// goes into its first wait; a body whose stop came before it ran reports none.
class SlicedWaiter : public oslib::Thread {
 public:
  explicit SlicedWaiter(DWORD sliceMs = 100) : m_sliceMs(sliceMs) {}
  std::atomic<int> slices{0};
  oslib::Event started;
  oslib::Event ended;

 protected:
  void Run() override {
    for (bool reported = false; !StopRequested(); ++slices) {
      if (!reported) reported = started.Set();
      WaitForSingleObject(StopEvent(), m_sliceMs);
    }
    ended.Set();
  }

 private:
  DWORD m_sliceMs;
};

TEST(Thread, StartRunsTheBodyAndASecondStartIsRefused) {
  SlicedWaiter thread;
  ASSERT_EQ(thread.Start(), 0);
  ASSERT_TRUE(Signalled(thread.started));
  EXPECT_TRUE(thread.IsRunning());
  DWORD id = thread.ThreadId();
  EXPECT_EQ(thread.Start(), -1);
  EXPECT_EQ(thread.ThreadId(), id) << "the running thread is left alone";
  thread.Stop();
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.ThreadId(), 0u);
}

// With slices far longer than the test may last, only the stop event can end the body's wait: the
// body ends after one slice.
TEST(Thread, StopWakesAWaitingBodyAtOnce) {
  SlicedWaiter thread(60000);
  ASSERT_EQ(thread.Start(), 0);
  ASSERT_TRUE(Signalled(thread.started));
  thread.Stop();
  EXPECT_FALSE(thread.IsRunning());
  ASSERT_TRUE(Signalled(thread.ended));
  EXPECT_EQ(thread.slices, 1);
}

TEST(Thread, CanBeStartedAgainAfterStop) {
  SlicedWaiter thread;
  ASSERT_EQ(thread.Start(), 0);
  thread.Stop();
  WaitForSingleObject(thread.started.Handle(), 0);  // the first run's report, if it made one
  ASSERT_EQ(thread.Start(), 0);
  ASSERT_TRUE(Signalled(thread.started));
  EXPECT_TRUE(thread.IsRunning());
  thread.Stop();
}

// A body stuck in a call that ignores the stop: Stop returns while the body is still stuck (its
// wait is bounded), the thread is not terminated, and once the call returns the body no longer
// touches its object.
struct Witness {
  std::atomic<int> guardedRuns{0};
  std::atomic<bool> bodyEnded{false};
  oslib::Event inside;
  oslib::Event release;
  oslib::Event ended;
};

class StuckBody : public oslib::Thread {
 public:
  explicit StuckBody(std::shared_ptr<Witness> witness) : m_witness(std::move(witness)) {}
  ~StuckBody() override { Stop(); }

 protected:
  void Run() override {
    std::shared_ptr<Witness> witness = m_witness;  // the body's own reference
    Guarded([&] { witness->inside.Set(); });
    WaitForSingleObject(witness->release.Handle(), kHangTimeoutMs);  // ignores the stop
    Guarded([&] { ++m_touches; });
    if (!StopRequested()) ++witness->guardedRuns;
    witness->bodyEnded = true;
    witness->ended.Set();
  }

 private:
  std::shared_ptr<Witness> m_witness;
  int m_touches = 0;
};

TEST(Thread, StopIsBoundedAndTheBodyLeavesTheObjectAloneAfterwards) {
  auto witness = std::make_shared<Witness>();
  auto body = std::make_unique<StuckBody>(witness);
  ASSERT_EQ(body->Start(), 0);
  ASSERT_TRUE(Signalled(witness->inside));
  body->Stop();
  EXPECT_FALSE(witness->bodyEnded) << "Stop returned while the body was still stuck";
  body.reset();  // the object is gone while its thread still runs
  witness->release.Set();
  EXPECT_TRUE(Signalled(witness->ended)) << "the thread ends by itself";
  EXPECT_EQ(witness->guardedRuns, 0);
}

// A body that reads its own priority whenever it is asked.
class PriorityReporter : public oslib::Thread {
 public:
  ~PriorityReporter() override { Stop(); }
  // The priority the thread reads of itself; THREAD_PRIORITY_ERROR_RETURN when it does not answer.
  int Ask() {
    m_asked.Set();
    return Signalled(m_answered) ? m_priority.load() : THREAD_PRIORITY_ERROR_RETURN;
  }

 protected:
  void Run() override {
    const HANDLE waits[] = {m_asked.Handle(), StopEvent()};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
      m_priority = GetThreadPriority(GetCurrentThread());
      m_answered.Set();
    }
  }

 private:
  oslib::Event m_asked;
  oslib::Event m_answered;
  std::atomic<int> m_priority{THREAD_PRIORITY_ERROR_RETURN};
};

TEST(Thread, PriorityFollowsTheLevel) {
  PriorityReporter thread;
  thread.SetPriority(1);  // without a thread there is nothing to set, and nothing is kept for later
  ASSERT_EQ(thread.Start(), 0);
  EXPECT_EQ(thread.Ask(), THREAD_PRIORITY_NORMAL);
  thread.SetPriority(1);
  EXPECT_EQ(thread.Ask(), THREAD_PRIORITY_TIME_CRITICAL);
  thread.SetPriority(0);
  EXPECT_EQ(thread.Ask(), THREAD_PRIORITY_NORMAL);
  thread.SetPriority(1);
  thread.SetPriority(7);  // anything but 1 is normal
  EXPECT_EQ(thread.Ask(), THREAD_PRIORITY_NORMAL);
  thread.Stop();
}

// Records every callback with the worker's priority at the time, and wakes waiters on each.
struct Recorder {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<BYTE> reasons;
  std::vector<ULONGLONG> times;
  std::vector<int> priorities;
  bool keepGoing = true;
  static bool Callback(BYTE reason, void* self) {
    auto* recorder = static_cast<Recorder*>(self);
    {
      std::lock_guard<std::mutex> guard(recorder->lock);
      recorder->reasons.push_back(reason);
      recorder->times.push_back(GetTickCount64());
      recorder->priorities.push_back(GetThreadPriority(GetCurrentThread()));
    }
    recorder->changed.notify_all();
    return recorder->keepGoing;
  }
  int CountLocked(BYTE reason) const {
    int count = 0;
    for (BYTE r : reasons)
      if (r == reason) ++count;
    return count;
  }
  int Count(BYTE reason) {
    std::lock_guard<std::mutex> guard(lock);
    return CountLocked(reason);
  }
  size_t Calls() {
    std::lock_guard<std::mutex> guard(lock);
    return reasons.size();
  }
  // Waits until `count` callbacks of the reason came; false only when the worker hangs.
  bool WaitForCount(BYTE reason, int count) {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::milliseconds(kHangTimeoutMs),
                            [&] { return CountLocked(reason) >= count; });
  }
};

TEST(WaitThread, StartRefusesANullCallback) {
  oslib::WaitThread thread;
  EXPECT_FALSE(thread.Start(nullptr, nullptr, nullptr, INFINITE, 0));
  EXPECT_FALSE(thread.IsStarted());
  EXPECT_FALSE(thread.Stop(100));
  EXPECT_FALSE(thread.Signal());
}

struct MaskCase {
  DWORD timeout;
  BYTE given;
  BYTE expected;
};

TEST(WaitThread, DefaultReasonMaskDependsOnTheTimeout) {
  const MaskCase cases[] = {{INFINITE, 0, 1}, {500, 0, 5}, {INFINITE, 0x0A, 0x0A}};
  for (const MaskCase& c : cases) {
    Recorder recorder;
    oslib::WaitThread thread;
    ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, c.timeout, c.given));
    EXPECT_EQ(thread.ReasonMask(), c.expected);
    EXPECT_TRUE(thread.Stop(1000));
  }
}

TEST(WaitThread, DefaultsReportEachSignalAndNeitherStartNorStop) {
  Recorder recorder;
  oslib::Event wake;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, &wake, INFINITE, 0));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(thread.Signal());
    ASSERT_TRUE(recorder.WaitForCount(1, i + 1)) << "signal " << i;
  }
  EXPECT_TRUE(thread.Stop(1000));
  EXPECT_EQ(recorder.Count(1), 3);
  EXPECT_EQ(recorder.Calls(), 3u);
}

// Time-outs and wakes are reported; once the time-out is INFINITE no time-out is. The wait in
// progress may still end by its old time-out, reported before the next wake; after that wake, three
// time-outs of a thread beside it at the old time-out pass without one.
TEST(WaitThread, TimeoutsAreReportedUntilSetToInfinite) {
  Recorder recorder;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, 100, 0));
  ASSERT_TRUE(recorder.WaitForCount(4, 2)) << "time-outs are reported";
  ASSERT_TRUE(thread.Signal());
  ASSERT_TRUE(recorder.WaitForCount(1, 1)) << "and wakes";
  EXPECT_TRUE(thread.SetTimeout(INFINITE, false));
  EXPECT_EQ(thread.ReasonMask() & 4, 0);
  ASSERT_TRUE(thread.Signal());
  ASSERT_TRUE(recorder.WaitForCount(1, 2));
  const int settled = recorder.Count(4);
  Recorder clock;
  oslib::WaitThread beside;
  ASSERT_TRUE(beside.Start(&Recorder::Callback, &clock, nullptr, 100, 0));
  ASSERT_TRUE(clock.WaitForCount(4, 3));
  EXPECT_EQ(recorder.Count(4), settled);
  EXPECT_TRUE(beside.Stop(1000));
  EXPECT_TRUE(thread.Stop(1000));
}

TEST(WaitThread, RestartingTheTimeoutIsNotReportedAsAWake) {
  Recorder recorder;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, INFINITE, 1 | 4));
  const ULONGLONG before = GetTickCount64();
  EXPECT_TRUE(thread.SetTimeout(150, true));
  ASSERT_TRUE(recorder.WaitForCount(4, 1));
  EXPECT_EQ(recorder.Count(1), 0);
  // The restarted wait runs its whole new time-out (less the tick's granularity), never less.
  std::lock_guard<std::mutex> guard(recorder.lock);
  EXPECT_GE(recorder.times.front() - before, 100u);
  EXPECT_TRUE(thread.Stop(1000));
}

TEST(WaitThread, StartAndStopReasonsWhenAskedFor) {
  Recorder recorder;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, INFINITE, 2 | 8));
  ASSERT_TRUE(recorder.WaitForCount(2, 1));
  EXPECT_TRUE(thread.Stop(1000));
  std::lock_guard<std::mutex> guard(recorder.lock);
  ASSERT_EQ(recorder.reasons.size(), 2u);
  EXPECT_EQ(recorder.reasons[0], 2);
  EXPECT_EQ(recorder.reasons[1], 8);
}

// The worker has ended once the callback returned false: a later signal reaches nobody.
TEST(WaitThread, ACallbackReturningFalseEndsTheThread) {
  Recorder recorder;
  recorder.keepGoing = false;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, INFINITE, 0));
  HANDLE worker = OpenThread(SYNCHRONIZE, FALSE, thread.ThreadId());
  ASSERT_NE(worker, nullptr);
  thread.Signal();
  ASSERT_TRUE(recorder.WaitForCount(1, 1));
  EXPECT_EQ(WaitForSingleObject(worker, kHangTimeoutMs), static_cast<DWORD>(WAIT_OBJECT_0)) << "the worker ended";
  CloseHandle(worker);
  thread.Signal();
  EXPECT_EQ(recorder.Count(1), 1);
  EXPECT_TRUE(thread.Stop(1000));
}

TEST(WaitThread, SetPriorityGivesTheWorkerThePriority) {
  Recorder recorder;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, INFINITE, 0));
  EXPECT_TRUE(thread.SetPriority(THREAD_PRIORITY_ABOVE_NORMAL));
  ASSERT_TRUE(thread.Signal());
  ASSERT_TRUE(recorder.WaitForCount(1, 1));
  EXPECT_TRUE(thread.SetPriority(THREAD_PRIORITY_LOWEST));
  ASSERT_TRUE(thread.Signal());
  ASSERT_TRUE(recorder.WaitForCount(1, 2));
  EXPECT_TRUE(thread.Stop(1000));
  std::lock_guard<std::mutex> guard(recorder.lock);
  EXPECT_EQ(recorder.priorities, (std::vector<int>{THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_LOWEST}));
}

TEST(WaitThread, WithoutAThreadStopSetTimeoutAndSetPriorityAreRefused) {
  oslib::WaitThread thread;
  EXPECT_FALSE(thread.Stop(100));
  EXPECT_FALSE(thread.SetTimeout(100, true));
  EXPECT_FALSE(thread.SetPriority(THREAD_PRIORITY_NORMAL));
}

}  // namespace
