// The same scenario in both deliveries gives the same figures: frame counts and drops
// (IAMDroppedFrames), the samples' frame stamps and time stamps (monotonic, one frame period
// apart), what quality messages do, and device loss (an unplug while a consumer holds a sample
// ends in EC_DEVICE_LOST and a stop that completes with the sample still held).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/wait.h"
#include "tests/zero_copy/holding_callback.h"
#include "tests/zero_copy/zero_copy_fixture.h"
#include "tools/graphkit/graph_helpers.h"

namespace zero_copy_test {
namespace {

using testing_support::kHangTimeoutMs;
using testing_support::WaitUntil;

constexpr int kTriggered = 1;
constexpr REFERENCE_TIME kPeriod25 = 400000;

// What a scenario saw, figure by figure, in order.
using Figures = std::vector<std::pair<std::string, long long>>;

class SameCounts : public ZeroCopyTest {
 protected:
  void TearDown() override {
    ZeroCopyTest::TearDown();
    holding.reset();
  }

  void Note(const std::string& name, long long value) { figures.emplace_back(name, value); }
  void NoteCounts() {
    ComPtr<IAMDroppedFrames> counts;
    long delivered = -1, dropped = -1;
    ASSERT_EQ(source.As(&counts), S_OK);
    counts->GetNumNotDropped(&delivered);
    counts->GetNumDropped(&dropped);
    Note("delivered", delivered);
    Note("dropped", dropped);
  }
  // Every sample's frame stamp and times: each frame newer and each start the stop of the sample
  // before, except that the sample at `jumpAt` starts `jump` later and lasts `period` from there
  // on (a quality message's lateness and rate); before it, samples last a period at 25 fps.
  void NoteSamples(REFERENCE_TIME period, size_t jumpAt = 0, REFERENCE_TIME jump = 0) {
    const std::vector<live_test::Delivered> samples = recorder.Samples();
    for (size_t i = 0; i < samples.size(); ++i) {
      const std::string at = " of sample " + std::to_string(i);
      Note("frame" + at, static_cast<long long>(samples[i].frameNumber));
      Note("start" + at, samples[i].start);
      Note("stop" + at, samples[i].stop);
      EXPECT_TRUE(samples[i].stamped) << at;
      EXPECT_EQ(samples[i].stop - samples[i].start, i < jumpAt || jumpAt == 0 ? kPeriod25 : period) << at;
      if (i == 0) continue;
      EXPECT_GT(samples[i].frameNumber, samples[i - 1].frameNumber) << at;
      EXPECT_EQ(samples[i].start, samples[i - 1].stop + (i == jumpAt ? jump : 0)) << at;
    }
  }

  Figures figures;
  std::unique_ptr<HoldingCallback> holding;

 public:
  // The scenarios, each run once per delivery.

  // Eight triggered frames, each delivered before the next.
  void TriggeredFrames() {
    UseSmallCamera(0, kTriggered);
    CreateFilter();
    ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    for (size_t frame = 1; frame <= 8; ++frame) {
      ASSERT_NO_FATAL_FAILURE(TriggerFrame());
      ASSERT_TRUE(recorder.WaitFor(frame));
    }
    ASSERT_EQ(media->Stop(), S_OK);
    NoteCounts();
    NoteSamples(kPeriod25);
  }

  // The consumer stalls with the second sample while six frames come: the camera fills its free
  // memories, then drops; released, the consumer gets the newest frame.
  void StalledConsumer() {
    UseSmallCamera(0, kTriggered);
    CreateFilter();
    ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
    ASSERT_NO_FATAL_FAILURE(RunAndStallTheSecondSample());
    for (int frame = 1; frame <= 6; ++frame) {
      ASSERT_NO_FATAL_FAILURE(TriggerFrame());
      // The count follows the frame-event thread's note of the frame and never goes back.
      const LONG expected = frame <= 3 ? 0 : frame - 3;
      EXPECT_TRUE(WaitUntil([&] { return DroppedFrames() >= expected; })) << "after frame " << frame;
      Note("dropped after frame " + std::to_string(frame) + " of the stall", DroppedFrames());
    }
    const long long newest = simctl_GetFrameCount(1);
    recorder.SetStalled(false);
    ASSERT_TRUE(recorder.WaitFor(3));
    ASSERT_EQ(media->Stop(), S_OK);
    Note("the released consumer's next frame is the newest",
         static_cast<long long>(recorder.Samples()[2].frameNumber) == newest);
    NoteCounts();
    NoteSamples(kPeriod25);
  }

