// Live capture through the simulator: ring order, locks, pacing, triggers, device events and
// stopping safely.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/acquisition/live_fixture.h"

namespace acquisition_test {
namespace {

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
    ASSERT_TRUE(frame.Wait(5000));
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
  EXPECT_FALSE(frame.Wait(300));
  EXPECT_EQ(simctl_GetFrameCount(1), 0);
  EXPECT_EQ(camera->GetVsyncCount(), 1);
  EXPECT_EQ(camera->GetLastSeqBuf(), nullptr);
}

TEST_F(TriggeredTest, EachTriggerReleasesExactlyOneFrame) {
  for (int i = 0; i < 5; ++i) Trigger();
  ASSERT_EQ(simctl_HardwareTrigger(1, 3), 0);  // three pulses at once: their events may coalesce
  ASSERT_TRUE(WaitForFrames(8, 5000));
  ASSERT_EQ(camera->FreezeVideo(0), 0);  // the software trigger of a triggered capture
  ASSERT_TRUE(WaitForFrames(9, 5000));
  Sleep(300);
  EXPECT_EQ(simctl_GetFrameCount(1), 9);
  EXPECT_TRUE(camera->IsLive());
}

TEST_F(TriggeredTest, FailedTransfersSignalTheirEventAndCompleteNoMemory) {
  Event failed;
  Register(failed, 8);
  ASSERT_EQ(simctl_InjectTransferFailures(1, 2), 0);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(camera->ForceTrigger(), 0);
    ASSERT_TRUE(failed.Wait(5000));
  }
  EXPECT_EQ(camera->GetLastSeqBuf(), nullptr);
  Trigger();
  EXPECT_EQ(StampOf(ring[0]).frameNumber, 1u);
  EXPECT_EQ(camera->GetVsyncCount(), 3);
}

TEST_F(TriggeredTest, DisabledOrExitedEventsAreNotSignalled) {
  ASSERT_EQ(camera->DisableEvent(2), 0);
  ASSERT_EQ(camera->ForceTrigger(), 0);
  ASSERT_TRUE(WaitForFrames(1, 5000));
  EXPECT_FALSE(frame.Wait(100));
  ASSERT_EQ(camera->EnableEvent(2), 0);
  Trigger();
  ASSERT_EQ(camera->ExitEvent(2), 0);
  ASSERT_EQ(camera->ForceTrigger(), 0);
  ASSERT_TRUE(WaitForFrames(3, 5000));
  EXPECT_FALSE(frame.Wait(100));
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

TEST_F(LiveTest, FrameEventsFollowTheFrameRate) {
  const double fps = 50.0;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  StartFreeRunning(fps);
  QueryPerformanceCounter(&start);
  Sleep(1500);
  long long frames = simctl_GetFrameCount(1);
  QueryPerformanceCounter(&end);
  double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  double expected = seconds * fps;
  EXPECT_GE(frames, static_cast<long long>(expected * 0.6)) << seconds << " s";
  EXPECT_LE(frames, static_cast<long long>(expected * 1.05) + 2) << seconds << " s";
}

// The rate the camera reports while live is the one it delivers; stopped, the rate it is set to.
TEST_F(LiveTest, MeasuredFramesPerSecondFollowTheDeliveredFrames) {
  StartFreeRunning(40.0);
  ASSERT_TRUE(WaitForFrames(simctl_GetFrameCount(1) + 10, 2000));
  ASSERT_EQ(simctl_SetFramesPaused(1, 1), 0);
  double measured = camera->GetFramesPerSecond();
  EXPECT_GT(measured, 20.0);
  EXPECT_LT(measured, 48.0);
  ASSERT_EQ(camera->StopLiveVideo(0x4000), 0);
  EXPECT_DOUBLE_EQ(camera->GetFramesPerSecond(), camera->GetFrameRate());
}

TEST_F(LiveTest, ANewFrameRateTakesEffectWhileLive) {
  StartFreeRunning(1.0);
  Sleep(50);
  long long before = simctl_GetFrameCount(1);
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 64, 48, 200.0, 0), 0);
  EXPECT_TRUE(WaitForFrames(before + 20, 2000));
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
  ASSERT_TRUE(WaitForFrames(simctl_GetFrameCount(1) + 5, 5000));
  EXPECT_TRUE(camera->IsLive());
}

