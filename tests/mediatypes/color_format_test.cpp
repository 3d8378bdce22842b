// The colour format table and the mappings between camera colour modes and video subtypes.
#include <gtest/gtest.h>

#include <dshow.h>

#include <vector>

#include "pin/color_formats.h"
#include "pin/video_info.h"
#include "pin/video_media_type.h"
#include "tests/mediatypes/mediatypes_fixture.h"

namespace {

using mediatypes_test::MediaTypesTest;

// What DirectShow says of each offered format's pixels, for a 320 x 240 image, in the order the
// pin prefers the formats.
struct PixelCase {
  const char* name;
  const GUID* subtype;
  WORD bitCount;
  DWORD compression;
  // Row bytes times rows: RGB24 gives 320 * 3 * 240 = 230400. These rows are multiples of four
  // bytes already, so no padding is added.
  DWORD sizeImage;
};
// The order is part of the expectation: entry i is compared with table row i. Both 16-bit RGB
// formats use BI_BITFIELDS, since the masks tell 565 from 555.
const PixelCase kPreferredFormats[] = {
    {"RGB32", &MEDIASUBTYPE_RGB32, 32, BI_RGB, 307200},
    {"RGB24", &MEDIASUBTYPE_RGB24, 24, BI_RGB, 230400},
    {"RGB565", &MEDIASUBTYPE_RGB565, 16, BI_BITFIELDS, 153600},
    {"RGB555", &MEDIASUBTYPE_RGB555, 16, BI_BITFIELDS, 153600},
    {"RGB8", &MEDIASUBTYPE_RGB8, 8, BI_RGB, 76800},
    {"UYVY", &MEDIASUBTYPE_UYVY, 16, MAKEFOURCC('U', 'Y', 'V', 'Y'), 153600},
};

// Each row's colour mode gives the depth through the camera object, and the type composed from it
// describes the pixels of the row's subtype.
TEST_F(MediaTypesTest, ColorFormatsInThePinsOrderDescribeTheirPixelsAsDirectShowDoes) {
  const auto& table = CColorFormats::Table();
  // Must stop the test on a mismatch, because the loop indexes kPreferredFormats by the table's
  // size.
  ASSERT_EQ(table.size(), sizeof(kPreferredFormats) / sizeof(kPreferredFormats[0]));
  for (size_t i = 0; i < table.size(); ++i) {
    const PixelCase& expected = kPreferredFormats[i];
    ASSERT_TRUE(IsEqualGUID(*table[i].subtype, *expected.subtype)) << "row " << i + 1 << " is not " << expected.name;
    const VideoFormat format = {*table[i].subtype, 320, 240,
                                CVideoMediaType::BitsOfColorMode(*camera, table[i].colorMode), 25.0};
    // Compose fills a block supplied by the caller. The vector owns it, so the type must not be
    // passed to FreeMediaType, and `bmi` below is valid as long as the vector lives.
    std::vector<BYTE> block(CVideoInfo::kFormatSize);
    AM_MEDIA_TYPE type = {};
    type.pbFormat = block.data();
    type.cbFormat = static_cast<ULONG>(block.size());
    ASSERT_TRUE(CVideoMediaType::Compose(type, format, 0)) << expected.name;
    const BITMAPINFOHEADER& bmi = mediatypes_test::InfoOf(type).bmiHeader;
    EXPECT_EQ(bmi.biBitCount, expected.bitCount) << expected.name;
    EXPECT_EQ(bmi.biCompression, expected.compression) << expected.name;
    EXPECT_EQ(bmi.biSizeImage, expected.sizeImage) << expected.name;
    EXPECT_EQ(type.lSampleSize, expected.sizeImage) << expected.name;
  }
}

struct ModeCase {
  int colorMode;
  const GUID* subtype;
};
// The mapping is not one to one: modes 6 and 11 both give RGB8. Modes without a subtype, negative
// ones included, give GUID_NULL rather than a default format.
const ModeCase kModeToSubtype[] = {
    {0, &MEDIASUBTYPE_RGB32}, {1, &MEDIASUBTYPE_RGB24}, {2, &MEDIASUBTYPE_RGB565}, {3, &MEDIASUBTYPE_RGB555},
    {6, &MEDIASUBTYPE_RGB8},  {11, &MEDIASUBTYPE_RGB8}, {12, &MEDIASUBTYPE_UYVY},  {7, &GUID_NULL},
    {4, &GUID_NULL},          {-1, &GUID_NULL},         {0xFFFF, &GUID_NULL},      {128, &GUID_NULL},
};

TEST(ColorModes, MapToTheirSubtypesAndUnknownModesToGuidNull) {
  for (const ModeCase& c : kModeToSubtype)
    EXPECT_TRUE(IsEqualGUID(CColorFormats::_ColorModeToSubtype(c.colorMode), *c.subtype)) << "mode " << c.colorMode;
}

struct SubtypeCase {
  const GUID* subtype;
  // The mode an RGB8 subtype is to stand for, as the subtype alone cannot tell 6 from 11; the
  // other subtypes ignore it.
  int rgb8ColorMode;
  int colorMode;
};
// RGB8 returns the given mode unchanged, even 12, while UYVY gives 12 although 11 is passed.
// Subtypes outside the table, GUID_NULL among them, give -1.
const SubtypeCase kSubtypeToMode[] = {
    {&MEDIASUBTYPE_RGB32, 6, 0},  {&MEDIASUBTYPE_RGB24, 6, 1},  {&MEDIASUBTYPE_RGB565, 6, 2},
    {&MEDIASUBTYPE_RGB555, 6, 3}, {&MEDIASUBTYPE_RGB8, 6, 6},   {&MEDIASUBTYPE_RGB8, 11, 11},
    {&MEDIASUBTYPE_RGB8, 12, 12}, {&MEDIASUBTYPE_UYVY, 11, 12}, {&MEDIASUBTYPE_YUY2, 6, -1},
    {&MEDIASUBTYPE_RGB4, 6, -1},  {&GUID_NULL, 6, -1},
};

TEST(Subtypes, MapToColorModesWithRgb8FollowingThePinsChoice) {
  for (const SubtypeCase& c : kSubtypeToMode)
    EXPECT_EQ(CColorFormats::_SubtypeToColorMode(*c.subtype, c.rgb8ColorMode), c.colorMode)
        << "RGB8 mode " << c.rgb8ColorMode << ", expected " << c.colorMode;
}

struct Rgb8Case {
  bool colourCamera;
  int colorMode;
  int rgb8ColorMode;
};
// Mode 11 survives on a colour camera alone: {true, 11} gives 11, {false, 11} gives 6. The other
// modes, such as 12 or the invalid -1, fall back to 6 on both kinds of camera.
const Rgb8Case kRgb8Modes[] = {
    {true, 0, 6},  {true, 1, 6},   {true, 2, 6},   {true, 3, 6},   {true, 6, 6},
    {true, 7, 6},  {true, 11, 11}, {true, 12, 6},  {true, -1, 6},  {false, 0, 6},
    {false, 6, 6}, {false, 7, 6},  {false, 11, 6}, {false, 12, 6}, {false, -1, 6},
};

// UYVY is a subtype of its own: an RGB8 type never carries its 16-bit pixels.
TEST(Rgb8ColorMode, ColourCamerasKeepRawAndEverythingElseIsGrey) {
  for (const Rgb8Case& c : kRgb8Modes)
    EXPECT_EQ(CColorFormats::Rgb8ColorModeFor(c.colourCamera, c.colorMode), c.rgb8ColorMode)
        << (c.colourCamera ? "colour" : "monochrome") << " camera, mode " << c.colorMode;
}

}  // namespace
