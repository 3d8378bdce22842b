// A capture application hears of the camera's removal and return through the graph's events.
#include "tests/capture_filter/capture_module.h"

namespace capture_test {
namespace {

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

  // The next event of the graph; the test fails when none comes or it is another one.
  void ExpectDeviceLost(LONG_PTR state) {
    long code = 0;
    LONG_PTR first = 0, second = 0;
    ASSERT_EQ(events->GetEvent(&code, &first, &second, kWaitMs), S_OK) << "no event for state " << state;
    EXPECT_EQ(code, EC_DEVICE_LOST);
    EXPECT_EQ(first, reinterpret_cast<LONG_PTR>(filter.Get())) << "the event names the filter";
    EXPECT_EQ(second, state);
    events->FreeEventParams(code, first, second);
  }

  void ExpectNoEvent() {
    long code = 0;
    LONG_PTR first = 0, second = 0;
    EXPECT_EQ(events->GetEvent(&code, &first, &second, 300), E_ABORT) << "unexpected event " << code;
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

TEST_F(DeviceLostTest, AnotherCamerasRemovalIsNotReported) {
  ASSERT_EQ(simctl_UnplugCamera(2), 0);
  ExpectNoEvent();
  simctl_ReplugCamera(2);
}

}  // namespace
}  // namespace capture_test
