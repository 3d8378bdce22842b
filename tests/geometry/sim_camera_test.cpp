// The simulated camera's geometry, colour and timing behaviour: what it refuses, how its
// settings follow each other.
#include <cstring>
#include <vector>

#include "tests/geometry/geometry_fixture.h"

namespace {

using geometry_test::CameraTest;
using geometry_test::CaseName;
using geometry_test::Str;

// The image AOI as the camera reports it, right and bottom exclusive.
std::string AoiOf(CTarn& c) {
  // A failed read comes back as a word that no rectangle string can match, so the caller's
  // comparison fails and shows why.
  TN_RECT a = {};
  if (c.AOI(CTarn::kAoiGetImage, &a, sizeof(a)) != 0) return "unreadable";
  // Position and size become edges: 640,512 with a size of 640 x 512 gives "640,512,1280,1024".
  return Str(RECT{a.s32X, a.s32Y, a.s32X + a.s32Width, a.s32Y + a.s32Height});
}

// Matches a fragment, so a test pins what the message is about and leaves the rest of its wording
// free.
bool HasErrorText(CTarn& c, const char* part) { return std::strstr(c.GetLastErrorText(), part) != nullptr; }

// color is the value of the scenario's color key, mode the number handed to SetColorMode.
struct ColorModeCase {
  const char* name;
  const char* color;
  int mode;
  bool accepted;
};

class SimColorModes : public CameraTest, public ::testing::WithParamInterface<ColorModeCase> {};

TEST_P(SimColorModes, FollowTheSensorKind) {
  const ColorModeCase& c = GetParam();
  Open(OneCamera(std::string("color = ") + c.color + "\n"));
  // Read before the request, because a refused mode must leave the camera in whatever mode it had.
  int before = camera->GetColorMode();
  int status = camera->SetColorMode(c.mode);
  if (c.accepted) {
    EXPECT_EQ(status, 0);
    EXPECT_EQ(camera->GetColorMode(), c.mode);
  } else {
    EXPECT_NE(status, 0);
    EXPECT_EQ(camera->GetColorMode(), before);
    EXPECT_TRUE(HasErrorText(*camera, "colour mode")) << camera->GetLastErrorText();
  }
}

// The same number can be right for one sensor and wrong for the other: 0, 1 and 12 pass on color
// and fail on mono, while 6 and 11 pass on both. 4 and 200 are refused even on color.
INSTANTIATE_TEST_SUITE_P(
    Modes, SimColorModes,
    ::testing::Values(ColorModeCase{"ColorRgb32", "color", 0, true}, ColorModeCase{"ColorRgb24", "color", 1, true},
                      ColorModeCase{"ColorRgb565", "color", 2, true}, ColorModeCase{"ColorRgb555", "color", 3, true},
                      ColorModeCase{"ColorUyvy", "color", 12, true}, ColorModeCase{"ColorY8", "color", 6, true},
                      ColorModeCase{"ColorBayer", "color", 11, true}, ColorModeCase{"Color30Bit", "color", 25, true},
                      ColorModeCase{"ColorUnknown4", "color", 4, false},
                      ColorModeCase{"ColorUnknown200", "color", 200, false}, ColorModeCase{"MonoY8", "mono", 6, true},
                      ColorModeCase{"Mono7", "mono", 7, true}, ColorModeCase{"MonoBayer", "mono", 11, true},
                      ColorModeCase{"MonoRgb32", "mono", 0, false}, ColorModeCase{"MonoRgb24", "mono", 1, false},
                      ColorModeCase{"MonoUyvy", "mono", 12, false}, ColorModeCase{"Mono12Bit", "mono", 26, false}),
    CaseName());

TEST_F(CameraTest, SimColorModeQueriesAnswerCurrentAndDefault) {
  Open(OneCamera("color = mono\n"));
  // SetColorMode doubles as a query: here the return value is a mode, not a status. 0x8001 gives
  // the default 6, and 0x8000 below gives 7, the mode set in between. 0x8005 is refused with -1.
  EXPECT_EQ(camera->SetColorMode(0x8001), 6);
  EXPECT_EQ(camera->SetColorMode(7), 0);
  EXPECT_EQ(camera->SetColorMode(0x8000), 7);
  EXPECT_EQ(camera->SetColorMode(0x8005), -1);
}

// The default sensor: 1280 x 1024, positions in steps of 4 x 2, sizes in steps of 8 x 2, at least
// 32 x 4.
struct AoiCase {
  const char* name;
  TN_RECT aoi;
  bool accepted;
};

class SimImageAoi : public CameraTest, public ::testing::WithParamInterface<AoiCase> {};

TEST_P(SimImageAoi, TakesOnlyWhatTheSensorCanReadOut) {
  const AoiCase& c = GetParam();
  Open();
  const TN_RECT& a = c.aoi;
  int status = camera->SetImageAOI(a.s32X, a.s32Y, a.s32Width, a.s32Height);
  // The camera opens with the whole sensor as its image, so after a refused request the AOI must
  // still read 0,0,1280,1024. No part of the request may be applied.
  RECT expected = c.accepted ? RECT{a.s32X, a.s32Y, a.s32X + a.s32Width, a.s32Y + a.s32Height} : RECT{0, 0, 1280, 1024};
  EXPECT_EQ(status, c.accepted ? 0 : 125);
  EXPECT_EQ(AoiOf(*camera), Str(expected));
  if (!c.accepted) {
    EXPECT_TRUE(HasErrorText(*camera, "image")) << camera->GetLastErrorText();
  }
}

// Each refused case breaks one rule and keeps the others, so a failure points at the rule. 1288
// and 24 are multiples of 8 but lie outside 32 to 1280; 648 + 640 = 1288 and 546 + 480 = 1026 pass
// the edges although position and size are fine by themselves; -4 is on the grid but negative.
// Smallest ends exactly in the far corner, 1248 + 32 = 1280 and 1020 + 4 = 1024.
INSTANTIATE_TEST_SUITE_P(
    Requests, SimImageAoi,
    ::testing::Values(AoiCase{"OnGrid", {8, 4, 640, 480}, true}, AoiCase{"WholeSensor", {0, 0, 1280, 1024}, true},
                      AoiCase{"Smallest", {1248, 1020, 32, 4}, true}, AoiCase{"OffGridWidth", {0, 0, 644, 480}, false},
                      AoiCase{"OffGridHeight", {0, 0, 640, 481}, false}, AoiCase{"OffGridX", {2, 0, 640, 480}, false},
                      AoiCase{"OffGridY", {0, 1, 640, 480}, false}, AoiCase{"TooWide", {0, 0, 1288, 480}, false},
                      AoiCase{"TooSmall", {0, 0, 24, 480}, false}, AoiCase{"PastTheRight", {648, 0, 640, 480}, false},
                      AoiCase{"PastTheBottom", {0, 546, 640, 480}, false},
                      AoiCase{"Negative", {-4, 0, 640, 480}, false}),
    CaseName());

TEST_F(CameraTest, SimResamplingShrinksTheSensorAndRefusesUnsupportedMasks) {
  Open();
  ASSERT_EQ(camera->SetImageAOI(640, 512, 640, 512), 0);
  // 0x3 halves both directions. The AOI is counted in resampled pixels, so its numbers shrink with
  // the maximum size: 640 / 2 = 320 and 512 / 2 = 256.
  ASSERT_EQ(camera->SetSubsampling(0x3), 0);
  EXPECT_EQ(camera->GetImageMaxWidth(), 640);
  EXPECT_EQ(camera->GetImageMaxHeight(), 512);
  EXPECT_EQ(AoiOf(*camera), "320,256,640,512") << "the same part of the sensor";
  // Binning works on top of the subsampling still in force, so the left edge is now 640 / 2 / 2 =
  // 160.
  ASSERT_EQ(camera->SetBinning(0x3), 0);
  EXPECT_EQ(AoiOf(*camera), "160,128,320,256");
  EXPECT_EQ(camera->SetSubsampling(0x10), 125) << "3x is not supported";
  EXPECT_EQ(camera->SetSubsampling(0xA), 125) << "two horizontal factors at once";
  // Neither refused mask may disturb the one that was set before.
  EXPECT_EQ(camera->GetSubsampling(), 0x3);
  ASSERT_EQ(camera->SetSubsampling(0), 0);
  ASSERT_EQ(camera->SetBinning(0), 0);
  // With both reductions off the AOI is back at the numbers first set, so the two halvings lost
  // nothing.
  EXPECT_EQ(AoiOf(*camera), "640,512,1280,1024");
}

TEST_F(CameraTest, SimSensorScalerDividesTheImageInItsSteps) {
  Open(OneCamera("sensor_scaler = 1.0:2.0:0.25\n"));
  // The key reads smallest, largest and step, which allows 1.0, 1.25, 1.5, 1.75 and 2.0. A factor
  // of 2.0 halves the width from 1280 to 640.
  ASSERT_EQ(camera->SetSensorScaler(0x3, 2.0), 0);
  EXPECT_EQ(camera->GetImageMaxWidth(), 640);
  BYTE info[128] = {};
  ASSERT_EQ(camera->GetSensorScalerInfo(info, sizeof(info)), 0);
  // The record is read by byte offset, the mode as an INT at 0 and the factor as a double at 32,
  // so these lines depend on its layout.
  EXPECT_EQ(*reinterpret_cast<INT*>(info), 0x3);
  EXPECT_EQ(*reinterpret_cast<double*>(info + 32), 2.0);
  EXPECT_EQ(camera->SetSensorScaler(1, 1.3), 125) << "not a step";
  // 2.25 would be the next step after 2.0, so it is the upper limit that refuses it, as 1.5 below
  // is refused for its mode alone.
  EXPECT_EQ(camera->SetSensorScaler(1, 2.25), 125) << "beyond the largest factor";
  EXPECT_EQ(camera->SetSensorScaler(0x4, 1.5), 125) << "unsupported mode";
  // 64 bytes would cover both fields read above, yet the call is refused: the size of the record
  // is checked, not just the part a caller needs.
  EXPECT_EQ(camera->GetSensorScalerInfo(info, 64), 125) << "record too small";
  // Mode 0 switches the scaler off, and its factor of 0.0 is accepted although it lies below the
  // smallest step.
  ASSERT_EQ(camera->SetSensorScaler(0, 0.0), 0);
  EXPECT_EQ(camera->GetImageMaxWidth(), 1280);
}

TEST_F(CameraTest, SimFormatsOnlySensorChangesSizeOnlyThroughFormats) {
  Open(OneCamera("sensor_id = 523\nmax_width = 2592\nmax_height = 1944\n"));
  EXPECT_FALSE(camera->IsArbitraryAoiSupported());
  // 155 is the answer for something this camera cannot do, unlike 125 for a bad argument.
  EXPECT_EQ(camera->SetImageSize(640, 480), 155);
  EXPECT_EQ(camera->SetImageSize(2592, 1944), 0) << "its present size is accepted again";
  ASSERT_EQ(camera->SetImageFormatForSize(640, 480, true), 0);
  // The format is centred on the sensor: (2592 - 640) / 2 = 976 and (1944 - 480) / 2 = 732, then
  // 640 and 480 are added for the right and bottom edges.
  EXPECT_EQ(AoiOf(*camera), "976,732,1616,1212");
  EXPECT_EQ(camera->SetImageFormat(1), 125) << "no such format";
  EXPECT_TRUE(HasErrorText(*camera, "image format 1")) << camera->GetLastErrorText();

  UINT count = 0;
  ASSERT_EQ(camera->GetImageFormatCount(&count), 0);
  // A header of 24 bytes is followed by 192 bytes per format, so the 12 formats expected below
  // need 24 + 2304 = 2328.
  std::vector<BYTE> buffer(24 + 192 * count);
  auto* list = reinterpret_cast<TN_IMAGE_FORMAT_LIST*>(buffer.data());
  // The entry size and count are filled in before the call, since they describe the buffer that
  // the library is to fill.
  list->nSizeOfListEntry = 192;
  list->nNumListElements = count;
  EXPECT_EQ(camera->GetImageFormatList(list, static_cast<UINT>(buffer.size()) - 1), 125) << "buffer one byte short";
  ASSERT_EQ(camera->GetImageFormatList(list, static_cast<UINT>(buffer.size())), 0);
  std::string formats;
  for (UINT i = 0; i < count; ++i) {
    const TN_IMAGE_FORMAT_INFO& f = list->FormatInfo[i];
    formats += Str(f.nFormatID) + ":" + Str(static_cast<int>(f.nWidth)) + "x" + Str(static_cast<int>(f.nHeight)) + ":" +
               Str(static_cast<int>(f.nSupportedCaptureModes)) + " ";
  }
  // Size alone does not identify a format: 13 and 31 are both 640x480, 12 and 32 both 800x480, and
  // they differ in their capture modes, 19 against 3.
  EXPECT_EQ(formats,
            "4:2592x1944:19 5:2048x1536:19 6:1920x1080:19 20:1600x1200:19 8:1280x960:19 9:1024x768:19 "
            "18:800x600:19 12:800x480:19 13:640x480:19 14:320x240:19 31:640x480:3 32:800x480:3 ");
}

TEST_F(CameraTest, SimOldLibraryDoesNotKnowTheRangeCommands) {
  Open(OneCamera("", "version = 2.1.255"));
  TN_POINT pair = {};
  // With this version the minimum is unknown and gives 155, while the maximum still works, so
  // callers cannot treat the two commands as a pair.
  EXPECT_EQ(camera->AOI(CTarn::kAoiGetSizeMin, &pair, sizeof(pair)), 155);
  EXPECT_EQ(camera->AOI(CTarn::kAoiGetSizeMax, &pair, sizeof(pair)), 0);
  EXPECT_EQ(camera->AOI(CTarn::kAoiGetSize, &pair, 4), 125) << "record of the wrong size";
}

TEST_F(CameraTest, SimMeasurementAreasStayInsideTheImage) {
  Open();
  ASSERT_EQ(camera->SetAutoBrightnessAoi(100, 50, 200, 100), 0);
  // The area ran from 100,50 to 300,150. The smaller image cuts its right and bottom edges to 160
  // and 120 and leaves its corner in place.
  ASSERT_EQ(camera->SetImageAOI(0, 0, 160, 120), 0);
  EXPECT_EQ(Str(camera->GetAutoBrightnessAoi()), "100,50,160,120");
  // The new image starts at 640,512, beyond the old area, so nothing of that area is left to keep.
  // Areas are given in sensor positions, not relative to the image.
  ASSERT_EQ(camera->SetImageAOI(640, 512, 320, 240), 0);
  EXPECT_EQ(Str(camera->GetAutoBrightnessAoi()), "640,512,960,752") << "an area left empty covers the image";
  TN_RECT outside = {0, 0, 64, 64};
  EXPECT_EQ(camera->AOI(CTarn::kAoiSetAutoWb, &outside, sizeof(outside)), 125);
}

// Timing of the default sensor at 40 MHz: 37.5 us a line, 1066 lines for the whole sensor.
TEST_F(CameraTest, SimFrameRateIsClampedByTheFrameTimeThatHeightAndClockAllow) {
  Open();
  // 1066 lines x 37.5 us = 0.039975 s, which caps the rate at about 25.016 fps.
  EXPECT_NEAR(camera->SetFrameRateAndGet(1000.0), 1.0 / 0.039975, 1e-9);
  ASSERT_EQ(camera->SetImageSize(640, 480), 0);
  // The frame time has 42 lines more than the image: 1024 + 42 = 1066 before, 480 + 42 = 522 now,
  // and 522 x 37.5 us = 0.019575 s.
  EXPECT_NEAR(camera->SetFrameRateAndGet(1000.0), 1.0 / 0.019575, 1e-9) << "fewer lines, faster frames";
  EXPECT_NEAR(camera->SetFrameRateAndGet(0.1), 1.0 / (65535 * 37.5e-6), 1e-3) << "at most 65535 lines";
  ASSERT_EQ(camera->SetFrameRateAndGet(50.0), 50.0);
  // Half the clock doubles the line to 75 us, so 522 lines take 0.03915 s and the 50 fps just set
  // can no longer be held.
  ASSERT_EQ(camera->SetPixelClock(20), 0);
  EXPECT_NEAR(camera->GetFrameRate(), 1.0 / 0.03915, 1e-9) << "a slower clock lowers the rate";
  EXPECT_EQ(camera->SetPixelClock(4), 125) << "below the range";
  EXPECT_EQ(camera->SetPixelClock(87), 125) << "above the range";
  EXPECT_EQ(camera->GetPixelClock(), 20);
  EXPECT_EQ(camera->SetFrameRateAndGet(0.0), -1.0);
  EXPECT_EQ(camera->SetFrameRateAndGet(-5.0), -1.0);
  EXPECT_NEAR(camera->GetFramesPerSecond(), 1.0 / 0.03915, 1e-9) << "not live: the set rate";
}

TEST_F(CameraTest, SimExposureNeverExceedsTheFrameTime) {
  Open();
  ASSERT_EQ(camera->SetImageSize(640, 480), 0);
  // One frame at 25 fps lasts 1000 / 25 = 40 ms, so the rate limits the exposure and not the other
  // way round.
  EXPECT_EQ(camera->SetExposureAndGet(1000.0), 40.0) << "cut to the frame time at 25 fps";
  EXPECT_EQ(camera->GetFrameRate(), 25.0) << "a long exposure does not slow the camera";
  EXPECT_EQ(camera->SetFrameRateAndGet(50.0), 50.0);
  EXPECT_EQ(camera->GetExposure(), 20.0) << "a faster rate shortens the exposure";
  EXPECT_EQ(camera->SetFrameRateAndGet(10.0), 10.0);
  EXPECT_EQ(camera->GetExposure(), 20.0) << "a slower rate leaves it";
  double min = 0, max = 0, inc = 0;
  ASSERT_EQ(camera->GetExposureRange(&min, &max, &inc), 0);
  // The upper limit follows the present rate, 1000 / 10 = 100 ms, even though the exposure itself
  // stayed at 20.
  EXPECT_EQ(max, 100.0);
  EXPECT_EQ(camera->SetExposureAndGet(0.0), 100.0) << "0 asks for the longest";
  EXPECT_EQ(camera->SetExposureAndGet(0.001), 0.01) << "at least the shortest";
  EXPECT_EQ(camera->SetExposureAndGet(-1.0), -1.0);
  EXPECT_EQ(camera->GetExposure(), 0.01);
  ASSERT_EQ(camera->SetExposureAndGet(30.0), 30.0);
  ASSERT_EQ(camera->SetImageSize(1280, 1024), 0);
  EXPECT_EQ(camera->GetFrameRate(), 10.0) << "still within the range of the higher image";
  ASSERT_EQ(camera->SetPixelClock(5), 0);
  EXPECT_NEAR(camera->GetFrameRate(), 1.0 / 0.3198, 1e-9);
  EXPECT_EQ(camera->GetExposure(), 30.0);
}

struct BadScenarioCase {
  const char* name;
  const char* keys;
  const char* message;
};

class SimScenarioKeys : public CameraTest, public ::testing::WithParamInterface<BadScenarioCase> {};

TEST_P(SimScenarioKeys, RefuseValuesTheSensorCannotHave) {
  const BadScenarioCase& c = GetParam();
  // The scenario is loaded directly, because the refusal itself is the result under test.
  EXPECT_EQ(simctl_LoadScenario(OneCamera(c.keys).c_str()), -1);
  EXPECT_NE(std::strstr(simctl_GetLastError(), c.message), nullptr) << simctl_GetLastError();
}

// The message must name the offending key. 1020 is no multiple of 8, and 2592x1944 is too big only
// because these keys leave the sensor at its default 1280 x 1024.
INSTANTIATE_TEST_SUITE_P(
    Values, SimScenarioKeys,
    ::testing::Values(BadScenarioCase{"FormatOffGrid", "image_formats = 9:1020x768\n", "image_formats"},
                      BadScenarioCase{"FormatTooBig", "image_formats = 4:2592x1944\n", "image_formats"},
                      BadScenarioCase{"FormatSyntax", "image_formats = 9-1024x768\n", "image_formats"},
                      BadScenarioCase{"ScalerRange", "sensor_scaler = 2.0:1.0:0.5\n", "sensor_scaler"},
                      BadScenarioCase{"ArbitraryWord", "arbitrary_aoi = maybe\n", "arbitrary_aoi"},
                      BadScenarioCase{"ClockOutsideRange", "pixel_clock = 100\n", "pixel_clock"},
                      BadScenarioCase{"ClockRangeReversed", "pixel_clock_range = 10:5\n", "pixel_clock_range"},
                      BadScenarioCase{"MinSizeZero", "min_size = 0x4\n", "min_size"},
                      BadScenarioCase{"NegativeRate", "frame_rate = -1\n", "frame_rate"},
                      BadScenarioCase{"ModesTooWide", "subsampling_modes = 0x4000\n", "subsampling_modes"}),
    CaseName());

}  // namespace
