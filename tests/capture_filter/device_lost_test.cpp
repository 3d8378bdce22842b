// A capture application hears of the camera's removal and return through the graph's events.
#include "tests/support/capture_module.h"
#include "tests/support/wait.h"

namespace capture_test {
namespace {

using testing_support::CaptureFilterTest;
using testing_support::CreateSlot;

using testing_support::kHangTimeoutMs;

class DeviceLostTest : public CaptureFilterTest {
 protected:
  void SetUp() override {
    CaptureFilterTest::SetUp();
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
    ASSERT_EQ(graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(events.GetAddressOf())), S_OK);
    ASSERT_EQ(CreateSlot(1, filter), S_OK);
    ASSERT_EQ(graph->AddFilter(filter.Get(), L"Tarn"), S_OK);
  }
  void TearDown() override {
    if (graph && filter) graph->RemoveFilter(filter.Get());
    events.Reset();
    graph.Reset();
    filter.Reset();
    CaptureFilterTest::TearDown();
  }

  // The next event of the graph within the time, or E_ABORT. Wine's GetEvent can answer E_ABORT
  // at once when the queue was emptied by the previous call (its event handle is reset only by the
  // next call that finds the queue empty), so the wait is repeated until the time is up.
  HRESULT NextEvent(DWORD timeoutMs, long* code, LONG_PTR* first, LONG_PTR* second) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      const long left = now < deadline ? static_cast<long>(deadline - now) : 0;
      HRESULT hr = events->GetEvent(code, first, second, left);
      if (hr != E_ABORT || left == 0) return hr;
    }
  }

  // The next event must be EC_DEVICE_LOST for this filter with the state.
  void ExpectDeviceLost(LONG_PTR state) {
    long code = 0;
    LONG_PTR first = 0, second = 0;
    ASSERT_EQ(NextEvent(kHangTimeoutMs, &code, &first, &second), S_OK) << "no event for state " << state;
    EXPECT_EQ(code, EC_DEVICE_LOST);
    EXPECT_EQ(first, reinterpret_cast<LONG_PTR>(filter.Get())) << "the event names the filter";
    EXPECT_EQ(second, state);
    events->FreeEventParams(code, first, second);
  }

  // Nothing is queued behind the events taken so far.
  void ExpectNoFurtherEvent() {
    long code = 0;
    LONG_PTR first = 0, second = 0;
    EXPECT_EQ(events->GetEvent(&code, &first, &second, 0), E_ABORT) << "unexpected event " << code;
  }

  ComPtr<IFilterGraph> graph;
  ComPtr<IMediaEvent> events;
  ComPtr<IBaseFilter> filter;
};

// One event per change, in order: an extra one would come before the next change's.
TEST_F(DeviceLostTest, UnplugAndReplugPostRemovedAvailableRemoved) {
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ExpectDeviceLost(0);
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  ExpectDeviceLost(1);
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ExpectDeviceLost(0);
  simctl_ReplugCamera(1);
  ExpectDeviceLost(1);
  ExpectNoFurtherEvent();
}

// Reports that find the filter in no graph are dropped; the filter still waits for the removal
// after the reconnection it could not report. The device thread's events stay signalled until it
// takes them, so the removal needs no wait before the return; but the filter's return to the graph
// must come after the thread has handled the camera's return, and nothing the filter offers shows
// that moment: the pause before it is the only one of its kind in the tests.
TEST_F(DeviceLostTest, OutsideAGraphReportsAreDroppedAndTheAlternationGoesOn) {
  ASSERT_EQ(graph->RemoveFilter(filter.Get()), S_OK);
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  Sleep(200);
  ASSERT_EQ(graph->AddFilter(filter.Get(), L"Tarn"), S_OK);
  // A report kept for later would come before the next one.
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ExpectDeviceLost(0);
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  ExpectDeviceLost(1);
  ExpectNoFurtherEvent();
}

// The filter watches its own camera's events. Another camera's removal and return come first;
// then the filter's own camera changes four times, which only a filter watching that camera
// reports four times (one watching the other camera would have reported two and then no more).
TEST_F(DeviceLostTest, AnotherCamerasRemovalIsNotReported) {
  ASSERT_EQ(simctl_UnplugCamera(2), 0);
  ASSERT_EQ(simctl_ReplugCamera(2), 0);
  for (int cycle = 0; cycle < 2; ++cycle) {
    ASSERT_EQ(simctl_UnplugCamera(1), 0);
    ExpectDeviceLost(0);
    ASSERT_EQ(simctl_ReplugCamera(1), 0);
    ExpectDeviceLost(1);
  }
  ExpectNoFurtherEvent();
}

}  // namespace
}  // namespace capture_test
