/*
 * Builds and drives a real filter graph from the capture filter through the grabber to the null
 * renderer. A test picks a camera, creates the filter, connects the chain and runs it; hardware
 * triggers then produce single frames, each waited for until the pin has noted it. The recorder is
 * the grabber's callback and can hold the streaming thread, so teardown releases it before it
 * stops and drops the graph.
 */
#include "tests/support/live_graph.h"

#include "tests/support/pin_types.h"

#include "sim/frame_stamp.h"
#include "tests/support/grabber_chain.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace live_test {

const char kSmallCameraScenario[] =
    "[camera]\n"
    "camera_id = 1\n"
    "image_formats = 14:320x240:0x13\n"
    "frame_rate = 25\n";

void FrameContent::Read(const BYTE* data, long length) {
  // Taken before anything can return, so it is set for buffers without a stamp too.
  simFramesAtArrival = static_cast<unsigned long long>(simctl_GetFrameCount(1));
  sim::FrameStamp stamp;
  if (data == nullptr || !sim::ReadFrameStamp(data, static_cast<size_t>(length), &stamp)) return;
  stamped = true;
  frameNumber = stamp.frameNumber;
  unsigned int hash = 2166136261u;
  // Starts behind the stamp, so two frames with the same remaining bytes get the same hash
  // although their stamps differ.
  for (long i = sim::kFrameStampSize; i < length; ++i) hash = (hash ^ data[i]) * 16777619u;
  contentHash = hash;
  // Fewer than four bytes behind the stamp leave pixelAfterStamp as it was.
  if (length < static_cast<long>(sim::kFrameStampSize) + 4) return;
  for (int i = 0; i < 4; ++i) pixelAfterStamp[i] = data[sim::kFrameStampSize + i];
}

void LiveGraphTest::SetUp() {
  CaptureFilterTest::SetUp();
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ASSERT_EQ(graph.As(&media), S_OK);
}

void LiveGraphTest::CreateFilter() {
  ASSERT_EQ(testing_support::CreateSlot(1, source), S_OK);
  ASSERT_EQ(graph->AddFilter(source.Get(), L"Capture"), S_OK);
}

void LiveGraphTest::UseSmallCamera(int colorMode, int triggerMode) {
  LoadScenario(kSmallCameraScenario);
  ASSERT_EQ(simctl_ConfigureLive(1, colorMode, 320, 240, 25.0, triggerMode), 0) << simctl_GetLastError();
}

void LiveGraphTest::WaitForLiveVideo() {
  // Waits for exactly one live camera, so a second one running beside it would let this time out.
  ASSERT_TRUE(testing_support::WaitUntil([] { return simctl_GetLiveCameraCount() == 1; })) << "live video started";
}

void LiveGraphTest::TriggerFrame() {
  ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
  // Both counts are taken before the trigger; taken after it, they could already include the new
  // frame and the waits below would run out. With 7 frames before, the wait is for the 8th.
  const int noted = testing_support::ReturnedCallCount("tn_GetActSeqBuf");
  const long long before = simctl_GetFrameCount(1);
  ASSERT_EQ(simctl_HardwareTrigger(1, 1), 0) << simctl_GetLastError();
  ASSERT_EQ(simctl_WaitForFrames(1, before + 1, testing_support::kHangTimeoutMs), 0) << simctl_GetLastError();
  // The frame-event thread asks the camera once per frame event which memory holds the newest
  // frame; once it has the answer, the frame is the pin's.
  ASSERT_TRUE(testing_support::WaitUntil([&] { return testing_support::ReturnedCallCount("tn_GetActSeqBuf") > noted; }))
      << "the pin took note of the frame";
}

// Triggers frames one at a time and returns how many were delivered, or -1 when the counters are
// unavailable or the graph does not run.
long LiveGraphTest::RunTriggeredFrames(long frames) {
  ComPtr<IAMDroppedFrames> counts;
  long delivered = -1, dropped = -1;
  EXPECT_EQ(source.As(&counts), S_OK);
  if (counts == nullptr || FAILED(media->Run())) return -1;
  for (long frame = 1; frame <= frames; ++frame) {
    TriggerFrame();
    // A failed ASSERT in TriggerFrame returns only from there, so the loop has to look for it. The
    // code below still stops the graph.
    if (::testing::Test::HasFatalFailure()) break;
    // Holds the next trigger back until this frame is delivered: frame 3 waits for a count of at
    // least 3. Otherwise a new frame could overtake one still on its way, and the check for no
    // drops would depend on timing.
    EXPECT_TRUE(testing_support::WaitUntil([&] {
      return counts->GetNumNotDropped(&delivered) == S_OK && delivered >= frame;
    })) << "frame "
        << frame;
  }
  EXPECT_EQ(source->Stop(), S_OK);
  EXPECT_EQ(counts->GetNumNotDropped(&delivered), S_OK);
  EXPECT_EQ(counts->GetNumDropped(&dropped), S_OK);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(media->Stop(), S_OK);
  return delivered;
}

