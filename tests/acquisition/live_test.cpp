// Live capture through the simulator: ring order, locks, pacing, triggers, device events and
// stopping safely.
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

#include "tests/acquisition/live_fixture.h"
#include "tests/support/gate.h"
#include "tests/support/process_counts.h"
#include "tests/support/wait.h"

namespace acquisition_test {
namespace {

using testing_support::Gate;
using testing_support::kHangTimeoutMs;
using testing_support::ProcessThreadCount;
using testing_support::WaitUntil;

constexpr int kSoftwareTrigger = 0x1008;

class TriggeredTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    Configure(0, 64, 48, 25.0, kSoftwareTrigger);
    ring = AllocRing(3, 32);
    Register(frame, 2);
    ASSERT_EQ(camera->CaptureVideo(0), 0);
    ASSERT_TRUE(camera->IsLive());
  }
  // Releases one frame and waits for its event.
  void Trigger() {
    ASSERT_EQ(camera->ForceTrigger(), 0);
    ASSERT_TRUE(frame.Wait(kHangTimeoutMs));
  }
  int RingIndexOf(const char* address) const {
    for (size_t i = 0; i < ring.size(); ++i)
      if (ring[i].address == address) return static_cast<int>(i);
    return -1;
  }
  std::vector<Memory> ring;
};

TEST_F(TriggeredTest, ARingOfThreeIsFilledInRingOrder) {
  for (uint64_t n = 1; n <= 7; ++n) {
    Trigger();
    int index = RingIndexOf(camera->GetLastSeqBuf());
    EXPECT_EQ(index, static_cast<int>((n - 1) % 3)) << "frame " << n;
    sim::FrameStamp stamp = StampOf(ring[static_cast<size_t>(index)]);
    EXPECT_EQ(stamp.frameNumber, n);
    EXPECT_EQ(stamp.memoryId, static_cast<uint32_t>(ring[static_cast<size_t>(index)].id));
    EXPECT_EQ(stamp.deviceId, 1u);
  }
}

TEST_F(TriggeredTest, ALockedMemoryIsSkippedAndLeftUntouched) {
  for (int i = 0; i < 3; ++i) Trigger();
  ASSERT_TRUE(camera->LockSeqBuf(ring[1].id, ring[1].address));
  std::vector<char> before = CopyOf(ring[1]);
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    Trigger();
    order.push_back(RingIndexOf(camera->GetLastSeqBuf()));
  }
  EXPECT_EQ(order, (std::vector<int>{0, 2, 0, 2}));
  EXPECT_EQ(CopyOf(ring[1]), before);
  ASSERT_TRUE(camera->UnlockSeqBuf(ring[1].id, ring[1].address));
  Trigger();  // the sequence goes on after the memory written last
  EXPECT_EQ(RingIndexOf(camera->GetLastSeqBuf()), 0);
  Trigger();
  EXPECT_EQ(RingIndexOf(camera->GetLastSeqBuf()), 1);
  EXPECT_EQ(StampOf(ring[1]).frameNumber, 9u);
}

TEST_F(TriggeredTest, WithEveryMemoryLockedFramesAreLostButCounted) {
  for (const Memory& memory : ring) ASSERT_TRUE(camera->LockSeqBuf(memory.id, memory.address));
  ASSERT_EQ(camera->ForceTrigger(), 0);
  // The camera counts a lost frame and would signal a completed one in the same step: once the
  // sensor frame shows, the event has had its chance.
  ASSERT_TRUE(WaitUntil([&] { return camera->GetVsyncCount() == 1; }));
  EXPECT_FALSE(frame.Wait(0));
  EXPECT_EQ(simctl_GetFrameCount(1), 0);
  EXPECT_EQ(camera->GetLastSeqBuf(), nullptr);
}

