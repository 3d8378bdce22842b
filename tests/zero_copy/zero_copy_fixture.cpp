/*
 * Selects the delivery through an environment variable and tells from the simulator's state and
 * call counts which one really ran. A test calls UseDelivery before the filter is created, and
 * StartAgain before it repeats the capture with the other delivery.
 */
#include "tests/zero_copy/zero_copy_fixture.h"

#include "pin/camera_memory_allocator.h"
#include "pin/delivery_stages.h"
#include "tests/support/wait.h"

namespace zero_copy_test {

void ZeroCopyTest::TearDown() {
  LiveGraphTest::TearDown();
  m_delivery.reset();
}

void ZeroCopyTest::UseDelivery(Delivery delivery) {
  // The old setting is destroyed before the new one is made; a single reset(new ...) would run the
  // old destructor after the new constructor.
  m_delivery.reset();
  m_delivery.reset(
      new testing_support::ScopedEnvironment(L"TARN_ZERO_COPY", delivery == Delivery::kZeroCopy ? L"1" : L""));
}

void ZeroCopyTest::StartAgain() {
  ReleaseGraph();
  recorder.Clear();
  ASSERT_EQ(simctl_ResetScenario(), 0);
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ASSERT_EQ(graph.As(&media), S_OK);
}

bool ZeroCopyTest::Lending() {
  return CameraState().imageMemoryCount == kLentMemoryCount &&
         simctl_GetCallCount("tn_SetAllocatedImageMem") >= kLentMemoryCount &&
         simctl_GetCallCount("tn_CopyImageMem") == 0;
}

LONGLONG ZeroCopyTest::LentPeak() {
  ComPtr<IDeliveryStageTimes> stages;
  DeliveryStageTotals totals = {};
  // A failed query gives -1, which matches neither the 0 nor the at least 1 that tests expect.
  if (FAILED(SourcePin()->QueryInterface(IID_IDeliveryStageTimes, reinterpret_cast<void**>(stages.GetAddressOf()))) ||
      FAILED(stages->GetStageTotals(&totals)))
    return -1;
  return totals.lentPeak;
}

SimCameraState ZeroCopyTest::CameraState() {
  SimCameraState state = {};
  state.size = sizeof(state);
  EXPECT_EQ(simctl_GetCameraState(1, &state), 0);
  return state;
}

std::vector<SeenFrame> ZeroCopyTest::CaptureTriggered(int colorMode, const GUID& subtype, int count) {
  std::vector<SeenFrame> seen;
  UseSmallCamera(colorMode, 1);
  CreateFilter();
  ConnectGrabberChain(ListedIndexOf(subtype));
  // The connect step reports through the fatal-failure flag, so it is checked before Run.
  if (::testing::Test::HasFatalFailure() || FAILED(media->Run())) return seen;
  for (int frame = 1; frame <= count; ++frame) {
    TriggerFrame();
    // A missing frame ends the capture early, and the caller sees a short list.
    if (!recorder.WaitFor(static_cast<size_t>(frame))) break;
  }
  media->Stop();
  // An unstamped sample is listed as frame 0.
  for (const live_test::Delivered& sample : recorder.Samples())
    seen.push_back(SeenFrame{sample.stamped ? sample.frameNumber : 0, sample.contentHash});
  return seen;
}

}  // namespace zero_copy_test
