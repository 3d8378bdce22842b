// The pattern source in Wine's filter graph: source -> Sample Grabber -> Null Renderer, through
// run, pause, run and stop cycles; end of stream, aborted streams, stopping a blocked FillBuffer,
// and the destruction of filter and pin when the graph lets go.
#include <gtest/gtest.h>

#include "dshow/media_type.h"
#include "tests/dshow/pattern_module.h"
#include "tests/dshow/testfilter/pattern_stream.h"
#include "tests/support/grabber_chain.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace {

using dshow_test::PatternModule;
using dshow_test::SampleRecorder;

class GrabberGraph : public dshow_test::PatternGraphTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PatternGraphTest::SetUp());
    testing_support::AddGrabberAndRenderer(graph.Get(), &recorder, &grabber, &renderer, &sampleGrabber);
  }

  void ReleaseParts() override {
    if (sampleGrabber) sampleGrabber->SetCallback(nullptr, 0);
    sampleGrabber.Reset();
    grabber.Reset();
    renderer.Reset();
  }

  // Connects the source in the given format (a position of its type list) through to the renderer.
  void Connect(int position) {
    AM_MEDIA_TYPE* type = nullptr;
    ASSERT_TRUE(dshow_test::PatternTypeAt(source.Get(), position, &type));
    expectedSize = static_cast<long>(reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat)->bmiHeader.biSizeImage);
    ComPtr<IPin> out, in, grabberOut, rendererIn;
    graphkit::FindPin(source.Get(), PINDIR_OUTPUT, out.GetAddressOf());
    graphkit::FindPin(grabber.Get(), PINDIR_INPUT, in.GetAddressOf());
    graphkit::FindPin(grabber.Get(), PINDIR_OUTPUT, grabberOut.GetAddressOf());
    graphkit::FindPin(renderer.Get(), PINDIR_INPUT, rendererIn.GetAddressOf());
    // Wine's grabber reconnects its input when its output connects (Windows' does not), and the
    // reconnection takes our first preferred type: the source offers only the chosen format, as
    // a capture pin does once a format is set.
    HRESULT hr = control->SetFormat(position);
    if (SUCCEEDED(hr)) hr = graph->ConnectDirect(out.Get(), in.Get(), type);
    DeleteMediaType(type);
    ASSERT_EQ(hr, S_OK);
    ASSERT_EQ(graph->ConnectDirect(grabberOut.Get(), rendererIn.Get(), nullptr), S_OK);
  }

  void ExpectSamplesAbutFromZero() {
    std::vector<dshow_test::GrabbedSample> samples = recorder.Samples();
    ASSERT_FALSE(samples.empty());
    for (size_t i = 0; i < samples.size(); ++i) {
      const REFERENCE_TIME start = static_cast<REFERENCE_TIME>(i) * kPatternFramePeriod;
      ASSERT_EQ(samples[i].timeResult, S_OK) << i;
      EXPECT_EQ(samples[i].start, start) << i;
      EXPECT_EQ(samples[i].stop, start + kPatternFramePeriod) << i;
      EXPECT_EQ(samples[i].length, expectedSize) << i;
      // The first pixel of frame n is (4n, 2n, 8n) in blue, green, red.
      EXPECT_EQ(samples[i].firstPixel[0], static_cast<BYTE>(4 * i)) << i;
      EXPECT_EQ(samples[i].firstPixel[2], static_cast<BYTE>(8 * i)) << i;
    }
  }

  ComPtr<IBaseFilter> grabber, renderer;
  ComPtr<ISampleGrabber> sampleGrabber;
  SampleRecorder recorder;
  long expectedSize = 0;
};

class FormatCycles : public GrabberGraph, public ::testing::WithParamInterface<int> {};

TEST_P(FormatCycles, RunPauseRunStopRepeated) {
  Connect(GetParam());
  for (int cycle = 0; cycle < 2; ++cycle) {
    recorder.Clear();
    ASSERT_TRUE(SUCCEEDED(media->Run())) << cycle;
    ASSERT_TRUE(recorder.WaitFor(5)) << cycle;
    // A source pushes while paused too; pausing and running again keeps the stream going.
    EXPECT_TRUE(SUCCEEDED(media->Pause())) << cycle;
    EXPECT_TRUE(SUCCEEDED(media->Run())) << cycle;
    size_t seen = recorder.Count();
    ASSERT_TRUE(recorder.WaitFor(seen + 5)) << cycle;
    ASSERT_EQ(media->Stop(), S_OK) << cycle;
    // Every run starts again at time 0 with frame 0.
    ExpectSamplesAbutFromZero();
  }
  PatternCounters counters = Counters();
  EXPECT_EQ(counters.threadsCreated, 2);
  EXPECT_EQ(counters.threadsDestroyed, 2);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, FormatCycles, ::testing::Range(0, kPatternFormatCount));