// Lets the first sample through and leaves the second held inside the recorder's callback. The
// stall stays on after the return; ReleaseGraph lifts it.
void LiveGraphTest::RunAndStallTheSecondSample() {
  // Run may return S_FALSE while the filters are still changing state, which is no failure.
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_NO_FATAL_FAILURE(TriggerFrame());
  ASSERT_TRUE(recorder.WaitFor(1));
  recorder.SetStalled(true);
  ASSERT_NO_FATAL_FAILURE(TriggerFrame());
  ASSERT_TRUE(recorder.WaitForStalledCalls(1));
}

ComPtr<IPin> LiveGraphTest::SourcePin() {
  ComPtr<IPin> pin;
  graphkit::FindPin(source.Get(), PINDIR_OUTPUT, pin.GetAddressOf());
  return pin;
}

std::vector<CMediaType> LiveGraphTest::ListedTypes() {
  ComPtr<IAMStreamConfig> config;
  if (FAILED(SourcePin().As(&config))) return {};
  return testing_support::ListedTypes(config.Get());
}

int LiveGraphTest::ListedIndexOf(const GUID& subtype) {
  std::vector<CMediaType> types = ListedTypes();
  for (size_t i = 0; i < types.size(); ++i)
    if (IsEqualGUID(types[i].subtype, subtype)) return static_cast<int>(i);
  // SetListedFormat refuses a negative position, so a missing subtype passed on to it gives an
  // invalid type.
  return -1;
}

CMediaType LiveGraphTest::SetListedFormat(int position) {
  std::vector<CMediaType> types = ListedTypes();
  ComPtr<IAMStreamConfig> config;
  // Every failure here returns an empty CMediaType, which callers detect with IsValid().
  if (position < 0 || static_cast<size_t>(position) >= types.size() || FAILED(SourcePin().As(&config)))
    return CMediaType();
  CMediaType chosen(types[static_cast<size_t>(position)]);
  if (config->SetFormat(&chosen) != S_OK) return CMediaType();
  // Reads the format back from the pin, so the caller gets what the pin reports and not merely
  // what was asked for.
  return CurrentFormat();
}

CMediaType LiveGraphTest::CurrentFormat() {
  ComPtr<IAMStreamConfig> config;
  AM_MEDIA_TYPE* type = nullptr;
  if (FAILED(SourcePin().As(&config)) || config->GetFormat(&type) != S_OK) return CMediaType();
  // CMediaType makes a deep copy including the format block, so the type GetFormat allocated can
  // be freed right after.
  CMediaType format(*type);
  DeleteMediaType(type);
  return format;
}

void LiveGraphTest::ConnectGrabberChain(int position) {
  ASSERT_NO_FATAL_FAILURE(
      testing_support::AddGrabberAndRenderer(graph.Get(), &recorder, &grabber, &renderer, &sampleGrabber));
  // The format is set on the pin before connecting, and the same type is then given to
  // ConnectDirect.
  CMediaType format = SetListedFormat(position);
  ASSERT_TRUE(format.IsValid()) << "the listed format at " << position << " is set";
  ComPtr<IPin> grabberIn, grabberOut, rendererIn;
  graphkit::FindPin(grabber.Get(), PINDIR_INPUT, grabberIn.GetAddressOf());
  graphkit::FindPin(grabber.Get(), PINDIR_OUTPUT, grabberOut.GetAddressOf());
  graphkit::FindPin(renderer.Get(), PINDIR_INPUT, rendererIn.GetAddressOf());
  // ConnectDirect puts no converter in between, so the grabber sees the source's own samples. The
  // second connection passes no type and leaves the choice to the two pins.
  ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), grabberIn.Get(), &format), S_OK);
  ASSERT_EQ(graph->ConnectDirect(grabberOut.Get(), rendererIn.Get(), nullptr), S_OK);
}

LONG LiveGraphTest::DroppedFrames() {
  ComPtr<IAMDroppedFrames> dropped;
  // Stays -1 when the filter does not offer the interface, which keeps that apart from no drops.
  LONG count = -1;
  if (SUCCEEDED(source.As(&dropped))) dropped->GetNumDropped(&count);
  return count;
}

void LiveGraphTest::ReleaseGraph() {
  // Comes first: a streaming thread still held in the recorder could keep Stop from finishing.
  recorder.SetStalled(false);
  // The null checks let this run after a SetUp that failed halfway, and again in TearDown after a
  // test has called it itself.
  if (media) media->Stop();
  if (graph) graphkit::StopAllFilters(graph.Get());
  // Takes the recorder away from the grabber, which may outlive this fixture if someone else still
  // holds a reference.
  if (sampleGrabber) sampleGrabber->SetCallback(nullptr, 0);
  sampleGrabber.Reset();
  grabber.Reset();
  renderer.Reset();
  source.Reset();
  media.Reset();
  graph.Reset();
}

void LiveGraphTest::TearDown() {
  // The graph goes before the base fixture's teardown, so no filter is still streaming when that
  // runs.
  ReleaseGraph();
  CaptureFilterTest::TearDown();
}

}  // namespace live_test
