// The pattern source as a capture source: ICaptureGraphBuilder2 finds its capture pin through
// IKsPropertySet and renders it into Wine's AVI Mux, which writes through the IStream sink of
// tools/graphkit. The files are checked with ffprobe by the dshow_avi_* tests.
#include <gtest/gtest.h>

#include <string>

#include "dshow/media_type.h"
#include "tests/dshow/pattern_module.h"
#include "tests/dshow/testfilter/pattern_stream.h"
#include "tests/support/avi_capture.h"
#include "tests/support/gui_session.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace {

using dshow_test::PatternModule;

class AviCapture : public dshow_test::PatternGraphTest {
 protected:
  void ReleaseParts() override { writer.Reset(); }

  // Runs until the mux has taken the end of the source's stream of `frames` frames, then stops
  // the graph (the mux writes its index in Stop). Neither the mux nor the sink tells the graph of
  // the end of the stream, so the source counts it.
  void CaptureFrames(LONG frames) {
    ASSERT_EQ(control->SetFrameLimit(frames), S_OK);
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    EXPECT_TRUE(testing_support::WaitUntil([this] { return Counters().endsOfStream == 1; }));
    EXPECT_EQ(Counters().framesFilled, frames);
    EXPECT_EQ(media->Stop(), S_OK);
  }

  static LONGLONG FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }

  testing_support::AviWriter writer;
};

TEST_F(AviCapture, CaptureGraphBuilderRendersTheCapturePin) {
  const std::wstring path = testing_support::ArtefactPath(L"capture_builder_rgb32.avi");
  ASSERT_NO_FATAL_FAILURE(writer.Add(graph.Get(), path));
  ASSERT_NO_FATAL_FAILURE(testing_support::RenderCapturePin(graph.Get(), source.Get(), writer.mux.Get()));
  // Our preferred type wins: RGB32 320 x 240.
  ComPtr<IPin> out;
  graphkit::FindPin(source.Get(), PINDIR_OUTPUT, out.GetAddressOf());
  AM_MEDIA_TYPE connected;
  ASSERT_EQ(out->ConnectionMediaType(&connected), S_OK);
  EXPECT_TRUE(IsEqualGUID(connected.subtype, MEDIASUBTYPE_RGB32));
  FreeMediaType(connected);

  CaptureFrames(30);
  ReleaseGraph();
  EXPECT_GT(FileSize(path), 30LL * 320 * 240 * 4);
}

TEST_F(AviCapture, MuxDirectlyBehindTheSource) {
  const std::wstring path = testing_support::ArtefactPath(L"direct_mux_rgb24_176x144.avi");
  ASSERT_NO_FATAL_FAILURE(writer.Add(graph.Get(), path));
  AM_MEDIA_TYPE* type = nullptr;
  ASSERT_TRUE(dshow_test::PatternTypeAt(source.Get(), 5, &type));
  ComPtr<IPin> out, muxIn;
  graphkit::FindPin(source.Get(), PINDIR_OUTPUT, out.GetAddressOf());
  graphkit::FindPin(writer.mux.Get(), PINDIR_INPUT, muxIn.GetAddressOf());
  HRESULT hr = graph->ConnectDirect(out.Get(), muxIn.Get(), type);
  DeleteMediaType(type);
  ASSERT_EQ(hr, S_OK);
  CaptureFrames(20);
  ReleaseGraph();
  EXPECT_GT(FileSize(path), 20LL * 176 * 144 * 3);
}

}  // namespace