TEST_F(TriggeredTest, EachTriggerReleasesExactlyOneFrame) {
  for (int i = 0; i < 5; ++i) Trigger();
  ASSERT_EQ(simctl_HardwareTrigger(1, 3), 0);  // three pulses at once: their events may coalesce
  ASSERT_TRUE(WaitForFrames(8));
  ASSERT_EQ(camera->FreezeVideo(0), 0);  // the software trigger of a triggered capture
  ASSERT_TRUE(WaitForFrames(9));
  // A last trigger, and the capture stopped (the frame thread is joined) once its frame came: a
  // trigger that released more than one frame shows in the count.
  ASSERT_EQ(camera->ForceTrigger(), 0);
  ASSERT_TRUE(WaitForFrames(10));
  EXPECT_TRUE(camera->IsLive());
  ASSERT_EQ(camera->StopLiveVideo(0x4000), 0);
  EXPECT_EQ(simctl_GetFrameCount(1), 10);
  EXPECT_EQ(camera->GetVsyncCount(), 10);
}

TEST_F(TriggeredTest, FailedTransfersSignalTheirEventAndCompleteNoMemory) {
  Event failed;
  Register(failed, 8);
  ASSERT_EQ(simctl_InjectTransferFailures(1, 2), 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(camera->ForceTrigger(), 0);
    ASSERT_TRUE(failed.Wait(kHangTimeoutMs));
  }
  EXPECT_EQ(camera->GetLastSeqBuf(), nullptr);
  Trigger();
  EXPECT_EQ(StampOf(ring[0]).frameNumber, 1u);
  EXPECT_EQ(camera->GetVsyncCount(), 3);
}

TEST_F(TriggeredTest, DisabledOrExitedEventsAreNotSignalled) {
  // A frame is counted and its event signalled in one step of the camera: once the count shows
  // the frame, its event would have been set.
  ASSERT_EQ(camera->DisableEvent(2), 0);
  ASSERT_EQ(camera->ForceTrigger(), 0);
  ASSERT_TRUE(WaitForFrames(1));
  EXPECT_FALSE(frame.Wait(0));
  ASSERT_EQ(camera->EnableEvent(2), 0);
  Trigger();
  ASSERT_EQ(camera->ExitEvent(2), 0);
  ASSERT_EQ(camera->ForceTrigger(), 0);
  ASSERT_TRUE(WaitForFrames(3));
  EXPECT_FALSE(frame.Wait(0));
  EXPECT_NE(camera->EnableEvent(2), 0);
}

TEST_F(LiveTest, ForceTriggerFailsWithoutATriggeredCapture) {
  Configure(0, 64, 48, 25.0, 0);
  AllocRing(3, 32);
  EXPECT_NE(camera->ForceTrigger(), 0);
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  EXPECT_NE(camera->ForceTrigger(), 0);
  EXPECT_NE(simctl_HardwareTrigger(1, 1), 0);
}

// Free-running frames keep to the camera's frame period on deadlines counted from the start:
// however late a frame comes, none comes early, so frame n is completed at least n - 1 periods
// after live capture began (the camera's own completion times say when). How close it keeps to
// the rate under load is for bench/sim_frame_rate to measure.
TEST_F(LiveTest, FrameEventsFollowTheFrameRate) {
  constexpr double kFps = 50.0;
  constexpr unsigned long long kFrames = 25;
  LARGE_INTEGER frequency, started;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&started);
  StartFreeRunning(kFps);
  ASSERT_TRUE(WaitForFrames(kFrames));
  EXPECT_TRUE(frame.Wait(0)) << "the frames are signalled";
  const double period = static_cast<double>(frequency.QuadPart) / kFps;
  for (unsigned long long n = 1; n <= kFrames; ++n) {
    LONGLONG completed = 0;
    ASSERT_EQ(simctl_GetFrameCompletionTime(1, n, &completed), 0) << "frame " << n;
    EXPECT_GE(static_cast<double>(completed - started.QuadPart), static_cast<double>(n - 1) * period)
        << "frame " << n << " came early";
  }
}

