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
  // Every frame of 25 triggered reaches the mux; the delivered count is written beside the file.
  void CaptureAndRecordCount(const std::wstring& path) {
    constexpr long kFrames = 25;
    const long delivered = RunTriggeredFrames(kFrames);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(delivered, kFrames);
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
