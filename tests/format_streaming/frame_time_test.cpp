// The frame time of a set format: 0 or one below the camera's shortest asks for its highest rate,
// one above its longest for its lowest, and one in between for that rate; SetFormat writes back
// the frame time the camera then runs at.
#include <string>

#include "tests/format_streaming/format_graph.h"

namespace format_test {
namespace {

// The camera runs its frame times in steps of 1 us.
constexpr REFERENCE_TIME kCameraStep = 10;

enum class Expected { Shortest, Longest, Asked };

struct FrameTimeRequest {
  const char* name;
  REFERENCE_TIME frameTime;
  Expected expected;
};

class FrameTimeTest : public FormatGraphTest, public ::testing::WithParamInterface<FrameTimeRequest> {};

TEST_P(FrameTimeTest, TheCameraRunsAtTheRateWrittenBack) {
  LoadScenario(kColourCameraScenario);
  CreateFilter();
  // The camera opens at 640x480: the frame time range of the capabilities is the one of this size.
  const int index = ListedIndexOfShape(MEDIASUBTYPE_RGB24, {640, 480});
  VIDEO_STREAM_CONFIG_CAPS caps = {};
  CMediaType requested = StreamCaps(index, &caps);
  ASSERT_TRUE(requested.IsValid());
  reinterpret_cast<VIDEOINFOHEADER*>(requested.pbFormat)->AvgTimePerFrame = GetParam().frameTime;
  ASSERT_EQ(StreamConfig()->SetFormat(&requested), S_OK);

  const REFERENCE_TIME written = ShapeOf(requested).frameTime;
  const REFERENCE_TIME expected = GetParam().expected == Expected::Shortest  ? caps.MinFrameInterval
                                  : GetParam().expected == Expected::Longest ? caps.MaxFrameInterval
                                                                             : GetParam().frameTime;
  EXPECT_LE(std::llabs(written - expected), kCameraStep) << written;
  EXPECT_GE(written, caps.MinFrameInterval);
  EXPECT_LE(written, caps.MaxFrameInterval);
  EXPECT_TRUE(CurrentFormat() == requested) << Describe(CurrentFormat());
  ExpectCameraMakes(requested);
}

INSTANTIATE_TEST_SUITE_P(Requests, FrameTimeTest,
                         ::testing::Values(FrameTimeRequest{"Zero", 0, Expected::Shortest},
                                           FrameTimeRequest{"BelowTheShortest", 1, Expected::Shortest},
                                           FrameTimeRequest{"AboveTheLongest", 100000000, Expected::Longest},
                                           FrameTimeRequest{"ThirtyPerSecond", 333333, Expected::Asked}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace format_test
