// The frame marker that makes live video visibly live: in every colour mode and line layout, down
// to images whose stamp spans several lines, a memory written again holds exactly the pattern,
// the new frame's marker alone and its stamp, padding untouched; successive frames differ in a
// few lines of the top right corner below the stamp's line only.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/acquisition/live_fixture.h"
#include "tests/support/expected_frame.h"

namespace acquisition_test {
namespace {

using testing_support::ExpectedFrame;
using testing_support::FrameGeometry;

struct Shape {
  const char* name;
  int colorMode;
  int bits;
  int width;
  int height;
};

const Shape kModes[] = {
    {"Rgb32", 0, 32, 162, 60},
    {"Rgb24", 1, 24, 162, 60},
    {"Rgb565", 2, 16, 162, 60},
    {"Rgb555", 3, 16, 162, 60},
    {"Mono8", 6, 8, 162, 60},
    {"RawBayer8", 11, 8, 162, 60},
    {"Uyvy", 12, 16, 162, 60},
    {"Mono16", 28, 16, 162, 60},
    {"Mono8StampOverThreeLines", 6, 8, 8, 40},
    {"Mono8SmallestImage", 6, 8, 32, 4},
    {"Rgb32LargeDigits", 0, 32, 1280, 1024},
};

struct Layout {
  const char* name;
  int padding;
  int align;
};

const Layout kLayouts[] = {{"Packed", 0, 1}, {"Padded", 6, 8}};

class FrameMarker : public LiveTest, public ::testing::WithParamInterface<std::tuple<Shape, Layout>> {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    const Layout& layout = std::get<1>(GetParam());
    LoadScenario("[camera]\ncamera_id = 1\ndevice_id = 5\npitch_padding = " + std::to_string(layout.padding) +
                 "\npitch_align = " + std::to_string(layout.align) + "\n");
    camera = std::make_unique<CTarn>();
    ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
    const Shape& shape = std::get<0>(GetParam());
    Configure(shape.colorMode, shape.width, shape.height, 25.0);
    ring = AllocRing(1, shape.bits);
    INT w = 0, h = 0, bits = 0;
    ASSERT_EQ(camera->InquireImageMem(ring[0].address, ring[0].id, &w, &h, &bits, &geometry.pitch), 0);
    geometry.colorMode = shape.colorMode;
    geometry.width = shape.width;
    geometry.height = shape.height;
    geometry.bitsPerPixel = shape.bits;
  }
  sim::FrameStamp Stamp(uint64_t frameNumber) const {
    return sim::FrameStamp{5, frameNumber, static_cast<uint32_t>(ring[0].id)};
  }

  std::vector<Memory> ring;
  FrameGeometry geometry{};
};

// Frame 8 lights every cell any other digit lights: a marker drawn over the last one without
// clearing it would still read 8 after frame 9.
TEST_P(FrameMarker, AMemoryWrittenAgainShowsTheNewNumberAlone) {
  for (uint64_t number = 1; number <= 10; ++number) {
    ASSERT_EQ(camera->FreezeVideo(0), 0);
    EXPECT_TRUE(CopyOf(ring[0]) == ExpectedFrame(geometry, Stamp(number))) << "frame " << number;
  }
  EXPECT_EQ(StampOf(ring[0]).frameNumber, 10u);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FrameMarker,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(kLayouts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

class MarkerMotion : public LiveTest {};

TEST_F(MarkerMotion, SuccessiveFramesDifferInAFewLinesOfTheTopRightCornerOnly) {
  const int w = 1280, h = 1024, pitch = w * 4;
  Configure(0, w, h, 25.0);
  std::vector<Memory> ring = AllocRing(1, 32);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  std::vector<char> first = CopyOf(ring[0]);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  std::vector<char> second = CopyOf(ring[0]);
  ASSERT_EQ(first.size(), second.size());

  int changedLines = 0, firstChangedLine = -1;
  for (int y = 0; y < h; ++y) {
    bool changed = false;
    for (int at = y == 0 ? static_cast<int>(sim::kFrameStampSize) : 0; at < pitch; ++at) {
      if (first[static_cast<size_t>(y) * pitch + at] == second[static_cast<size_t>(y) * pitch + at]) continue;
      EXPECT_GE(at, pitch / 2) << "a change left of the middle, line " << y;
      changed = true;
    }
    if (!changed) continue;
    if (firstChangedLine < 0) firstChangedLine = y;
    ++changedLines;
  }
  EXPECT_GT(changedLines, 0) << "the video would not show that it is live";
  EXPECT_LE(changedLines, 32);
  EXPECT_GE(firstChangedLine, 1) << "the marker touched the stamp's line";
  EXPECT_LT(firstChangedLine + changedLines, h / 8);
}

}  // namespace
}  // namespace acquisition_test
