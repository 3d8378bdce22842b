// The delivery path's contract with the frame-event thread and the camera library: a sample's copy
// holds no lock that the frame-event thread needs, and the frame period costs no library call per
// sample.
#include "tests/support/live_graph.h"
#include "tests/support/wait.h"

namespace live_test {
namespace {

using testing_support::CallsOf;
using testing_support::kHangTimeoutMs;
using testing_support::WaitUntil;

class Gate {
 public:
  Gate() { simctl_SetCopyGate(entered, release); }
  ~Gate() {
    simctl_SetCopyGate(nullptr, nullptr);
    SetEvent(release);
    CloseHandle(entered);
    CloseHandle(release);
  }
  Gate(const Gate&) = delete;
  Gate& operator=(const Gate&) = delete;
  HANDLE entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

// With the first sample's copy held, the camera fills the two other memories in turn; the
// frame-event thread must go on taking their frames, so overwrites are counted as drops while
// the copy is still under way.
TEST_F(LiveGraphTest, TheFrameEventThreadCountsFramesWhileASampleIsBeingCopied) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  Gate gate;
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_EQ(WaitForSingleObject(gate.entered, kHangTimeoutMs), WAIT_OBJECT_0) << "the first copy began";
  EXPECT_TRUE(WaitUntil([&] { return DroppedFrames() >= 3; })) << "frames completed during the copy were not taken";
  EXPECT_EQ(recorder.Count(), 0u) << "the held copy has not delivered yet";
  SetEvent(gate.release);
  ASSERT_TRUE(recorder.WaitFor(3, kHangTimeoutMs));
  ASSERT_EQ(media->Stop(), S_OK);
  std::vector<Delivered> samples = recorder.Samples();
  EXPECT_TRUE(samples[0].stamped);
  EXPECT_GT(samples[1].frameNumber, samples[0].frameNumber + 2) << "the next sample is the newest frame";
}

// The rate is asked once when the run starts; the samples still abut one period apart.
TEST_F(LiveGraphTest, TheFramePeriodIsReadOncePerRunNotPerSample) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(2, kHangTimeoutMs));
  simctl_ClearCallLog();
  const size_t before = recorder.Count();
  ASSERT_TRUE(recorder.WaitFor(before + 10, kHangTimeoutMs));
  EXPECT_TRUE(CallsOf("tn_SetFrameRate").empty()) << "no rate query while ten samples went out";
  ASSERT_EQ(media->Stop(), S_OK);
  std::vector<Delivered> samples = recorder.Samples();
  for (size_t i = 0; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i].start, static_cast<REFERENCE_TIME>(i) * 400000) << "sample " << i;
    EXPECT_EQ(samples[i].stop, static_cast<REFERENCE_TIME>(i + 1) * 400000) << "sample " << i;
  }
}

}  // namespace
}  // namespace live_test
