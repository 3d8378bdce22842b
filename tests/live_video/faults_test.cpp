// Faults on the road of a frame: a failed inquiry after a successful sequence-buffer lock, a
// camera with padded lines, and a camera whose frame rate cannot be read.
#include "tests/support/live_graph.h"
#include "tools/graphkit/graph_helpers.h"

namespace live_test {
namespace {

using testing_support::CallsOf;

TEST_F(LiveGraphTest, AFailedInquiryUnlocksTheMemoryAndEndsTheStream) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  // The frame-event thread's ring check is the first inquiry, the first sample's the second.
  ASSERT_EQ(simctl_InjectStatusAfter("tn_InquireImageMem", 1, 1, 125), 0);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  EXPECT_EQ(graphkit::WaitForGraphEvent(graph.Get(), EC_COMPLETE, 3000), S_OK) << "end of stream reached the graph";
  ASSERT_EQ(media->Stop(), S_OK);
  EXPECT_EQ(recorder.Count(), 0u);
  const auto locks = CallsOf("tn_LockSeqBuf");
  const auto unlocks = CallsOf("tn_UnlockSeqBuf");
  ASSERT_EQ(locks.size(), 1u);
  ASSERT_EQ(unlocks.size(), 1u) << "the memory is not left locked against the camera";
  EXPECT_EQ(locks[0].substr(locks[0].find('(')), unlocks[0].substr(unlocks[0].find('(')));
}

TEST_F(LiveGraphTest, PaddedCameraLinesAreCopiedUnalignedIntoTheSample) {
  LoadScenario(std::string(kSmallCameraScenario) + "pitch_padding = 64\n");
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 320, 240, 25.0, 0), 0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(5));
  ASSERT_EQ(media->Stop(), S_OK);
  for (const Delivered& s : recorder.Samples()) {
    EXPECT_TRUE(s.stamped);
    EXPECT_EQ(s.length, 320 * 240 * 4);
  }
  EXPECT_EQ(CallsOf("tn_CopyImageMem").size(), 0u) << "the camera's copy would write pitch x height bytes";
}

TEST_F(LiveGraphTest, AnUnreadableFrameRateKeepsThePeriodOfTheConnectedFormat) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_EQ(simctl_InjectStatus("tn_SetFrameRate", 1000, 125), 0);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(4));
  ASSERT_EQ(media->Stop(), S_OK);
  std::vector<Delivered> samples = recorder.Samples();
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i].start, static_cast<REFERENCE_TIME>(i) * 400000) << "sample " << i;
    EXPECT_EQ(samples[i].stop - samples[i].start, 400000) << "sample " << i;
  }
}

}  // namespace
}  // namespace live_test
