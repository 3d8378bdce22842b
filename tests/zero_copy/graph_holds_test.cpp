// How many lent samples Wine's graphs hold at once, measured with the camera free-running at
// 200 fps, faster than they take frames: the ring's sample count rests on these figures
// (pin/camera_memory_allocator.h), and every graph that takes lent samples leaves the ring one to
// spare. A graph that would hold more, or write into the samples (Wine's Smart Tee copies each
// sample into two more buffers of its input's allocator), gets the copy path and runs on.
#include <iostream>

#include "pin/camera_memory_allocator.h"
#include "tests/support/avi_capture.h"
#include "tests/support/filter_class_ids.h"
#include "tests/support/gui_session.h"
#include "tests/support/wait.h"
#include "tests/zero_copy/zero_copy_fixture.h"
#include "tools/graphkit/graph_helpers.h"

namespace zero_copy_test {
namespace {

enum class Graph { kGrabber, kAviMux, kSmartTee };

struct GraphCase {
  const char* name;
  Graph graph;
  bool lent;          // whether it takes the camera's memories, else copies
  LONGLONG mostHeld;  // the most lent samples it held at once in the runs that set kLentSampleCount
};

class GraphHolds : public ZeroCopyTest, public ::testing::WithParamInterface<GraphCase> {
 protected:
  void TearDown() override {
    writer.Reset();
    ZeroCopyTest::TearDown();
  }

  ComPtr<IPin> Pin(IBaseFilter* filter, PIN_DIRECTION direction, int index = 0) {
    ComPtr<IPin> pin;
    ComPtr<IEnumPins> pins;
    if (FAILED(filter->EnumPins(pins.GetAddressOf()))) return pin;
    for (ComPtr<IPin> next; pins->Next(1, next.ReleaseAndGetAddressOf(), nullptr) == S_OK;) {
      PIN_DIRECTION found;
      if (SUCCEEDED(next->QueryDirection(&found)) && found == direction && index-- == 0) return next;
    }
    return pin;
  }

  void Build(Graph kind) {
    if (kind == Graph::kGrabber) return ConnectGrabberChain();
    CMediaType format = SetListedFormat(ListedIndexOf(MEDIASUBTYPE_RGB32));
    ASSERT_TRUE(format.IsValid());
    ASSERT_NO_FATAL_FAILURE(writer.Add(graph.Get(), testing_support::ArtefactPath(L"holds.avi")));
    ComPtr<IPin> muxIn = Pin(writer.mux.Get(), PINDIR_INPUT);
    if (kind == Graph::kAviMux) {
      ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), muxIn.Get(), &format), S_OK);
      return;
    }
    ComPtr<IBaseFilter> tee, preview;
    ASSERT_EQ(CoCreateInstance(CLSID_SmartTee, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&tee)), S_OK);
    ASSERT_EQ(
        CoCreateInstance(testing_support::kClsidNullRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&preview)),
        S_OK);
    ASSERT_EQ(graph->AddFilter(tee.Get(), L"Smart Tee"), S_OK);
    ASSERT_EQ(graph->AddFilter(preview.Get(), L"Preview"), S_OK);
    ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), Pin(tee.Get(), PINDIR_INPUT).Get(), &format), S_OK);
    ASSERT_EQ(graph->ConnectDirect(Pin(tee.Get(), PINDIR_OUTPUT, 0).Get(), muxIn.Get(), nullptr), S_OK);
    ASSERT_EQ(
        graph->ConnectDirect(Pin(tee.Get(), PINDIR_OUTPUT, 1).Get(), Pin(preview.Get(), PINDIR_INPUT).Get(), nullptr),
        S_OK);
  }

  testing_support::AviWriter writer;
};

TEST_P(GraphHolds, NoMoreThanTheRingLends) {
  constexpr long kFrames = 100;
  UseDelivery(Delivery::kZeroCopy);
  UseSmallCamera(0);
  CreateFilter();
  ASSERT_NO_FATAL_FAILURE(Build(GetParam().graph));
  ComPtr<IAMDroppedFrames> counts;
  ASSERT_EQ(source.As(&counts), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  // The filter starts the camera at its format's rate; the camera then goes faster on its own.
  ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 320, 240, 200.0, 0), 0);
  long delivered = 0;
  EXPECT_TRUE(
      testing_support::WaitUntil([&] { return counts->GetNumNotDropped(&delivered) == S_OK && delivered >= kFrames; }));
  // The source stops first: Wine's AVI Mux crashes on a sample that reaches it paused.
  ASSERT_EQ(source->Stop(), S_OK);
  ASSERT_EQ(media->Stop(), S_OK);
  const LONGLONG held = LentPeak();
  std::cout << GetParam().name << ": " << held << " lent samples held at most, " << delivered << " delivered, "
            << DroppedFrames() << " dropped\n";
  RecordProperty("lent_peak", static_cast<int>(held));
  EXPECT_EQ(Lending(), GetParam().lent);
  EXPECT_EQ(held > 0, GetParam().lent);
  EXPECT_LE(held, GetParam().mostHeld);
  EXPECT_LT(GetParam().mostHeld, kLentSampleCount) << "the ring lends a sample more than the graph holds";
  EXPECT_EQ(CameraState().lockedMemoryCount, 0);
  EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Graphs, GraphHolds,
                         ::testing::Values(GraphCase{"SampleGrabber", Graph::kGrabber, true, 1},
                                           GraphCase{"AviMux", Graph::kAviMux, true, 1},
                                           GraphCase{"SmartTee", Graph::kSmartTee, false, 0}),
                         [](const ::testing::TestParamInfo<GraphCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zero_copy_test
