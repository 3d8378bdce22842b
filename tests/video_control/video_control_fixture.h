// Slot 1's filter as IAMVideoControl sees it, and what the camera then does: its state in the
// simulator and the frames that reach the Sample Grabber of a running graph.
#pragma once

#include <string>
#include <vector>

#include "sim/simctl.h"
#include "tests/support/live_graph.h"

namespace video_control_test {

using testing_support::CameraState;

constexpr long kFlipHorizontal = VideoControlFlag_FlipHorizontal;
constexpr long kFlipVertical = VideoControlFlag_FlipVertical;
constexpr long kTriggerEnable = VideoControlFlag_ExternalTriggerEnable;
constexpr long kReleaseImage = VideoControlFlag_Trigger;

// The camera's trigger modes as the camera library names them.
constexpr INT kFreeRunning = 0;
constexpr INT kFallingEdge = 0x1001;
constexpr INT kRisingEdge = 0x1002;
constexpr INT kSoftwareTrigger = 0x1008;

// A camera whose image formats differ between the capture modes: 640 x 480 free-running, 320 x 240
// software-triggered, software trigger its only trigger. Without any AOI (sensor 523 takes image
// formats only) the filter's list follows the trigger.
extern const char kSwappingCameraScenario[];

class VideoControlTest : public live_test::LiveGraphTest {
 protected:
  // The interfaces go before the graph, so that the filter can leave with it.
  void TearDown() override;

  // The small camera of the live graph tests with these further keys of its [camera] section,
  // and slot 1's filter on it.
  void CreateFilterWith(const std::string& cameraKeys);
  // A scenario of its own, and the filter on it.
  void CreateFilterOn(const std::string& scenario);

  long Caps();
  // GetMode's answer, -1 when it fails.
  long Mode();
  // Calls that asked the camera to start live video (not those that asked whether it is live).
  static int LiveVideoStarts();
  // The frame numbers of the samples that reached the grabber, in order.
  std::vector<unsigned long long> DeliveredFrames();
  // Waits until a sample of this frame or a later one reached the grabber.
  bool WaitForDeliveredFrame(unsigned long long frameNumber);
  // Releases one image with SetMode(trigger | release) and waits for its sample; the frame's
  // number, 0 after a failure.
  unsigned long long ReleaseOneImage();

  ComPtr<IAMVideoControl> control;
  ComPtr<IPin> pin;
};

}  // namespace video_control_test
