// A format the camera refuses part of, or that cannot be connected, is undone whole: SetFormat
// fails, GetFormat and what the pin offers stay, and the next run delivers the former format.
#include <string>
#include <vector>

#include "tests/format_streaming/format_graph.h"

namespace format_test {
namespace {

constexpr REFERENCE_TIME kFrameTime25 = 400000;
constexpr int kRefused = 125;  // the camera library's "invalid parameter"

struct Fault {
  const char* name;
  const char* scenario;
  const GUID* formerSubtype;  // a listed format, set before the faulty one
  SIZE formerSize;
  SIZE nextSize;  // RGB24 at 25 fps: colour mode, size and rate all differ from the former format's
  // Makes the camera refuse one step of the next SetFormat or of the reconnection it starts; null
  // where the camera refuses the step of itself. (A refused measurement area does not fail a
  // format; the filter sets none until settings give it some.)
  void (*inject)();
  // The camera call that fails: entry point and first argument after the camera handle.
  const char* refusedEntryPoint;
  const char* refusedArgument;
  bool connected;
};

class RollbackTest : public FormatGraphTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(RollbackTest, ARefusedFormatChangesNothing) {
  const Fault& row = GetParam();
  LoadScenario(row.scenario);
  CreateFilter();
  CMediaType former = StreamCaps(ListedIndexOfShape(*row.formerSubtype, row.formerSize));
  ASSERT_TRUE(former.IsValid());
  ASSERT_EQ(StreamConfig()->SetFormat(&former), S_OK);
  ASSERT_NO_FATAL_FAILURE(AddGrabberChain());
  if (row.connected) ASSERT_EQ(ConnectGrabberChainWith(&former), S_OK);
  const std::vector<CMediaType> offeredBefore = OfferedTypes();
  const SimCameraState cameraBefore = CameraState();

  CMediaType next(former);
  Reshape(&next, MEDIASUBTYPE_RGB24, BI_RGB, 24, row.nextSize);
  reinterpret_cast<VIDEOINFOHEADER*>(next.pbFormat)->AvgTimePerFrame = kFrameTime25;
  if (row.inject != nullptr) row.inject();
  const HRESULT hr = StreamConfig()->SetFormat(&next);
  EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
  EXPECT_TRUE(CameraRefused(row.refusedEntryPoint, row.refusedArgument))
      << row.refusedEntryPoint << "(" << row.refusedArgument << ") failed";

  ExpectSameCameraConfiguration(cameraBefore);
  EXPECT_TRUE(CurrentFormat() == former) << Describe(CurrentFormat());
  const std::vector<CMediaType> offered = OfferedTypes();
  ASSERT_EQ(offered.size(), offeredBefore.size());
  for (size_t i = 0; i < offered.size(); ++i) EXPECT_TRUE(offered[i] == offeredBefore[i]) << Describe(offered[i]);
  if (row.connected) {
    EXPECT_TRUE(ConnectionType() == former) << Describe(ConnectionType());
  } else {
    EXPECT_FALSE(ConnectionType().IsValid()) << "still unconnected";
    ASSERT_EQ(ConnectGrabberChainWith(nullptr), S_OK);
    EXPECT_TRUE(ConnectionType() == former) << Describe(ConnectionType());
  }
  const std::vector<Delivered> samples = StreamSamples(3);
  ExpectSamplesOfType(samples, former);
  for (const Delivered& s : samples) EXPECT_EQ(s.length, static_cast<long>(ShapeOf(former).imageSize));
}

void RefuseColourModeRgb24() { ASSERT_EQ(simctl_InjectStatusWhere("tn_SetColorMode", 1, 0, 1, kRefused), 0); }
void RefuseImageSize() { ASSERT_EQ(simctl_InjectStatusOnSet("tn_AOI", 0, 1, kRefused), 0); }
void RefuseFrameRate() { ASSERT_EQ(simctl_InjectStatusOnSet("tn_SetFrameRate", 0, 1, kRefused), 0); }
// The reconnection with the new format fails where the pin sizes its ring of image memories.
void RefuseImageMemoryOf640() { ASSERT_EQ(simctl_InjectStatusWhere("tn_AllocImageMem", 640, 0, 100, kRefused), 0); }

constexpr SIZE kSmall = {320, 240};
constexpr SIZE kLarge = {640, 480};
// Sizes of the colour camera's AOI come in steps of 8 x 2.
constexpr SIZE kOffTheAoiGrid = {404, 300};

const Fault kFaults[] = {
    {"ColourMode", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kLarge, &RefuseColourModeRgb24,
     "tn_SetColorMode", "1", false},
    {"ColourModeConnected", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kLarge, &RefuseColourModeRgb24,
     "tn_SetColorMode", "1", true},
    {"ImageSize", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kLarge, &RefuseImageSize, "tn_AOI", "1", false},
    {"ImageSizeConnected", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kLarge, &RefuseImageSize, "tn_AOI", "1",
     true},
    {"FrameRate", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kLarge, &RefuseFrameRate, "tn_SetFrameRate", "25",
     false},
    {"FrameRateConnected", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kLarge, &RefuseFrameRate,
     "tn_SetFrameRate", "25", true},
    {"MonoCameraLacksRgb24", kMonoCameraScenario, &MEDIASUBTYPE_RGB8, kSmall, kLarge, nullptr, "tn_SetColorMode", "1",
     false},
    {"MonoCameraLacksRgb24Connected", kMonoCameraScenario, &MEDIASUBTYPE_RGB8, kSmall, kLarge, nullptr,
     "tn_SetColorMode", "1", true},
    {"SizeOffTheAoiGrid", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kOffTheAoiGrid, nullptr, "tn_AOI", "1",
     false},
    {"SizeOffTheAoiGridConnected", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kOffTheAoiGrid, nullptr,
     "tn_AOI", "1", true},
    {"ImageMemoryAtTheReconnection", kColourCameraScenario, &MEDIASUBTYPE_RGB32, kSmall, kLarge,
     &RefuseImageMemoryOf640, "tn_AllocImageMem", "640", true},
};

INSTANTIATE_TEST_SUITE_P(Faults, RollbackTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace format_test
