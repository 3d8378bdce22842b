// Live video into Wine's AVI Mux: the capture pin found by ICaptureGraphBuilder2 through its pin
// category, or connected straight to the mux with the type of the camera's colour mode. The files
// are read back with ffprobe by the live_video_avi_* tests, which compare their frame count with
// the delivered count written beside them.
#include <fstream>
#include <string>

#include "tests/support/live_graph.h"
#include "tests/support/avi_capture.h"
#include "tests/support/gui_session.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace live_test {
namespace {

constexpr int kTriggered = 1;

class LiveAviTest : public LiveGraphTest {
 protected:
  // Triggers 25 frames, each taken for delivery before the next comes, so that every frame of the
  // camera reaches the mux; stops, and writes the delivered count beside the file.
  void CaptureAndRecordCount(const std::wstring& path) {
    constexpr long kFrames = 25;
    ComPtr<IAMDroppedFrames> counts;
    ASSERT_EQ(source.As(&counts), S_OK);
    long delivered = -1, dropped = -1;
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    for (long frame = 1; frame <= kFrames; ++frame) {
      ASSERT_NO_FATAL_FAILURE(TriggerFrame());
      ASSERT_TRUE(testing_support::WaitUntil([&] {
        return counts->GetNumNotDropped(&delivered) == S_OK && delivered >= frame;
      })) << "frame "
          << frame;
    }
    // The graph pauses the mux before the source, and Wine's AVI Mux crashes on a sample that
    // reaches it paused: the source is stopped first, which ends its last delivery into the running
    // mux. Its counts are read before the graph's stop, whose pause starts a new activation.
    ASSERT_EQ(source->Stop(), S_OK);
    ASSERT_EQ(counts->GetNumNotDropped(&delivered), S_OK);
    ASSERT_EQ(counts->GetNumDropped(&dropped), S_OK);
    EXPECT_EQ(delivered, kFrames);
    EXPECT_EQ(dropped, 0);
    ASSERT_EQ(media->Stop(), S_OK);
    std::ofstream(std::string(path.begin(), path.end()) + ".frames") << delivered << "\n";
    writer.Reset();
    ReleaseGraph();
  }

  testing_support::AviWriter writer;
};

TEST_F(LiveAviTest, CaptureGraphBuilderFindsTheCapturePinAndWritesRgb32) {
  UseSmallCamera(0, kTriggered);
  CreateFilter();
  const std::wstring path = testing_support::ArtefactPath(L"live_rgb32.avi");
  ASSERT_NO_FATAL_FAILURE(writer.Add(graph.Get(), path));
  ASSERT_NO_FATAL_FAILURE(testing_support::RenderCapturePin(graph.Get(), source.Get(), writer.mux.Get()));
  CaptureAndRecordCount(path);
}

struct DirectCase {
  const char* name;
  int colorMode;
  const GUID* subtype;
  const wchar_t* file;
};

class LiveAviDirectTest : public LiveAviTest, public ::testing::WithParamInterface<DirectCase> {};

TEST_P(LiveAviDirectTest, WritesTheCameraColourMode) {
  UseSmallCamera(GetParam().colorMode, kTriggered);
  CreateFilter();
  const std::wstring path = testing_support::ArtefactPath(GetParam().file);
  ASSERT_NO_FATAL_FAILURE(writer.Add(graph.Get(), path));
  const int index = ListedIndexOf(*GetParam().subtype);
  ASSERT_GE(index, 0) << "the pin lists the subtype";
  CMediaType format = SetListedFormat(index);
  ASSERT_TRUE(format.IsValid());
  ComPtr<IPin> muxIn;
  graphkit::FindPin(writer.mux.Get(), PINDIR_INPUT, muxIn.GetAddressOf());
  ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), muxIn.Get(), &format), S_OK);
  CaptureAndRecordCount(path);
}

INSTANTIATE_TEST_SUITE_P(Formats, LiveAviDirectTest,
                         ::testing::Values(DirectCase{"Rgb24", 1, &MEDIASUBTYPE_RGB24, L"live_rgb24.avi"},
                                           DirectCase{"Uyvy", 12, &MEDIASUBTYPE_UYVY, L"live_uyvy.avi"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace live_test
