// What the pin offers (EnumMediaTypes) and accepts (QueryAccept) in a real graph, for both ways of
// building the media type list.
#include "tests/live_video/live_graph.h"

#include "pin/color_formats.h"

namespace live_test {
namespace {

const VIDEOINFOHEADER& Header(const CMediaType& type) {
  return *reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
}

// Position of the subtype in the colour format table, -1 if absent.
int TableRow(const GUID& subtype) {
  const auto& table = CColorFormats::Table();
  for (size_t i = 0; i < table.size(); ++i)
    if (IsEqualGUID(*table[i].subtype, subtype)) return static_cast<int>(i);
  return -1;
}

void ExpectVideoTypesOfSize(const std::vector<CMediaType>& types, LONG width, LONG height) {
  ASSERT_GE(types.size(), 4u);
  int previousRow = -1;
  for (const CMediaType& type : types) {
    EXPECT_TRUE(IsEqualGUID(type.majortype, MEDIATYPE_Video));
    EXPECT_TRUE(IsEqualGUID(type.formattype, FORMAT_VideoInfo));
    EXPECT_EQ(type.cbFormat, sizeof(VIDEOINFO));
    EXPECT_TRUE(type.bFixedSizeSamples);
    EXPECT_EQ(Header(type).bmiHeader.biWidth, width);
    EXPECT_EQ(Header(type).bmiHeader.biHeight, height);
    EXPECT_EQ(type.lSampleSize, Header(type).bmiHeader.biSizeImage);
    EXPECT_EQ(Header(type).AvgTimePerFrame, 400000);
    const int row = TableRow(type.subtype);
    EXPECT_GT(row, previousRow) << "colour formats come in table order, each once";
    previousRow = row;
  }
}

TEST_F(LiveGraphTest, TheImageFormatsMakeTheListWhenTheCameraTakesAnyAoi) {
  UseSmallCamera(0);
  CreateFilter();
  ExpectVideoTypesOfSize(OfferedTypes(), 320, 240);
}

TEST_F(LiveGraphTest, TheSensorSizeMakesTheListOtherwise) {
  LoadScenario("[camera]\ncamera_id = 1\narbitrary_aoi = no\nmax_width = 640\nmax_height = 480\nframe_rate = 25\n");
  CreateFilter();
  ExpectVideoTypesOfSize(OfferedTypes(), 640, 480);
}

TEST_F(LiveGraphTest, TypesWhoseRowsAreNotWholeWordsAreLeftOut) {
  LoadScenario("[camera]\ncamera_id = 1\nsize_increment = 2x2\nimage_formats = 14:638x480:0x13\nframe_rate = 25\n");
  CreateFilter();
  std::vector<CMediaType> types = OfferedTypes();
  ASSERT_FALSE(types.empty());
  for (const CMediaType& type : types) {
    EXPECT_FALSE(IsEqualGUID(type.subtype, MEDIASUBTYPE_RGB24)) << "1914-byte rows";
    EXPECT_FALSE(IsEqualGUID(type.subtype, MEDIASUBTYPE_RGB8)) << "638-byte rows";
  }
  EXPECT_GE(OfferedIndexOf(MEDIASUBTYPE_RGB565), 0) << "1276-byte rows";
}

TEST_F(LiveGraphTest, QueryAcceptTakesOfferedBareAndPartialTypesOnly) {
  UseSmallCamera(0);
  CreateFilter();
  std::vector<CMediaType> types = OfferedTypes();
  ASSERT_FALSE(types.empty());
  ComPtr<IPin> pin = SourcePin();

  CMediaType otherRate(types[0]);
  reinterpret_cast<VIDEOINFOHEADER*>(otherRate.pbFormat)->AvgTimePerFrame += 1;
  CMediaType bare;
  bare.majortype = MEDIATYPE_Video;
  bare.bFixedSizeSamples = FALSE;
  bare.lSampleSize = 0;
  CMediaType partial;
  partial.majortype = MEDIATYPE_Video;
  partial.subtype = types.back().subtype;
  CMediaType audio(types[0]);
  audio.majortype = MEDIATYPE_Audio;
  CMediaType unknownSubtype(types[0]);
  unknownSubtype.subtype = MEDIASUBTYPE_YUY2;

  struct Case {
    const char* name;
    const CMediaType* type;
    HRESULT expected;
  };
  const Case cases[] = {{"first offered", &types[0], S_OK},
                        {"last offered", &types.back(), S_OK},
                        {"bare video", &bare, S_OK},
                        {"video of an offered subtype", &partial, S_OK},
                        {"another frame time", &otherRate, S_FALSE},
                        {"audio", &audio, S_FALSE},
                        {"subtype not offered", &unknownSubtype, S_FALSE}};
  for (const Case& c : cases) EXPECT_EQ(pin->QueryAccept(c.type), c.expected) << c.name;
  EXPECT_EQ(pin->QueryAccept(nullptr), E_POINTER);
}

}  // namespace
}  // namespace live_test