// The rate the camera reports while live is the one it delivers: that of the completion times of
// its last 16 frames, as far as they lie within two seconds of the newest; stopped, the rate it is
// set to.
TEST_F(LiveTest, MeasuredFramesPerSecondFollowTheDeliveredFrames) {
  StartFreeRunning(40.0);
  ASSERT_TRUE(WaitForFrames(20));
  // Paused, the camera completes no further frame, so the measured window stays as it is.
  ASSERT_EQ(simctl_SetFramesPaused(1, 1), 0);
  const unsigned long long newest = static_cast<unsigned long long>(simctl_GetFrameCount(1));
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::deque<LONGLONG> window;
  for (unsigned long long n = newest - 15; n <= newest; ++n) {
    LONGLONG completed = 0;
    ASSERT_EQ(simctl_GetFrameCompletionTime(1, n, &completed), 0) << "frame " << n;
    window.push_back(completed);
  }
  while (window.size() > 2 && window.back() - window.front() > 2 * frequency.QuadPart) window.pop_front();
  const double delivered = static_cast<double>(window.size() - 1) * static_cast<double>(frequency.QuadPart) /
                           static_cast<double>(window.back() - window.front());
  EXPECT_NEAR(camera->GetFramesPerSecond(), delivered, delivered * 1e-9);
  ASSERT_EQ(camera->StopLiveVideo(0x4000), 0);
  EXPECT_DOUBLE_EQ(camera->GetFramesPerSecond(), camera->GetFrameRate());
}

// A new rate applies to a frame thread that waits out a long period: the frames after the change
// come closer together than the old period allows, which frames on the old schedule never do.
TEST_F(LiveTest, ANewFrameRateTakesEffectWhileLive) {
  constexpr double kOldFps = 4.0;
  StartFreeRunning(kOldFps);
  ASSERT_TRUE(WaitForFrames(1)) << "the frame thread keeps the old schedule";
  const unsigned long long before = static_cast<unsigned long long>(simctl_GetFrameCount(1));
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 64, 48, 200.0, 0), 0);
  ASSERT_TRUE(WaitForFrames(static_cast<long long>(before) + 20));
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  LONGLONG shortest = -1;
  LONGLONG previous = 0;
  ASSERT_EQ(simctl_GetFrameCompletionTime(1, before + 1, &previous), 0);
  for (unsigned long long n = before + 2; n <= before + 20; ++n) {
    LONGLONG completed = 0;
    ASSERT_EQ(simctl_GetFrameCompletionTime(1, n, &completed), 0) << "frame " << n;
    if (shortest < 0 || completed - previous < shortest) shortest = completed - previous;
    previous = completed;
  }
  EXPECT_LT(static_cast<double>(shortest), static_cast<double>(frequency.QuadPart) / kOldFps);
}

TEST_F(LiveTest, EventsNeedAUsableHandleAndSurviveTheClientClosingItsOwn) {
  StartFreeRunning(200.0);
  EXPECT_NE(camera->InitEvent(nullptr, 2), 0);
  HANDLE closed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  CloseHandle(closed);
  EXPECT_NE(camera->InitEvent(closed, 8), 0);
  EXPECT_NE(camera->EnableEvent(8), 0);
  {
    Event early;
    Register(early, 2);
  }
  ASSERT_TRUE(WaitForFrames(simctl_GetFrameCount(1) + 5));
  EXPECT_TRUE(camera->IsLive());
}

TEST_F(LiveTest, StampsOfSuccessiveFramesIncrease) {
  std::vector<Memory> ring = StartFreeRunning(200.0, 320, 240);
  // An event may stand for several frames, so the newest memory can be the one seen before.
  uint64_t previous = 0;
  int increases = 0;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(frame.Wait(kHangTimeoutMs));
    char* last = camera->GetLastSeqBuf();
    for (const Memory& memory : ring) {
      if (memory.address != last) continue;
      uint64_t number = StampOf(memory).frameNumber;
      EXPECT_GE(number, previous);
      if (number > previous) ++increases;
      previous = number;
    }
  }
  EXPECT_GE(increases, 15);
  EXPECT_GE(previous, 15u);
}

