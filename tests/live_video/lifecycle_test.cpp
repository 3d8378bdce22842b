// Activations and connections, repeated: nothing leaks (threads, handles, image memories,
// objects), and a filter without an open camera refuses to stream.
#include "filter/tarn_capture.h"
#include "tests/support/live_graph.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace live_test {
namespace {

TEST_F(LiveGraphTest, RunStopCyclesLeakNothing) {
  LoadScenario(kSmallCameraScenario);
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
    ASSERT_EQ(simctl_GetImageMemCount(1), 3) << "cycle " << cycle;
    if (cycle == 1) {
      threads = testing_support::ProcessThreadCount();
      handles = testing_support::ProcessHandleCount();
    }
  }
  // A worker that was joined can still be listed for a moment while the system lets it go, and
  // Wine may start one thread of its own on demand during the cycles (seen once in about eight
  // runs on two busy cores); a thread leaked per cycle would show as a hundred more.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return testing_support::ProcessThreadCount() <= threads + 1; }))
      << testing_support::ProcessThreadCount() << " threads, " << threads << " after the first cycles";
  EXPECT_LE(testing_support::ProcessHandleCount(), handles + 2);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
}

TEST_F(LiveGraphTest, ConnectDisconnectCyclesKeepOneRing) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  const CMediaType format = CurrentFormat();
  ComPtr<IPin> out = SourcePin(), in;
  graphkit::FindPin(grabber.Get(), PINDIR_INPUT, in.GetAddressOf());
  DWORD handles = 0;
  for (int cycle = 0; cycle < 50; ++cycle) {
    ASSERT_EQ(graph->Disconnect(out.Get()), S_OK);
    ASSERT_EQ(graph->Disconnect(in.Get()), S_OK);
    ASSERT_EQ(graph->ConnectDirect(out.Get(), in.Get(), &format), S_OK) << "cycle " << cycle;
    ASSERT_EQ(simctl_GetImageMemCount(1), 3) << "the ring is freed before it is allocated again";
    if (cycle == 1) handles = testing_support::ProcessHandleCount();
  }
  EXPECT_LE(testing_support::ProcessHandleCount(), handles + 2);
  const size_t before = recorder.Count();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  EXPECT_TRUE(recorder.WaitFor(before + 2)) << "the last connection streams";
  ASSERT_EQ(media->Stop(), S_OK);
}

// The camera can only be closed from inside the module, so this filter is the test's own copy
// of the filter code rather than the module's.
TEST_F(LiveGraphTest, ActivationWithoutAnOpenCameraFailsAndLeavesNoThread) {
  UseSmallCamera(0);
  HRESULT hr = S_OK;
  CUnknown* object = CTarnCapture::CreateInstanceN(1, nullptr, &hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_NE(object, nullptr);
  auto* filter = static_cast<CTarnCapture*>(object);
  ASSERT_EQ(filter->NonDelegatingQueryInterface(IID_PPV_ARGS(source.ReleaseAndGetAddressOf())), S_OK);
  object->NonDelegatingRelease();
  ASSERT_EQ(graph->AddFilter(source.Get(), L"Capture"), S_OK);
  ConnectGrabberChain();
  // Closed, then reopened with a camera id nobody has: a camera object without an open camera.
  filter->CloseCamera();
  ASSERT_EQ(filter->OpenCamera(99), 3);
  const int threads = testing_support::ProcessThreadCount();
  EXPECT_EQ(source->Pause(), VFW_E_NO_CAPTURE_HARDWARE);
  // Threads of earlier graphs may still be ending: the count must not grow.
  EXPECT_LE(testing_support::ProcessThreadCount(), threads);
  EXPECT_EQ(simctl_GetLiveCameraCount(), 0);
  graphkit::StopAllFilters(graph.Get());
}

}  // namespace
}  // namespace live_test
