// Run and stop, repeated with the camera's memories lent: the same ring, no handle or thread per
// cycle, nothing locked once stopped.
#include "pin/camera_memory_allocator.h"
#include "tests/support/process_counts.h"
#include "tests/support/wait.h"
#include "tests/zero_copy/zero_copy_fixture.h"

namespace zero_copy_test {
namespace {

TEST_F(ZeroCopyTest, RunStopCyclesKeepTheLentRing) {
  UseDelivery(Delivery::kZeroCopy);
  LoadScenario(live_test::kSmallCameraScenario);
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 320, 240, 100.0, 0), 0);
  CreateFilter();
  ConnectGrabberChain();
  int threads = 0;
  DWORD handles = 0;
  for (int cycle = 0; cycle < 200; ++cycle) {
    const size_t before = recorder.Count();
    ASSERT_TRUE(SUCCEEDED(media->Run())) << "cycle " << cycle;
    if (cycle % 2 == 0) {
      ASSERT_TRUE(recorder.WaitFor(before + 1)) << "cycle " << cycle;
    }
    ASSERT_EQ(media->Stop(), S_OK) << "cycle " << cycle;
    const SimCameraState state = CameraState();
    ASSERT_EQ(state.imageMemoryCount, kLentMemoryCount) << "cycle " << cycle;
    ASSERT_EQ(state.lockedMemoryCount, 0) << "cycle " << cycle;
    if (cycle == 1) {
      threads = testing_support::ProcessThreadCount();
      handles = testing_support::ProcessHandleCount();
    }
  }
  EXPECT_TRUE(Lending());
  // As in tests/live_video's cycles: a joined worker may be listed a moment longer, and Wine may
  // start one thread of its own on demand.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return testing_support::ProcessThreadCount() <= threads + 1; }))
      << testing_support::ProcessThreadCount() << " threads, " << threads << " after the first cycles";
  EXPECT_LE(testing_support::ProcessHandleCount(), handles + 2);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
}

}  // namespace
}  // namespace zero_copy_test