// Camera 2, free-running at the same rate beside the paused camera 1, counts the periods that
// pass: none of them brings camera 1 a frame, and its first frame comes after the resumption.
TEST_F(LiveTest, PausedCameraProducesNothingUntilResumed) {
  Configure(0, 64, 48, 200.0);
  AllocRing(3, 32);
  ASSERT_EQ(simctl_SetFramesPaused(1, 1), 0);
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  CTarn beside;
  ASSERT_EQ(beside.InitCamera(2, nullptr), 0);
  ASSERT_EQ(simctl_ConfigureLive(2, 6, 64, 48, 200.0, 0), 0);
  char* address = nullptr;
  INT id = 0;
  ASSERT_EQ(beside.AllocImageMem(64, 48, 8, &address, &id), 0);
  ASSERT_TRUE(beside.AddToSequence(static_cast<UINT>(id), address));
  ASSERT_EQ(beside.CaptureVideo(0), 0);
  ASSERT_EQ(simctl_WaitForFrames(2, 40, kHangTimeoutMs), 0) << "forty periods of the rate";
  EXPECT_EQ(simctl_GetFrameCount(1), 0);
  EXPECT_EQ(camera->GetVsyncCount(), 0);
  EXPECT_TRUE(camera->IsLive());
  LARGE_INTEGER resumed;
  QueryPerformanceCounter(&resumed);
  ASSERT_EQ(simctl_SetFramesPaused(1, 0), 0);
  EXPECT_TRUE(WaitForFrames(5));
  LONGLONG first = 0;
  ASSERT_EQ(simctl_GetFrameCompletionTime(1, 1, &first), 0);
  EXPECT_GE(first, resumed.QuadPart);
  EXPECT_EQ(beside.StopLiveVideo(0x4000), 0);
}

class StopModes : public LiveTest, public ::testing::WithParamInterface<int> {};

// The frame thread has ended when the stop returns, so nothing is left to produce a frame.
TEST_P(StopModes, StoppingEndsTheFrameThreadAndFramesStop) {
  const int threads = ProcessThreadCount();
  StartFreeRunning(500.0);
  ASSERT_TRUE(WaitForFrames(5));
  EXPECT_EQ(camera->HasVideoStarted(), 1);
  EXPECT_EQ(ProcessThreadCount(), threads + 1) << "the frame thread runs";
  ASSERT_EQ(camera->StopLiveVideo(GetParam()), 0);
  EXPECT_FALSE(camera->IsLive());
  EXPECT_EQ(camera->HasVideoStarted(), 0);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
  EXPECT_EQ(ProcessThreadCount(), threads) << "the frame thread has ended";
  const long long frames = simctl_GetFrameCount(1);
  ASSERT_EQ(camera->CaptureVideo(0), 0);  // and it starts again
  EXPECT_TRUE(WaitForFrames(frames + 3));
}

INSTANTIATE_TEST_SUITE_P(Waits, StopModes, ::testing::Values(0x4000, 0, 1));

// The frame thread has ended when the freeze returns, and the frozen frame is the newest.
TEST_F(LiveTest, FreezeEndsFreeRunningCaptureWithOneFrame) {
  const int threads = ProcessThreadCount();
  std::vector<Memory> ring = StartFreeRunning(500.0);
  ASSERT_TRUE(WaitForFrames(3));
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  EXPECT_FALSE(camera->IsLive());
  EXPECT_EQ(ProcessThreadCount(), threads) << "the frame thread has ended";
  const long long frames = simctl_GetFrameCount(1);
  char* last = camera->GetLastSeqBuf();
  for (const Memory& memory : ring) {
    if (memory.address == last) {
      EXPECT_EQ(StampOf(memory).frameNumber, static_cast<uint64_t>(frames));
    }
  }
}

