// The graphs of tests/live_video with the delivery chosen per test: the copy path, or zero copy
// switched on through TARN_ZERO_COPY, which the filter reads when it is created.
#pragma once

#include <memory>
#include <vector>

#include "tests/support/live_graph.h"
#include "tests/support/scoped_environment.h"

namespace zero_copy_test {

enum class Delivery { kCopy, kZeroCopy };

// Frame number and content of each sample, in order of arrival.
struct SeenFrame {
  unsigned long long frameNumber;
  unsigned int contentHash;
  bool operator==(const SeenFrame& other) const {
    return frameNumber == other.frameNumber && contentHash == other.contentHash;
  }
};

class ZeroCopyTest : public live_test::LiveGraphTest {
 protected:
  void TearDown() override;

  // The delivery of the filters created from now on.
  void UseDelivery(Delivery delivery);
  // A new graph for a filter of the next delivery: the former graph released, the camera's
  // scenario and call log fresh.
  void StartAgain();
  // Whether the pin lends the camera's memories, as the simulator tells: the ring is memories the
  // pin registered itself and no frame was copied out of one.
  bool Lending();
  // The most samples that held a lent memory at once (IDeliveryStageTimes); 0 on the copy path.
  LONGLONG LentPeak();
  // The small triggered camera in the colour mode, into Sample Grabber and Null Renderer with the
  // pin's first format of the subtype: the frames of `count` triggers, each delivered before the
  // next.
  std::vector<SeenFrame> CaptureTriggered(int colorMode, const GUID& subtype, int count);
  SimCameraState CameraState();

 private:
  std::unique_ptr<testing_support::ScopedEnvironment> m_delivery;
};

}  // namespace zero_copy_test
