/*
 * Loads a simulator scenario, builds the filter on it and keeps its control interface and pin for
 * later calls. CreateFilterOn must succeed before a helper uses either. Frame checks join two
 * sources: the simulator's count of frames made and the recorder's samples that reached the
 * grabber.
 */
#include "tests/video_control/video_control_fixture.h"

#include <algorithm>

#include "tests/support/wait.h"

namespace video_control_test {

const char kSwappingCameraScenario[] =
    "[camera]\n"
    "camera_id = 1\n"
    "sensor_id = 523\n"
    "arbitrary_aoi = no\n"
    "image_formats = 13:640x480:0x3,14:320x240:0x10\n"
    "trigger_modes = 0x1008\n"
    "frame_rate = 25\n";

void VideoControlTest::TearDown() {
  control.Reset();
  pin.Reset();
  LiveGraphTest::TearDown();
}

void VideoControlTest::CreateFilterWith(const std::string& cameraKeys) {
  CreateFilterOn(std::string(live_test::kSmallCameraScenario) + cameraKeys);
}

void VideoControlTest::CreateFilterOn(const std::string& scenario) {
  ASSERT_NO_FATAL_FAILURE(LoadScenario(scenario));
  ASSERT_NO_FATAL_FAILURE(CreateFilter());
  ASSERT_EQ(source.As(&control), S_OK);
  pin = SourcePin();
  ASSERT_TRUE(pin);
}

long VideoControlTest::Caps() {
  long caps = -1;
  EXPECT_EQ(control->GetCaps(pin.Get(), &caps), S_OK);
  return caps;
}

long VideoControlTest::Mode() {
  long mode = -1;
  return control->GetMode(pin.Get(), &mode) == S_OK ? mode : -1;
}

int VideoControlTest::LiveVideoStarts() {
  int starts = 0;
  // Works on the recorded call text: a call ending in the argument 32768 is a state query and is
  // left out.
  for (const std::string& call : testing_support::CallsOf("tn_CaptureVideo"))
    if (call.find(", 32768)") == std::string::npos) ++starts;
  return starts;
}

std::vector<unsigned long long> VideoControlTest::DeliveredFrames() {
  std::vector<unsigned long long> frames;
  for (const live_test::Delivered& sample : recorder.Samples()) frames.push_back(sample.frameNumber);
  return frames;
}

bool VideoControlTest::WaitForDeliveredFrame(unsigned long long frameNumber) {
  for (;;) {
    const std::vector<unsigned long long> frames = DeliveredFrames();
    if (std::any_of(frames.begin(), frames.end(), [&](unsigned long long f) { return f >= frameNumber; })) return true;
    // Asks for one sample more than the snapshot held: after 5 it waits for 6, so one that arrived
    // in between ends the wait at once.
    if (!recorder.WaitFor(frames.size() + 1)) return false;
  }
}

unsigned long long VideoControlTest::ReleaseOneImage() {
  // Read before the release because the frame's number derives from it: a count of 7 makes the
  // released frame 8. With the trigger still off, a free-running frame could take that number.
  const long long before = simctl_GetFrameCount(1);
  if (control->SetMode(pin.Get(), kTriggerEnable | kReleaseImage) != S_OK) return 0;
  if (simctl_WaitForFrames(1, before + 1, testing_support::kHangTimeoutMs) != 0) return 0;
  const unsigned long long released = static_cast<unsigned long long>(before + 1);
  return WaitForDeliveredFrame(released) ? released : 0;
}

}  // namespace video_control_test