TEST_F(LiveTest, UnplugAndReplugSignalTheirEvents) {
  Event removed, reconnected;
  Register(removed, 128);
  Register(reconnected, 9);
  const int threads = ProcessThreadCount();
  StartFreeRunning(200.0);
  ASSERT_TRUE(WaitForFrames(2));

  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  EXPECT_TRUE(removed.Wait(kHangTimeoutMs));
  EXPECT_FALSE(reconnected.Wait(0));
  EXPECT_FALSE(camera->IsLive());
  EXPECT_EQ(ProcessThreadCount(), threads) << "unplugging ended the frame thread";
  const long long frames = simctl_GetFrameCount(1);
  char* address = nullptr;
  INT id = 0;
  EXPECT_NE(camera->AllocImageMem(64, 48, 32, &address, &id), 0);
  EXPECT_NE(camera->CaptureVideo(0), 0);
  EXPECT_EQ(ProcessThreadCount(), threads) << "no frame thread for an unplugged camera";
  EXPECT_EQ(simctl_GetFrameCount(1), frames);

  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  EXPECT_TRUE(reconnected.Wait(kHangTimeoutMs));
  EXPECT_FALSE(removed.Wait(0));
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  EXPECT_TRUE(WaitForFrames(frames + 2));
}

TEST_F(LiveTest, ClosingALiveCameraStopsItAndFreesItsMemories) {
  StartFreeRunning(500.0);
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_EQ(camera->ExitCamera(), 0);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
  EXPECT_EQ(simctl_GetImageMemCount(0), 0);
}

TEST_F(LiveTest, RemovingOrResettingLiveCamerasStopsTheirThreadsFirst) {
  StartFreeRunning(1000.0);
  ASSERT_TRUE(WaitForFrames(2));
  ASSERT_EQ(simctl_RemoveCamera(1), 0);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
  EXPECT_FALSE(camera->IsLive());

  ASSERT_EQ(simctl_ResetScenario(), 0);
  camera = std::make_unique<CTarn>();
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  StartFreeRunning(1000.0);
  ASSERT_EQ(simctl_ResetScenario(), 0);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
}

// Clients read memories the way the pin does while the camera writes, starts and stops.
TEST_F(LiveTest, ClientsAndTheFrameThreadCallAtOnceWithoutDeadlock) {
  std::vector<Memory> ring = StartFreeRunning(2000.0, 320, 240);
  Gate done(false);
  std::atomic<int> copies{0};
  std::atomic<int> damaged{0};
  auto reader = [&] {
    std::vector<char> sample(320 * 240 * 4);
    const HANDLE waits[] = {frame.Handle(), done.Handle()};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0) {
      char* last = camera->GetLastSeqBuf();
      for (const Memory& memory : ring) {
        if (memory.address != last || !camera->LockSeqBuf(memory.id, memory.address)) continue;
        INT w, h, bits, pitch;
        if (camera->InquireImageMem(memory.address, memory.id, &w, &h, &bits, &pitch) == 0 &&
            camera->CopyImageMem(memory.address, memory.id, sample.data()) == 0) {
          ++copies;
          if (!sim::ReadFrameStamp(sample.data(), sample.size(), nullptr)) ++damaged;
        }
        camera->UnlockSeqBuf(memory.id, memory.address);
      }
    }
  };
  std::thread first(reader), second(reader);
  // Each live run lasts until a client has copied a frame of it.
  for (int i = 0; i < 20; ++i) {
    const int before = copies.load();
    EXPECT_TRUE(WaitUntil([&] { return copies.load() > before; })) << "run " << i;
    EXPECT_EQ(camera->StopLiveVideo(0x4000), 0);
    EXPECT_EQ(camera->CaptureVideo(0), 0);
  }
  done.Open();
  first.join();
  second.join();
  EXPECT_EQ(camera->StopLiveVideo(0x4000), 0);
  EXPECT_GE(copies.load(), 20);
  EXPECT_EQ(damaged.load(), 0);
}

}  // namespace
}  // namespace acquisition_test
