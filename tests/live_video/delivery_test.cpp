// Live video from slot 1's filter through Sample Grabber and Null Renderer: the camera's frames
// in the samples, time stamps one frame period apart from 0, sync points.
#include <cstring>
#include <vector>

#include "tests/support/live_graph.h"
#include "tests/support/expected_frame.h"

namespace live_test {
namespace {

constexpr REFERENCE_TIME kPeriod25 = 400000;  // 100 ns units at 25 fps

// The samples follow the camera's frames, not a clock of the pin's own: each carries a frame the
// camera had completed, none older than the one before, and 25 of them span more than 20 of the
// camera's frames. That each is the newest the pin knew of is shown with triggered frames (a
// stalled consumer gets the newest next); how soon the samples come is for bench/live_delivery.
TEST_F(LiveGraphTest, SamplesCarryTheCamerasFramesOneFramePeriodApart) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(25));
  ASSERT_EQ(media->Stop(), S_OK);

  std::vector<Delivered> samples = recorder.Samples();
  unsigned long long previous = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const Delivered& s = samples[i];
    ASSERT_TRUE(s.stamped) << "sample " << i;
    EXPECT_GE(s.frameNumber, previous) << "sample " << i << " is older than the one before";
    EXPECT_LE(s.frameNumber, s.simFramesAtArrival) << "sample " << i;
    previous = s.frameNumber;
    EXPECT_EQ(s.timeResult, S_OK);
    EXPECT_EQ(s.start, static_cast<REFERENCE_TIME>(i) * kPeriod25) << "sample " << i;
    EXPECT_EQ(s.stop, s.start + kPeriod25) << "sample " << i;
    EXPECT_TRUE(s.syncPoint) << "sample " << i;
    EXPECT_EQ(s.length, 320 * 240 * 4);
  }
  EXPECT_GT(samples.back().frameNumber, samples.front().frameNumber + 20);
}

// FNV-1a, as the recorder hashes a sample, over the bytes after the stamp of what the small
// camera draws (RGB32) for this frame.
unsigned int ExpectedContentHash(unsigned long long frameNumber) {
  std::vector<char> image = testing_support::ExpectedFrame({0, 320, 240, 32, 320 * 4}, {1, frameNumber, 1});
  unsigned int hash = 2166136261u;
  for (size_t i = sim::kFrameStampSize; i < image.size(); ++i)
    hash = (hash ^ static_cast<unsigned char>(image[i])) * 16777619u;
  return hash;
}

// The pattern is drawn into every ring memory once and each frame rewrites only its marker and its
// stamp, so every sample must carry exactly the camera's image of its frame after the stamp, and
// nothing else.
TEST_F(LiveGraphTest, SamplesCarryTheCameraImageByteForByte) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(6));
  ASSERT_EQ(media->Stop(), S_OK);
  std::vector<Delivered> samples = recorder.Samples();
  for (const Delivered& s : samples) {
    ASSERT_TRUE(s.stamped);
    EXPECT_EQ(s.contentHash, ExpectedContentHash(s.frameNumber)) << "frame " << s.frameNumber;
    const unsigned char white[4] = {235, 235, 235, 0xFF};  // the first bar: video white, B G R and 0xFF
    EXPECT_EQ(0, memcmp(s.pixelAfterStamp, white, 4));
  }
}

TEST_F(LiveGraphTest, EachRunStartsItsTimesAtZeroAgain) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  for (int run = 0; run < 2; ++run) {
    const size_t before = recorder.Count();
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    ASSERT_TRUE(recorder.WaitFor(before + 3));
    ASSERT_EQ(media->Stop(), S_OK);
    EXPECT_EQ(recorder.Samples()[before].start, 0) << "run " << run;
  }
}

}  // namespace
}  // namespace live_test
