// A capture application hears of the camera's removal and return through the graph's events.
#include "tests/support/capture_module.h"

namespace capture_test {
namespace {

using testing_support::CaptureFilterTest;
using testing_support::CreateSlot;

constexpr long kWaitMs = 2000;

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
    ASSERT_EQ(NextEvent(kWaitMs, &code, &first, &second), S_OK) << "no event for state " << state;
    EXPECT_EQ(code, EC_DEVICE_LOST);
    EXPECT_EQ(first, reinterpret_cast<LONG_PTR>(filter.Get())) << "the event names the filter";
    EXPECT_EQ(second, state);
    events->FreeEventParams(code, first, second);
  }

  void ExpectNoEvent() {
    long code = 0;
    LONG_PTR first = 0, second = 0;
    EXPECT_EQ(NextEvent(300, &code, &first, &second), E_ABORT) << "unexpected event " << code;
  }

  ComPtr<IFilterGraph> graph;
  ComPtr<IMediaEvent> events;
  ComPtr<IBaseFilter> filter;
};

TEST_F(DeviceLostTest, UnplugAndReplugPostRemovedAvailableRemoved) {
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ExpectDeviceLost(0);
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  ExpectDeviceLost(1);
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ExpectDeviceLost(0);
  ExpectNoEvent();
  simctl_ReplugCamera(1);
  ExpectDeviceLost(1);
}

// Reports that find the filter in no graph are dropped; the filter still waits for the removal
// after the reconnection it could not report.
TEST_F(DeviceLostTest, OutsideAGraphReportsAreDroppedAndTheAlternationGoesOn) {
  ASSERT_EQ(graph->RemoveFilter(filter.Get()), S_OK);
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  Sleep(200);
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  Sleep(200);
  ASSERT_EQ(graph->AddFilter(filter.Get(), L"Tarn"), S_OK);
  ExpectNoEvent();
  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  ExpectDeviceLost(0);
  ASSERT_EQ(simctl_ReplugCamera(1), 0);
  ExpectDeviceLost(1);
}

TEST_F(DeviceLostTest, AnotherCamerasRemovalIsNotReported) {
  ASSERT_EQ(simctl_UnplugCamera(2), 0);
  ExpectNoEvent();
  simctl_ReplugCamera(2);
}

}  // namespace
}  // namespace capture_test
