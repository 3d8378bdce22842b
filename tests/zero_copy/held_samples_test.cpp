// A consumer that keeps lent samples: the camera drops frames rather than write into a memory a
// sample still shows, and stopping, disconnecting or releasing the filter meanwhile neither hangs
// nor frees such a memory; the last sample back frees what is left.
#include <memory>

#include "pin/camera_memory_allocator.h"
#include "tests/support/wait.h"
#include "tests/zero_copy/holding_callback.h"
#include "tests/zero_copy/zero_copy_fixture.h"
#include "tools/graphkit/graph_helpers.h"

namespace zero_copy_test {
namespace {

class HeldSamples : public ZeroCopyTest {
 protected:
  // The grabber keeps its callback until the graph goes, which TearDown lets go of first.
  void TearDown() override {
    ZeroCopyTest::TearDown();
    holding.reset();
  }

  // The small camera free-running fast, every frame rewriting every byte of its memory, its
  // samples kept by a callback of `limit` samples.
  void RunHolding(size_t limit, bool stallNext) {
    holding.reset(new HoldingCallback(limit, stallNext));
    UseDelivery(Delivery::kZeroCopy);
    LoadScenario(live_test::kSmallCameraScenario);
    ASSERT_EQ(simctl_ConfigureLive(1, 0, 320, 240, 100.0, 0), 0);
    ASSERT_EQ(simctl_SetFullWrite(1, 1), 0);
    CreateFilter();
    ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
    ASSERT_EQ(sampleGrabber->SetCallback(holding.get(), 0), S_OK);
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    ASSERT_TRUE(holding->WaitUntilFull());
    ASSERT_TRUE(Lending());
  }

  // Lets the camera go round its ring a few times.
  void LetTheCameraRun() {
    const long long now = simctl_GetFrameCount(1);
    ASSERT_EQ(simctl_WaitForFrames(1, now + 3 * kLentMemoryCount, testing_support::kHangTimeoutMs), 0);
  }

  void ExpectUnchanged() {
    const std::vector<live_test::FrameContent> before = holding->HeldAtDelivery();
    const std::vector<live_test::FrameContent> now = holding->ReadHeldAgain();
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < now.size(); ++i) {
      EXPECT_TRUE(before[i].stamped && now[i].stamped) << "sample " << i;
      EXPECT_EQ(now[i].frameNumber, before[i].frameNumber) << "sample " << i;
      EXPECT_EQ(now[i].contentHash, before[i].contentHash) << "sample " << i;
    }
  }

  std::unique_ptr<HoldingCallback> holding;
};

TEST_F(HeldSamples, TheCameraDropsAndNeverWritesIntoAHeldMemory) {
  ASSERT_NO_FATAL_FAILURE(RunHolding(kLentSampleCount - 1, true));
  ASSERT_NO_FATAL_FAILURE(LetTheCameraRun());
  EXPECT_EQ(CameraState().lockedMemoryCount, kLentSampleCount);
  EXPECT_GT(DroppedFrames(), 0);
  ExpectUnchanged();

  const size_t arrived = holding->Arrived();
  holding->OpenGate();
  holding->ReleaseHeld();
  EXPECT_TRUE(testing_support::WaitUntil([&] { return holding->Arrived() >= arrived + 5; })) << "delivery goes on";
  ASSERT_EQ(media->Stop(), S_OK);
  EXPECT_EQ(CameraState().lockedMemoryCount, 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0) << "a held memory was written or freed";
}

enum class WhileHeld { kStop, kDisconnect, kReleaseFilter };

struct HeldCase {
  const char* name;
  WhileHeld action;
  int memoriesAfterRelease;  // image memories the camera still has once every sample is back
};

class StopWhileHeld : public HeldSamples, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(StopWhileHeld, LeavesTheHeldMemoriesUntilTheirSamplesReturn) {
  ASSERT_NO_FATAL_FAILURE(RunHolding(kLentSampleCount, false));
  ASSERT_EQ(media->Stop(), S_OK) << "the stop does not wait for the held samples";
  if (GetParam().action == WhileHeld::kDisconnect) {
    ComPtr<IPin> in;
    graphkit::FindPin(grabber.Get(), PINDIR_INPUT, in.GetAddressOf());
    ASSERT_EQ(graph->Disconnect(SourcePin().Get()), S_OK);
    ASSERT_EQ(graph->Disconnect(in.Get()), S_OK);
    EXPECT_EQ(simctl_GetImageMemCount(1), kLentSampleCount) << "only the held memories are left";
  }
  if (GetParam().action == WhileHeld::kReleaseFilter) {
    ReleaseGraph();
    EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
  }
  ExpectUnchanged();

  holding->ReleaseHeld();
  EXPECT_EQ(simctl_GetImageMemCount(1), GetParam().memoriesAfterRelease);
  EXPECT_EQ(CameraState().lockedMemoryCount, 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0) << "a held memory was written or freed";
}

INSTANTIATE_TEST_SUITE_P(Actions, StopWhileHeld,
                         ::testing::Values(HeldCase{"Stop", WhileHeld::kStop, kLentMemoryCount},
                                           HeldCase{"Disconnect", WhileHeld::kDisconnect, 0},
                                           HeldCase{"ReleaseFilter", WhileHeld::kReleaseFilter, 0}),
                         [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zero_copy_test
