// How the stream reacts to its consumer and to stops: a stalled consumer, quality messages, stops
// while FillBuffer waits or after a failed live start, a camera unplugged mid-stream.
#include <string>
#include <thread>

#include "tests/support/live_graph.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace live_test {
namespace {

using testing_support::kHangTimeoutMs;
using testing_support::WaitUntil;

constexpr int kTriggered = 1;
constexpr REFERENCE_TIME kPeriod25 = 400000;

TEST_F(LiveGraphTest, AStalledConsumerLosesFramesFromTheFourthOnAndGetsTheNewestNext) {
  UseSmallCamera(0, kTriggered);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_NO_FATAL_FAILURE(RunAndStallTheSecondSample());
  ASSERT_EQ(recorder.StalledCalls(), 1) << "the second sample is stuck in delivery";
  // All three memories are free again: the next three frames fill them, every later one
  // overwrites a frame nobody took. The frame-event thread counts a frame just after it learnt of
  // it from the camera, and the count never goes back: it is waited for.
  for (int frame = 1; frame <= 6; ++frame) {
    TriggerFrame();
    const LONG expected = frame <= 3 ? 0 : frame - 3;
    EXPECT_TRUE(WaitUntil([&] { return DroppedFrames() >= expected; })) << "after frame " << frame;
    EXPECT_EQ(DroppedFrames(), expected) << "after frame " << frame << " of the stall";
  }
  const long long newest = simctl_GetFrameCount(1);
  recorder.SetStalled(false);
  ASSERT_TRUE(recorder.WaitFor(3));
  EXPECT_EQ(recorder.Samples()[2].frameNumber, static_cast<unsigned long long>(newest));
  ASSERT_EQ(media->Stop(), S_OK);
}

TEST_F(LiveGraphTest, AQualityMessageRescalesTheRateAndShiftsTheTimesByItsLateness) {
  UseSmallCamera(0, kTriggered);
  CreateFilter();
  ConnectGrabberChain();
  ComPtr<IQualityControl> quality;
  ASSERT_EQ(SourcePin().As(&quality), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  TriggerFrame();
  ASSERT_TRUE(recorder.WaitFor(1));

  struct Case {
    long proportion;
    double rateAfter;
  };
  // 500 halves the rate; 1000, 0 and negative proportions leave it.
  for (const Case& c : {Case{1000, 25.0}, Case{0, 25.0}, Case{-20, 25.0}, Case{500, 12.5}}) {
    ASSERT_EQ(quality->Notify(renderer.Get(), Quality{Famine, c.proportion, 0, 0}), S_OK);
    double exposure = 0, rate = 0;
    ASSERT_EQ(simctl_GetLiveExposure(1, &exposure, &rate), 0);
    EXPECT_NEAR(rate, c.rateAfter, 0.01) << "proportion " << c.proportion;
  }
  const REFERENCE_TIME period = 800000;  // at 12.5 fps
  ASSERT_EQ(quality->Notify(renderer.Get(), Quality{Famine, 1000, period * 5 / 2, 0}), S_OK);
  EXPECT_EQ(DroppedFrames(), 2);
  TriggerFrame();
  ASSERT_TRUE(recorder.WaitFor(2));
  ASSERT_EQ(media->Stop(), S_OK);
  std::vector<Delivered> samples = recorder.Samples();
  EXPECT_EQ(samples[0].stop, kPeriod25);
  EXPECT_EQ(samples[1].start, kPeriod25 + period * 5 / 2);
  EXPECT_EQ(samples[1].stop, samples[1].start + period);
}

// A stop can leave the newest frame of its run untaken: here the consumer stalls with frame 2 while
// frame 3 comes, and the source stops before it is released. The next run must wait for frames
// of its own instead of starting on what the last one left.
TEST_F(LiveGraphTest, ARunDeliversNoFrameTheRunBeforeLeftUntaken) {
  UseSmallCamera(0, kTriggered);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_NO_FATAL_FAILURE(RunAndStallTheSecondSample());
  TriggerFrame();
  // The source's stop ends live video before it waits for the streaming thread, which is released
  // only then: the stopping stream takes no frame any more.
  std::thread stopping([&] { EXPECT_EQ(source->Stop(), S_OK); });
  EXPECT_TRUE(WaitUntil([] { return simctl_GetLiveCameraCount() == 0; })) << "live video stopped";
  recorder.SetStalled(false);
  stopping.join();
  ASSERT_EQ(media->Stop(), S_OK);

  const size_t before = recorder.Count();
  const unsigned long long lastOfTheRunBefore = static_cast<unsigned long long>(simctl_GetFrameCount(1));
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  TriggerFrame();
  ASSERT_TRUE(recorder.WaitFor(before + 1));
  ASSERT_EQ(media->Stop(), S_OK);
  const std::vector<Delivered> samples = recorder.Samples();
  for (size_t i = before; i < samples.size(); ++i)
    EXPECT_GT(samples[i].frameNumber, lastOfTheRunBefore) << "sample " << i - before << " of the second run";
}

// The tests below guard against hangs: Stop must come back while FillBuffer waits for a frame.
TEST_F(LiveGraphTest, StoppingWhileFillBufferWaitsEndsTheStream) {
  UseSmallCamera(0, kTriggered);
  CreateFilter();
  ConnectGrabberChain();
  const int threads = testing_support::ProcessThreadCount();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  // Once live video runs, the streaming thread goes on into FillBuffer, where it waits for a
  // trigger that never comes.
  ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
  EXPECT_EQ(media->Stop(), S_OK);
  EXPECT_EQ(recorder.Count(), 0u);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0) << "live video stopped";
  EXPECT_EQ(testing_support::ProcessThreadCount(), threads) << "streaming and frame-event threads ended";
}

TEST_F(LiveGraphTest, StoppingAfterAFailedLiveStartEndsTheStream) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  // The first call asks whether the camera is live, the second starts it.
  ASSERT_EQ(simctl_InjectStatusAfter("tn_CaptureVideo", 1, 1, 125), 0);
  const int threads = testing_support::ProcessThreadCount();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(WaitUntil([] {
    for (const std::string& call : testing_support::CallsOf("tn_CaptureVideo"))
      if (call.find("[injected] -> 125") != std::string::npos) return true;
    return false;
  })) << "the live start failed";
  EXPECT_EQ(media->Stop(), S_OK);
  EXPECT_EQ(recorder.Count(), 0u);
  EXPECT_EQ(testing_support::ProcessThreadCount(), threads);
}

TEST_F(LiveGraphTest, UnpluggingTheCameraMidStreamNeitherHangsNorCrashes) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(3));
  // Unplugging ends the camera's frame thread before it returns: no frame comes after these.
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  const unsigned long long lastFrame = static_cast<unsigned long long>(simctl_GetFrameCount(1));
  const size_t atUnplug = recorder.Count();
  ASSERT_EQ(graphkit::WaitForGraphEvent(graph.Get(), EC_DEVICE_LOST, kHangTimeoutMs), S_OK)
      << "the filter heard of the removal";
  EXPECT_EQ(media->Stop(), S_OK);
  // Still to come at the removal: the sample in delivery and the one frame the pin had been told
  // of; no sample carries a frame the camera did not complete.
  EXPECT_LE(recorder.Count(), atUnplug + 2);
  for (const Delivered& s : recorder.Samples()) EXPECT_LE(s.frameNumber, lastFrame);
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
}

}  // namespace
}  // namespace live_test
