// Frame content in every colour mode the capture driver offers: the stamp decodes, and the
// pattern reads back as colour bars over a grey ramp, with or without padded lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "tests/acquisition/live_fixture.h"
#include "tests/support/expected_frame.h"

namespace acquisition_test {
namespace {

struct Rgb {
  int r, g, b;
};

// The weights add up to 256, so the shift by 8 divides by their sum and a grey keeps its value;
// the red bar {235, 16, 16} gives 20959 >> 8 = 81.
int Luma(Rgb c) { return (77 * c.r + 150 * c.g + 29 * c.b) >> 8; }
int Clamp(double value) { return std::max(0, std::min(255, static_cast<int>(value + 0.5))); }

struct ModeCase {
  const char* name;
  int colorMode;
  int bits;
  bool grey;  // the mode carries luma only
};

// Reads pixel (x, y) back as colour, from the byte layout of each mode.
Rgb ReadPixel(const ModeCase& mode, const unsigned char* image, int pitch, int x, int y) {
  const unsigned char* line = image + static_cast<size_t>(y) * pitch;
  // Little-endian 16-bit value; the shift binds tighter than the OR.
  auto u16 = [&](int at) { return line[at] | line[at + 1] << 8; };
  switch (mode.colorMode) {
    case 0:
      return {line[x * 4 + 2], line[x * 4 + 1], line[x * 4]};
    case 1:
      return {line[x * 3 + 2], line[x * 3 + 1], line[x * 3]};
    case 2: {
      int v = u16(x * 2);
      // The bits the format drops come back as zeros: 235 held in five bits is 29 and reads as
      // 232, well inside the tolerance of ExpectNear.
      return {(v >> 11) << 3, ((v >> 5) & 63) << 2, (v & 31) << 3};
    }
    case 3: {
      int v = u16(x * 2);
      return {((v >> 10) & 31) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3};
    }
    case 12: {
      // Two pixels share four bytes, U Y V Y. Pixel 5 lies in the group at byte 8 and takes its
      // luma from pair[3], while U and V serve both pixels.
      const unsigned char* pair = line + (x / 2) * 4;
      double luma = pair[1 + 2 * (x % 2)], u = pair[0] - 128.0, v = pair[2] - 128.0;
      return {Clamp(luma + 1.402 * v), Clamp(luma - 0.344 * u - 0.714 * v), Clamp(luma + 1.772 * u)};
    }
    case 11: {  // RG/GB mosaic: read the 2 x 2 cell whose top left is (x, y), both even
      x &= ~1;
      y &= ~1;
      const unsigned char* next = line + pitch;
      line = image + static_cast<size_t>(y) * pitch;
      // Red is the top left of the cell, green its right neighbour and blue the one diagonally
      // below; the second green is not read.
      return {line[x], line[x + 1], next[x + 1]};
    }
    default:
      return {line[x], line[x], line[x]};
  }
}

// A mode without colour can only be compared by luma. The colour modes get a wider margin per
// channel, because 5-bit channels and the YUV conversion both lose precision.
void ExpectNear(const ModeCase& mode, Rgb actual, Rgb expected, const char* where) {
  if (mode.grey) {
    EXPECT_NEAR(Luma(actual), Luma(expected), 8) << where;
    return;
  }
  EXPECT_NEAR(actual.r, expected.r, 14) << where;
  EXPECT_NEAR(actual.g, expected.g, 14) << where;
  EXPECT_NEAR(actual.b, expected.b, 14) << where;
}

// The bits size the image memory and tell where a line's padding begins, so they must agree with
// the colour mode.
const ModeCase kModes[] = {
    {"Rgb32", 0, 32, false}, {"Rgb24", 1, 24, false},     {"Rgb565", 2, 16, false}, {"Rgb555", 3, 16, false},
    {"Mono8", 6, 8, true},   {"RawBayer8", 11, 8, false}, {"Uyvy", 12, 16, false},
};

struct Layout {
  const char* name;
  int padding;
  int align;
};

const Layout kLayouts[] = {{"Packed", 0, 1}, {"Padded", 6, 8}};

class FrameContent : public LiveTest, public ::testing::WithParamInterface<std::tuple<ModeCase, Layout>> {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    const Layout& layout = std::get<1>(GetParam());
    // The device id differs from the camera id, so a stamp carrying the wrong one of the two is
    // noticed. The camera is opened only after the scenario with this layout has been loaded.
    LoadScenario("[camera]\ncamera_id = 1\ndevice_id = 77\npitch_padding = " + std::to_string(layout.padding) +
                 "\npitch_align = " + std::to_string(layout.align) + "\n");
    camera = std::make_unique<CTarn>();
    ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  }
};

TEST_P(FrameContent, StampDecodesAndPatternReadsBack) {
  const ModeCase& mode = std::get<0>(GetParam());
  const int w = 162, h = 60;  // an odd pixel pair count for UYVY
  Configure(mode.colorMode, w, h, 25.0);
  std::vector<Memory> ring = AllocRing(1, mode.bits);
  // Both captures go into the single memory of the ring, so the stamp read below must carry frame
  // number 2.
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  ASSERT_EQ(camera->FreezeVideo(0), 0);
  INT width = 0, height = 0, bits = 0, pitch = 0;
  ASSERT_EQ(camera->InquireImageMem(ring[0].address, ring[0].id, &width, &height, &bits, &pitch), 0);
  std::vector<char> image = CopyOf(ring[0]);

  sim::FrameStamp stamp = StampOf(ring[0]);
  EXPECT_EQ(stamp.deviceId, 77u);
  EXPECT_EQ(stamp.frameNumber, 2u);
  EXPECT_EQ(stamp.memoryId, static_cast<uint32_t>(ring[0].id));

  const auto* pixels = reinterpret_cast<const unsigned char*>(image.data());
  const int barWidth = w / 8;
  const Rgb white{235, 235, 235}, red{235, 16, 16}, blue{16, 16, 235};
  // A bar is really 20.25 pixels wide; the rounded 20 still puts the samples at x = 10, 110 and
  // 130 inside bars 0, 5 and 6. Columns and rows are even, as the Bayer cell needs, and the rows
  // lie above the ramp, which starts at row 40.
  ExpectNear(mode, ReadPixel(mode, pixels, pitch, barWidth / 2 & ~1, 2), white, "white bar");
  ExpectNear(mode, ReadPixel(mode, pixels, pitch, (5 * barWidth + barWidth / 2) & ~1, 10), red, "red bar");
  ExpectNear(mode, ReadPixel(mode, pixels, pitch, (6 * barWidth + barWidth / 2) & ~1, 20), blue, "blue bar");
  // The lower third is a ramp from black to white.
  int rampY = h - 2;
  // Across 162 columns the ramp gives grey 6 at x = 4 and 247 at x = 156, so the limits of 30 and
  // 200 leave room for the loss of every mode.
  Rgb dark = ReadPixel(mode, pixels, pitch, 4, rampY), bright = ReadPixel(mode, pixels, pitch, w - 6, rampY);
  EXPECT_LT(Luma(dark), 30);
  EXPECT_GT(Luma(bright), 200);
  // Padding bytes stay zero.
  for (int y = 0; y < h; ++y)
    for (int at = w * ((mode.bits + 7) / 8); at < pitch; ++at) ASSERT_EQ(pixels[y * pitch + at], 0) << y << "," << at;
}

// Seven modes times two layouts make 14 tests, named like Rgb565Padded; the joined names must stay
// unique.
INSTANTIATE_TEST_SUITE_P(Modes, FrameContent,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::ValuesIn(kLayouts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

class WriteModes : public LiveTest {
 protected:
  // Two successive frames into the same memory, each what the camera must have drawn for it: the
  // pattern shifted by phase(frame number), the frame's marker and its stamp.
  void ExpectTwoFrames(uint64_t (*phase)(uint64_t frameNumber)) {
    Configure(0, 96, 32, 25.0);
    std::vector<Memory> ring = AllocRing(1, 32);
    for (uint64_t number = 1; number <= 2; ++number) {
      ASSERT_EQ(camera->FreezeVideo(0), 0);
      const sim::FrameStamp stamp{1, number, static_cast<uint32_t>(ring[0].id)};
      // The whole image is compared byte for byte. As both frames use one memory, anything left
      // over from frame 1 would fail the comparison for frame 2.
      EXPECT_TRUE(CopyOf(ring[0]) == testing_support::ExpectedFrame({0, 96, 32, 32, 96 * 4}, stamp, phase(number)))
          << "frame " << number;
    }
  }
  static uint64_t Still(uint64_t) { return 0; }
  // Frame 2 is expected with the pattern at phase 2, whereas Still keeps it at phase 0.
  static uint64_t Moving(uint64_t frameNumber) { return frameNumber; }
};

TEST_F(WriteModes, StampOnlyFramesChangeOnlyTheStampAndTheMarker) { ExpectTwoFrames(&Still); }

TEST_F(WriteModes, FullWriteFramesMoveThePattern) {
  // Switched on while the camera is already open, before its first frame.
  ASSERT_EQ(simctl_SetFullWrite(1, 1), 0);
  ExpectTwoFrames(&Moving);
}

TEST_F(WriteModes, FullWriteIsAScenarioOption) {
  // The scenario sets the mode here instead of the control function, and the camera must be opened
  // anew to run under it.
  LoadScenario("[camera]\ncamera_id = 1\nframe_content = full\n");
  camera = std::make_unique<CTarn>();
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  ExpectTwoFrames(&Moving);
}

TEST(FrameStamp, DamagedOrShortStampsAreRefused) {
  char image[32] = {};
  // The eight bytes of the frame number all differ, so a lost or swapped byte would show when it
  // is read back.
  sim::WriteFrameStamp(image, sim::FrameStamp{5, 0x1122334455667788ull, 9});
  sim::FrameStamp stamp;
  ASSERT_TRUE(sim::ReadFrameStamp(image, sizeof(image), &stamp));
  EXPECT_EQ(stamp.deviceId, 5u);
  EXPECT_EQ(stamp.frameNumber, 0x1122334455667788ull);
  EXPECT_EQ(stamp.memoryId, 9u);
  // The same bytes decoded a moment ago, so the refusal can only come from the size being one byte
  // short.
  EXPECT_FALSE(sim::ReadFrameStamp(image, sim::kFrameStampSize - 1, &stamp));
  // A single flipped bit must be enough for the stamp to be refused.
  image[10] ^= 1;
  EXPECT_FALSE(sim::ReadFrameStamp(image, sizeof(image), &stamp));
}

TEST(FrameStamp, ScenarioRefusesBadAcquisitionKeys) {
  // Each scenario holds just one bad key beside a valid camera id, so a refusal is down to that
  // key.
  for (const char* key : {"pitch_padding = -1", "pitch_align = 0", "frame_content = some"}) {
    EXPECT_NE(simctl_LoadScenario((std::string("[camera]\ncamera_id = 1\n") + key + "\n").c_str()), 0) << key;
  }
  // Puts the default scenario back for later tests, even if one of the texts was accepted.
  simctl_ResetScenario();
}

}  // namespace
}  // namespace acquisition_test
