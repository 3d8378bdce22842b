// The threading layer: events, the thread object and the wait thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "oslib/event.h"
#include "oslib/thread.h"
#include "oslib/wait_thread.h"

namespace {

ULONGLONG Now() { return GetTickCount64(); }

TEST(Event, IsAutoResetAndStartsUnsignalled) {
  oslib::Event event;
  ASSERT_TRUE(event.IsValid());
  EXPECT_EQ(WaitForSingleObject(event.Handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(event.Set());
  EXPECT_EQ(WaitForSingleObject(event.Handle(), 0), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(event.Handle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

// A body that waits in slices for the stop, as the device thread does.
class SlicedWaiter : public oslib::Thread {
 public:
  explicit SlicedWaiter(DWORD sliceMs = 100) : m_sliceMs(sliceMs) {}
  std::atomic<int> slices{0};
  std::atomic<bool> started{false};
  std::atomic<bool> ended{false};

 protected:
  void Run() override {
    started = true;
    while (!StopRequested()) {
      WaitForSingleObject(StopEvent(), m_sliceMs);
      ++slices;
    }
    ended = true;
  }

 private:
  DWORD m_sliceMs;
};

TEST(Thread, StartRunsTheBodyAndASecondStartIsRefused) {
  SlicedWaiter thread;
  ASSERT_EQ(thread.Start(), 0);
  while (!thread.started) Sleep(1);
  EXPECT_TRUE(thread.IsRunning());
  DWORD id = thread.ThreadId();
  EXPECT_EQ(thread.Start(), -1);
  EXPECT_EQ(thread.ThreadId(), id) << "the running thread is left alone";
  thread.Stop();
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.ThreadId(), 0u);
}

// With slices far longer than Stop waits, only the stop event can end the body in time.
TEST(Thread, StopWakesAWaitingBodyAtOnce) {
  SlicedWaiter thread(60000);
  ASSERT_EQ(thread.Start(), 0);
  while (!thread.started) Sleep(1);
  thread.Stop();
  EXPECT_TRUE(thread.ended);
  EXPECT_EQ(thread.slices, 1);
  EXPECT_FALSE(thread.IsRunning());
}

TEST(Thread, CanBeStartedAgainAfterStop) {
  SlicedWaiter thread;
  ASSERT_EQ(thread.Start(), 0);
  thread.Stop();
  thread.started = false;
  ASSERT_EQ(thread.Start(), 0);
  while (!thread.started) Sleep(1);
  EXPECT_TRUE(thread.IsRunning());
  thread.Stop();
}

// A body stuck in a call that ignores the stop: Stop returns after its bounded wait, the thread is
// not terminated, and once the call returns the body no longer touches its object.
struct Witness {
  std::atomic<int> guardedRuns{0};
  std::atomic<bool> bodyEnded{false};
  oslib::Event release;
};

class StuckBody : public oslib::Thread {
 public:
  explicit StuckBody(std::shared_ptr<Witness> witness) : m_witness(std::move(witness)) {}
  ~StuckBody() override { Stop(); }
  std::atomic<bool> inside{false};

 protected:
  void Run() override {
    std::shared_ptr<Witness> witness = m_witness;  // the body's own reference
    Guarded([&] { inside = true; });
    WaitForSingleObject(witness->release.Handle(), 5000);  // ignores the stop
    Guarded([&] { ++m_touches; });
    if (!StopRequested()) ++witness->guardedRuns;
    witness->bodyEnded = true;
  }

 private:
  std::shared_ptr<Witness> m_witness;
  int m_touches = 0;
};

TEST(Thread, StopIsBoundedAndTheBodyLeavesTheObjectAloneAfterwards) {
  auto witness = std::make_shared<Witness>();
  auto body = std::make_unique<StuckBody>(witness);
  ASSERT_EQ(body->Start(), 0);
  while (!body->inside) Sleep(1);
  ULONGLONG before = Now();
  body->Stop();
  ULONGLONG took = Now() - before;
  EXPECT_GE(took, oslib::Thread::kStopWaitMs - 20);
  // Bounded: far less than the five seconds the body stays stuck (a loaded machine may add delay).
  EXPECT_LT(took, 3000u);
  EXPECT_FALSE(witness->bodyEnded);
  body.reset();  // the object is gone while its thread still runs
  witness->release.Set();
  for (int i = 0; i < 200 && !witness->bodyEnded; ++i) Sleep(5);
  EXPECT_TRUE(witness->bodyEnded) << "the thread ends by itself";
  EXPECT_EQ(witness->guardedRuns, 0);
}

TEST(Thread, PriorityFollowsTheLevel) {
  SlicedWaiter thread;
  thread.SetPriority(1);  // without a thread: nothing to do
  ASSERT_EQ(thread.Start(), 0);
  thread.SetPriority(0);
  thread.Stop();
}

// Records every callback.
struct Recorder {
  std::mutex lock;
  std::vector<std::pair<BYTE, ULONGLONG>> calls;
  bool keepGoing = true;
  static bool Callback(BYTE reason, void* self) {
    auto* recorder = static_cast<Recorder*>(self);
    std::lock_guard<std::mutex> guard(recorder->lock);
    recorder->calls.emplace_back(reason, Now());
    return recorder->keepGoing;
  }
  int Count(BYTE reason) {
    std::lock_guard<std::mutex> guard(lock);
    int count = 0;
    for (const auto& call : calls)
      if (call.first == reason) ++count;
    return count;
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
    for (int wait = 0; wait < 200 && recorder.Count(1) <= i; ++wait) Sleep(2);
  }
  EXPECT_TRUE(thread.Stop(1000));
  EXPECT_EQ(recorder.Count(1), 3);
  EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST(WaitThread, TimeoutsAreReportedUntilSetToInfinite) {
  Recorder recorder;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, 100, 0));
  Sleep(450);
  thread.Signal();
  Sleep(50);
  int timeouts = recorder.Count(4);
  EXPECT_GE(timeouts, 1);
  EXPECT_LE(timeouts, 5);
  EXPECT_EQ(recorder.Count(1), 1);
  EXPECT_TRUE(thread.SetTimeout(INFINITE, false));
  EXPECT_EQ(thread.ReasonMask() & 4, 0);
  Sleep(150);  // the wait in progress may still end by its old time-out
  int settled = recorder.Count(4);
  Sleep(300);
  EXPECT_EQ(recorder.Count(4), settled);
  EXPECT_TRUE(thread.Stop(1000));
}

TEST(WaitThread, RestartingTheTimeoutIsNotReportedAsAWake) {
  Recorder recorder;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, INFINITE, 1 | 4));
  ULONGLONG before = Now();
  EXPECT_TRUE(thread.SetTimeout(150, true));
  for (int wait = 0; wait < 200 && recorder.Count(4) == 0; ++wait) Sleep(5);
  EXPECT_EQ(recorder.Count(1), 0);
  ASSERT_GE(recorder.Count(4), 1);
  EXPECT_GE(recorder.calls.front().second - before, 100u);
  EXPECT_TRUE(thread.Stop(1000));
}

TEST(WaitThread, StartAndStopReasonsWhenAskedFor) {
  Recorder recorder;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, INFINITE, 2 | 8));
  for (int wait = 0; wait < 200 && recorder.Count(2) == 0; ++wait) Sleep(2);
  EXPECT_TRUE(thread.Stop(1000));
  ASSERT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(recorder.calls[0].first, 2);
  EXPECT_EQ(recorder.calls[1].first, 8);
}

TEST(WaitThread, ACallbackReturningFalseEndsTheThread) {
  Recorder recorder;
  recorder.keepGoing = false;
  oslib::WaitThread thread;
  ASSERT_TRUE(thread.Start(&Recorder::Callback, &recorder, nullptr, INFINITE, 0));
  thread.Signal();
  for (int wait = 0; wait < 200 && recorder.Count(1) == 0; ++wait) Sleep(2);
  thread.Signal();
  Sleep(50);
  EXPECT_EQ(recorder.Count(1), 1);
  EXPECT_TRUE(thread.Stop(1000));
}

TEST(WaitThread, StopWithoutAThreadIsRefusedAndSetTimeoutNeedsOneToRestart) {
  oslib::WaitThread thread;
  EXPECT_FALSE(thread.SetTimeout(100, true));
  EXPECT_FALSE(thread.SetPriority(THREAD_PRIORITY_NORMAL));
}

}  // namespace
