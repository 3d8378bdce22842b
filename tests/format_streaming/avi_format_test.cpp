// One format of each subtype the pin lists, chosen with SetFormat and written through Wine's AVI
// Mux: the format_streaming_avi_* tests read the files back with ffprobe (size, pixel format and
// the frame count written beside each file).
#include <string>

#include "tests/format_streaming/format_graph.h"
#include "tests/support/gui_session.h"

namespace format_test {
namespace {

constexpr long kAviFrames = 12;

struct AviFormat {
  const char* name;
  const char* scenario;
  const GUID* subtype;
  SIZE size;
  const wchar_t* file;
};

class AviFormatTest : public FormatGraphTest, public ::testing::WithParamInterface<AviFormat> {};

TEST_P(AviFormatTest, TheSetFormatIsWrittenIntoTheFile) {
  LoadScenario(GetParam().scenario);
  CreateFilter();
  const int index = ListedIndexOfShape(*GetParam().subtype, GetParam().size);
  ASSERT_GE(index, 0) << "the pin lists the row's format";
  CMediaType chosen = StreamCaps(index);
  ASSERT_EQ(StreamConfig()->SetFormat(&chosen), S_OK);
  const std::wstring path = testing_support::ArtefactPath(GetParam().file);
  ASSERT_NO_FATAL_FAILURE(ConnectAviWriter(path, &chosen));
  ASSERT_TRUE(ConnectionType() == chosen) << Describe(ConnectionType());
  ExpectCameraMakes(chosen);
  CaptureIntoAvi(path, kAviFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Subtypes, AviFormatTest,
    ::testing::Values(
        AviFormat{"Rgb32", kColourCameraScenario, &MEDIASUBTYPE_RGB32, {640, 480}, L"format_rgb32.avi"},
        AviFormat{"Rgb24", kColourCameraScenario, &MEDIASUBTYPE_RGB24, {320, 240}, L"format_rgb24.avi"},
        AviFormat{"Rgb565", kColourCameraScenario, &MEDIASUBTYPE_RGB565, {160, 120}, L"format_rgb565.avi"},
        AviFormat{"Rgb555", kColourCameraScenario, &MEDIASUBTYPE_RGB555, {320, 240}, L"format_rgb555.avi"},
        AviFormat{"Rgb8Mono", kMonoCameraScenario, &MEDIASUBTYPE_RGB8, {320, 240}, L"format_rgb8.avi"},
        AviFormat{"Uyvy", kColourCameraScenario, &MEDIASUBTYPE_UYVY, {640, 480}, L"format_uyvy.avi"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace format_test
