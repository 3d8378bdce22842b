// The colour format table and the mappings between camera colour modes and video subtypes.
#include <gtest/gtest.h>

#include <dshow.h>

#include "pin/color_formats.h"
#include "pin/video_media_type.h"
#include "tests/mediatypes/mediatypes_fixture.h"

namespace {

using mediatypes_test::MediaTypesTest;

struct TableRow {
  int colorMode;
  const GUID* subtype;
  WORD bits;
};
const TableRow kExpectedTable[] = {
    {0, &MEDIASUBTYPE_RGB32, 32},  {1, &MEDIASUBTYPE_RGB24, 24}, {2, &MEDIASUBTYPE_RGB565, 16},
    {2, &MEDIASUBTYPE_RGB555, 16}, {6, &MEDIASUBTYPE_RGB8, 8},   {12, &MEDIASUBTYPE_UYVY, 16},
};

TEST_F(MediaTypesTest, ColorFormatTableHasItsSixRowsInOrderWithTheCameraDepths) {
  const auto& table = CColorFormats::Table();
  ASSERT_EQ(table.size(), sizeof(kExpectedTable) / sizeof(kExpectedTable[0]));
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].colorMode, kExpectedTable[i].colorMode) << "row " << i + 1;
    EXPECT_TRUE(IsEqualGUID(*table[i].subtype, *kExpectedTable[i].subtype)) << "row " << i + 1;
    EXPECT_EQ(CVideoMediaType::BitsOfColorMode(*camera, table[i].colorMode), kExpectedTable[i].bits) << "row " << i + 1;
  }
}

struct ModeCase {
  int colorMode;
  const GUID* subtype;
};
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
  int rgb8ColorMode;
  int colorMode;
};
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

TEST(Rgb8ColorMode, ColourCamerasKeepRawAndUyvyAndEverythingElseIsGrey) {
  const int modes[] = {0, 1, 2, 3, 6, 7, 11, 12, -1};
  for (int mode : modes) {
    const int expectedColour = mode == 11 || mode == 12 ? mode : 6;
    EXPECT_EQ(CColorFormats::Rgb8ColorModeFor(true, mode), expectedColour) << "mode " << mode;
    EXPECT_EQ(CColorFormats::Rgb8ColorModeFor(false, mode), 6) << "mode " << mode;
  }
}

}  // namespace