TEST_F(GrabberGraph, FrameLimitEndsTheStreamWithCompletion) {
  Connect(1);
  ASSERT_EQ(control->SetFrameLimit(12), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  EXPECT_EQ(graphkit::WaitForGraphEvent(graph.Get(), EC_COMPLETE, 5000), S_OK);
  EXPECT_EQ(recorder.Count(), 12u);
  ExpectSamplesAbutFromZero();
  EXPECT_EQ(media->Stop(), S_OK);
}

TEST_F(GrabberGraph, FillFailureAbortsTheStream) {
  Connect(0);
  ASSERT_EQ(control->SetFillFailure(4, E_ACCESSDENIED), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  LONG_PTR code = 0;
  ASSERT_EQ(graphkit::WaitForGraphEvent(graph.Get(), EC_ERRORABORT, 5000, &code), S_OK);
  EXPECT_EQ(static_cast<HRESULT>(code), E_ACCESSDENIED);
  EXPECT_EQ(recorder.Count(), 4u);
  EXPECT_EQ(media->Stop(), S_OK);
}

TEST_F(GrabberGraph, StopWhileFillBufferWaits) {
  Connect(0);
  ASSERT_EQ(control->SetBlocking(TRUE), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(testing_support::WaitUntil([this] { return Counters().waitingInFill != 0; }));
  ASSERT_EQ(Counters().waitingInFill, 1);
  // Stop must come back; the deadline only turns a hang into a failure.
  const ULONGLONG before = GetTickCount64();
  EXPECT_EQ(media->Stop(), S_OK);
  EXPECT_LT(GetTickCount64() - before, testing_support::kHangTimeoutMs);
  PatternCounters counters = Counters();
  EXPECT_EQ(counters.waitingInFill, 0);
  EXPECT_EQ(counters.threadsCreated, 1);
  EXPECT_EQ(counters.threadsDestroyed, 1);
  EXPECT_EQ(recorder.Count(), 0u);
}

TEST_F(GrabberGraph, FailedThreadStartRefusesTheRunAndLeavesNoThread) {
  Connect(0);
  ASSERT_EQ(control->SetThreadCreateResult(VFW_E_NO_CAPTURE_HARDWARE), S_OK);
  HRESULT run = media->Run();
  OAFilterState graphState = 0;
  HRESULT stateResult = media->GetState(1000, &graphState);
  // Windows' graph returns the failure from Run; Wine's answers S_FALSE and reports a failed
  // transition (E_FAIL) from GetState.
  EXPECT_TRUE(FAILED(run) || (run == S_FALSE && FAILED(stateResult)));
  // Wine can leave other filters paused after a failed Run; TearDown stops them all.
  graphkit::StopAllFilters(graph.Get());
  PatternCounters counters = Counters();
  EXPECT_EQ(counters.threadsCreated, 1);
  EXPECT_EQ(counters.threadsDestroyed, 1);
  EXPECT_EQ(counters.fillCalls, 0);
  FILTER_STATE state;
  EXPECT_EQ(source->GetState(0, &state), S_OK);
  EXPECT_EQ(state, State_Stopped);
  // The filter itself reports the hook's code.
  EXPECT_EQ(source->Pause(), VFW_E_NO_CAPTURE_HARDWARE);
  EXPECT_EQ(Counters().threadsDestroyed, 2);
  // Once the cause is gone the same graph runs, after the graph too is stopped: Wine's graph
  // keeps its own state at "running" after the failed transition.
  media->Stop();
  graphkit::StopAllFilters(graph.Get());
  ASSERT_EQ(control->SetThreadCreateResult(S_OK), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  EXPECT_TRUE(recorder.WaitFor(3));
  EXPECT_EQ(media->Stop(), S_OK);
}

TEST_F(GrabberGraph, ChangesNeedAStoppedFilter) {
  Connect(0);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(1));
  // The source pushes while paused too: its first sample can come before the graph's transition
  // to running has reached it. The source's own state is looked at: Wine's graph GetState, which
  // waits filter by filter, has outlasted the test's time-out under load.
  FILTER_STATE state = State_Stopped;
  EXPECT_TRUE(
      testing_support::WaitUntil([&] { return source->GetState(0, &state) == S_OK && state == State_Running; }));
  ComPtr<IPin> out;
  graphkit::FindPin(source.Get(), PINDIR_OUTPUT, out.GetAddressOf());
  EXPECT_EQ(out->Disconnect(), VFW_E_NOT_STOPPED);
  EXPECT_EQ(source->GetState(0, &state), S_OK);
  EXPECT_EQ(state, State_Running);
  // The graph chose its own clock and gave it to the source.
  ComPtr<IReferenceClock> clock;
  EXPECT_EQ(source->GetSyncSource(clock.GetAddressOf()), S_OK);
  EXPECT_TRUE(clock);
  // Kept for the rest of the process: Wine's system clock can wait for good in its last release,
  // for an advise thread that missed the wake-up (seen under load, with the renderer's advise
  // requests just ended). Holding a reference keeps that release from ever running here.
  clock.Detach();
  FILTER_INFO info;
  ASSERT_EQ(source->QueryFilterInfo(&info), S_OK);
  EXPECT_STREQ(info.achName, L"Pattern");
  EXPECT_NE(info.pGraph, nullptr);
  if (info.pGraph != nullptr) info.pGraph->Release();
  EXPECT_EQ(media->Stop(), S_OK);
}

}  // namespace