TEST_F(LiveTest, StampsOfSuccessiveFramesIncrease) {
  std::vector<Memory> ring = StartFreeRunning(200.0, 320, 240);
  // An event may stand for several frames, so the newest memory can be the one seen before.
  uint64_t previous = 0;
  int increases = 0;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(frame.Wait(5000));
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

TEST_F(LiveTest, PausedCameraProducesNothingUntilResumed) {
  Configure(0, 64, 48, 200.0);
  AllocRing(3, 32);
  ASSERT_EQ(simctl_SetFramesPaused(1, 1), 0);
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  Sleep(200);
  EXPECT_EQ(simctl_GetFrameCount(1), 0);
  EXPECT_TRUE(camera->IsLive());
  ASSERT_EQ(simctl_SetFramesPaused(1, 0), 0);
  EXPECT_TRUE(WaitForFrames(5, 5000));
}

class StopModes : public LiveTest, public ::testing::WithParamInterface<int> {};

TEST_P(StopModes, StoppingEndsTheFrameThreadAndFramesStop) {
  StartFreeRunning(500.0);
  ASSERT_TRUE(WaitForFrames(5, 5000));
  EXPECT_EQ(camera->HasVideoStarted(), 1);
  ASSERT_EQ(camera->StopLiveVideo(GetParam()), 0);
  EXPECT_FALSE(camera->IsLive());
  EXPECT_EQ(camera->HasVideoStarted(), 0);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
  long long frames = simctl_GetFrameCount(1);
  Sleep(100);
  EXPECT_EQ(simctl_GetFrameCount(1), frames);
  ASSERT_EQ(camera->CaptureVideo(0), 0);  // and it starts again
  EXPECT_TRUE(WaitForFrames(frames + 3, 5000));
}

INSTANTIATE_TEST_SUITE_P(Waits, StopModes, ::testing::Values(0x4000, 0, 1));

TEST_F(LiveTest, FreezeEndsFreeRunningCaptureWithOneFrame) {
  StartFreeRunning(500.0);
  ASSERT_TRUE(WaitForFrames(3, 5000));
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  EXPECT_FALSE(camera->IsLive());
  long long frames = simctl_GetFrameCount(1);
  Sleep(50);
  EXPECT_EQ(simctl_GetFrameCount(1), frames);
}

TEST_F(LiveTest, UnplugAndReplugSignalTheirEvents) {
  Event removed, reconnected;
  Register(removed, 128);
  Register(reconnected, 9);
  StartFreeRunning(200.0);
  ASSERT_TRUE(WaitForFrames(2, 5000));

  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  EXPECT_TRUE(removed.Wait(5000));
  EXPECT_FALSE(reconnected.Wait(0));
  EXPECT_FALSE(camera->IsLive());
  long long frames = simctl_GetFrameCount(1);
  char* address = nullptr;
  INT id = 0;
  EXPECT_NE(camera->AllocImageMem(64, 48, 32, &address, &id), 0);
  EXPECT_NE(camera->CaptureVideo(0), 0);
  Sleep(50);
  EXPECT_EQ(simctl_GetFrameCount(1), frames);

  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  EXPECT_TRUE(reconnected.Wait(5000));
  EXPECT_FALSE(removed.Wait(0));
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  EXPECT_TRUE(WaitForFrames(frames + 2, 5000));
}

TEST_F(LiveTest, ClosingALiveCameraStopsItAndFreesItsMemories) {
  StartFreeRunning(500.0);
  ASSERT_TRUE(WaitForFrames(2, 5000));
  EXPECT_EQ(camera->ExitCamera(), 0);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
  EXPECT_EQ(simctl_GetImageMemCount(0), 0);
}

TEST_F(LiveTest, RemovingOrResettingLiveCamerasStopsTheirThreadsFirst) {
  StartFreeRunning(1000.0);
  ASSERT_TRUE(WaitForFrames(2, 5000));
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
  std::atomic<bool> done{false};
  std::atomic<int> copies{0};
  std::atomic<int> damaged{0};
  auto reader = [&] {
    std::vector<char> sample(320 * 240 * 4);
    while (!done) {
      if (WaitForSingleObject(frame.Handle(), 10) != WAIT_OBJECT_0) continue;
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
  for (int i = 0; i < 20; ++i) {
    Sleep(10);
    EXPECT_EQ(camera->StopLiveVideo(0x4000), 0);
    EXPECT_EQ(camera->CaptureVideo(0), 0);
  }
  done = true;
  first.join();
  second.join();
  EXPECT_EQ(camera->StopLiveVideo(0x4000), 0);
  EXPECT_GT(copies.load(), 0);
  EXPECT_EQ(damaged.load(), 0);
}

}  // namespace
}  // namespace acquisition_test
