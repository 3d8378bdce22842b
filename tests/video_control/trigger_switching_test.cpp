// The trigger switched on and off while the graph runs: each release delivers one new frame, the
// listed formats follow the capture mode, and free-running video comes back.
#include <algorithm>
#include <vector>

#include "tests/video_control/video_control_fixture.h"

namespace video_control_test {
namespace {

// Every listed type has this size.
void ExpectListedSize(const std::vector<CMediaType>& types, LONG width, LONG height) {
  ASSERT_FALSE(types.empty());
  for (const CMediaType& type : types) {
    const auto* header = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->bmiHeader.biWidth, width);
    EXPECT_EQ(header->bmiHeader.biHeight, height);
  }
}

// A frame a trigger released has no deadline of the free-running schedule.
bool ReleasedByTrigger(unsigned long long frameNumber) {
  LONGLONG due = 0;
  return simctl_GetFrameDeadline(1, frameNumber, &due) != 0;
}

TEST_F(VideoControlTest, SoftwareReleasesDeliverOneFrameEachAndTheListFollowsTheCaptureMode) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOn(kSwappingCameraScenario));
  ExpectListedSize(ListedTypes(), 640, 480);
  ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(2)) << "free-running frames flow";
  EXPECT_GE(LiveVideoStarts(), 1);

  ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
  EXPECT_EQ(CameraState().triggerMode, kSoftwareTrigger);
  EXPECT_EQ(CameraState().live, 1) << "armed again for the triggers";
  EXPECT_EQ(Mode(), kTriggerEnable);
  ExpectListedSize(ListedTypes(), 320, 240);
  // No free-running frame comes after the switch: only the releases below add frames.
  const unsigned long long lastFreeRunning = static_cast<unsigned long long>(simctl_GetFrameCount(1));

  std::vector<unsigned long long> released;
  for (int release = 0; release < 4; ++release) {
    const unsigned long long frame = ReleaseOneImage();
    ASSERT_NE(frame, 0u) << "release " << release;
    EXPECT_EQ(simctl_GetFrameCount(1), static_cast<long long>(frame)) << "one frame per release";
    EXPECT_TRUE(ReleasedByTrigger(frame)) << "frame " << frame;
    released.push_back(frame);
  }

  ASSERT_EQ(control->SetMode(pin.Get(), 0), S_OK);
  EXPECT_EQ(CameraState().triggerMode, kFreeRunning);
  EXPECT_EQ(Mode(), 0);
  ExpectListedSize(ListedTypes(), 640, 480);
  const unsigned long long firstFreeAgain = released.back() + 1;
  ASSERT_TRUE(WaitForDeliveredFrame(firstFreeAgain + 1)) << "free-running frames flow again";
  EXPECT_FALSE(ReleasedByTrigger(firstFreeAgain + 1));
  ASSERT_EQ(media->Stop(), S_OK);
  EXPECT_EQ(CameraState().live, 0);

  // Between the switches the grabber saw the released frames, each once and nothing else.
  std::vector<unsigned long long> triggered;
  for (unsigned long long frame : DeliveredFrames())
    if (frame > lastFreeRunning && frame <= released.back()) triggered.push_back(frame);
  EXPECT_EQ(triggered, released);
}

// A release that leaves the trigger bit out asks for free-running video first, so it has no
// trigger to release: the camera runs free again.
TEST_F(VideoControlTest, AReleaseWithoutTheTriggerBitEndsTheTriggerAndFails) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOn(kSwappingCameraScenario));
  ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
  ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
  ASSERT_NE(ReleaseOneImage(), 0u);

  EXPECT_EQ(control->SetMode(pin.Get(), kReleaseImage), E_FAIL);
  EXPECT_EQ(CameraState().triggerMode, kFreeRunning);
  const unsigned long long next = static_cast<unsigned long long>(simctl_GetFrameCount(1)) + 1;
  ASSERT_TRUE(WaitForDeliveredFrame(next + 1)) << "free-running frames flow again";
  ASSERT_EQ(media->Stop(), S_OK);
}

// Paused, the filter arms the camera for the trigger as it does running, and the run that follows
// delivers the released frames.
TEST_F(VideoControlTest, TheTriggerSwitchedOnWhilePausedServesTheRunThatFollows) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOn(kSwappingCameraScenario));
  ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
  ASSERT_TRUE(SUCCEEDED(media->Pause()));
  // The streaming thread starts live video of its own once Pause has returned.
  ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
  ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
  EXPECT_EQ(CameraState().live, 1);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  const unsigned long long frame = ReleaseOneImage();
  ASSERT_NE(frame, 0u);
  EXPECT_TRUE(ReleasedByTrigger(frame));
  ASSERT_EQ(media->Stop(), S_OK);
  EXPECT_EQ(CameraState().live, 0);
}

}  // namespace
}  // namespace video_control_test