  // Half the rate, then a lateness of two and a half periods.
  void QualityMessages() {
    UseSmallCamera(0, kTriggered);
    CreateFilter();
    ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
    ComPtr<IQualityControl> quality;
    ASSERT_EQ(SourcePin().As(&quality), S_OK);
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    ASSERT_NO_FATAL_FAILURE(TriggerFrame());
    ASSERT_TRUE(recorder.WaitFor(1));
    ASSERT_EQ(quality->Notify(renderer.Get(), Quality{Famine, 500, 0, 0}), S_OK);
    double exposure = 0, rate = 0;
    ASSERT_EQ(simctl_GetLiveExposure(1, &exposure, &rate), 0);
    Note("centi-fps after a proportion of 500", static_cast<long long>(rate * 100 + 0.5));
    const REFERENCE_TIME period = 2 * kPeriod25;
    ASSERT_EQ(quality->Notify(renderer.Get(), Quality{Famine, 1000, period * 5 / 2, 0}), S_OK);
    Note("dropped after the lateness", DroppedFrames());
    ASSERT_NO_FATAL_FAILURE(TriggerFrame());
    ASSERT_TRUE(recorder.WaitFor(2));
    ASSERT_EQ(media->Stop(), S_OK);
    NoteSamples(period, 1, period * 5 / 2);
  }

  // The camera free-running, a consumer keeping its first sample, the camera unplugged.
  void UnpluggedWhileHeld() {
    holding.reset(new HoldingCallback(1, false));
    UseSmallCamera(0);
    CreateFilter();
    ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
    ASSERT_EQ(sampleGrabber->SetCallback(holding.get(), 0), S_OK);
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    ASSERT_TRUE(holding->WaitUntilFull());
    ASSERT_TRUE(WaitUntil([&] { return holding->Arrived() >= 3; }));
    ASSERT_EQ(simctl_UnplugCamera(1), 0);
    Note("EC_DEVICE_LOST", graphkit::WaitForGraphEvent(graph.Get(), EC_DEVICE_LOST, kHangTimeoutMs) == S_OK);
    Note("stop with a sample held", media->Stop());
    const std::vector<live_test::FrameContent> before = holding->HeldAtDelivery();
    const std::vector<live_test::FrameContent> now = holding->ReadHeldAgain();
    Note("held sample unchanged", now.size() == 1 && before.size() == 1 &&
                                      now[0].frameNumber == before[0].frameNumber &&
                                      now[0].contentHash == before[0].contentHash);
    holding->ReleaseHeld();
    Note("memories locked once it is back", CameraState().lockedMemoryCount);
    ASSERT_EQ(simctl_ReplugCamera(1), 0);
  }
};

struct ScenarioCase {
  const char* name;
  void (SameCounts::*run)();
};

class SameCountsInBoth : public SameCounts, public ::testing::WithParamInterface<ScenarioCase> {};

TEST_P(SameCountsInBoth, Deliveries) {
  UseDelivery(Delivery::kCopy);
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().run)());
  EXPECT_FALSE(Lending());
  const Figures copied = std::move(figures);
  figures.clear();
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  holding.reset();

  UseDelivery(Delivery::kZeroCopy);
  ASSERT_NO_FATAL_FAILURE((this->*GetParam().run)());
  EXPECT_TRUE(Lending());
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
  ASSERT_FALSE(copied.empty());
  ASSERT_EQ(figures.size(), copied.size());
  for (size_t i = 0; i < copied.size(); ++i)
    EXPECT_EQ(figures[i].second, copied[i].second) << figures[i].first << " (copied " << copied[i].second << ")";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SameCountsInBoth,
                         ::testing::Values(ScenarioCase{"TriggeredFrames", &SameCounts::TriggeredFrames},
                                           ScenarioCase{"StalledConsumer", &SameCounts::StalledConsumer},
                                           ScenarioCase{"QualityMessages", &SameCounts::QualityMessages},
                                           ScenarioCase{"UnpluggedWhileHeld", &SameCounts::UnpluggedWhileHeld}),
                         [](const ::testing::TestParamInfo<ScenarioCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zero_copy_test
