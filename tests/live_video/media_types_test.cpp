// What the pin lists (IAMStreamConfig), offers (EnumMediaTypes) and accepts (QueryAccept) in a
// real graph, for both ways of building the media type list.
#include "tests/support/live_graph.h"

#include "pin/color_formats.h"
#include "tests/support/pin_types.h"

namespace live_test {
namespace {

// Checks the media types of the filter's source pin from three sides: the list applications choose
// from, the types the pin's enumerator hands out, and the answers of QueryAccept. A test sets up
// the simulated camera before CreateFilter, because the filter opens the camera then and takes its
// format from it. The list tests walk the types or look for absent subtypes; the later ones start
// from CurrentFormat and compare offers and answers with it. Header casts without a check, so it
// needs a type whose pbFormat holds a VIDEOINFOHEADER.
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
  // Starting at -1 lets table row 0 pass the strict comparison below, while a subtype missing from
  // the table, also -1, fails it.
  int previousRow = -1;
  for (const CMediaType& type : types) {
    EXPECT_TRUE(IsEqualGUID(type.majortype, MEDIATYPE_Video));
    EXPECT_TRUE(IsEqualGUID(type.formattype, FORMAT_VideoInfo));
    // The block is a whole VIDEOINFO, which is larger than the VIDEOINFOHEADER that Header reads
    // from its start.
    EXPECT_EQ(type.cbFormat, sizeof(VIDEOINFO));
    EXPECT_TRUE(type.bFixedSizeSamples);
    EXPECT_EQ(Header(type).bmiHeader.biWidth, width);
    EXPECT_EQ(Header(type).bmiHeader.biHeight, height);
    EXPECT_EQ(type.lSampleSize, Header(type).bmiHeader.biSizeImage);
    // In units of 100 ns: 400000 is 40 ms, the scenario's 25 fps.
    EXPECT_EQ(Header(type).AvgTimePerFrame, 400000);
    const int row = TableRow(type.subtype);
    EXPECT_GT(row, previousRow) << "colour formats come in table order, each once";
    previousRow = row;
  }
}

TEST_F(LiveGraphTest, TheImageFormatsMakeTheListWhenTheCameraTakesAnyAoi) {
  UseSmallCamera(0);
  CreateFilter();
  ExpectVideoTypesOfSize(ListedTypes(), 320, 240);
}

TEST_F(LiveGraphTest, TheSensorSizeMakesTheListOtherwise) {
  LoadScenario("[camera]\ncamera_id = 1\narbitrary_aoi = no\nmax_width = 640\nmax_height = 480\nframe_rate = 25\n");
  CreateFilter();
  ExpectVideoTypesOfSize(ListedTypes(), 640, 480);
}

TEST_F(LiveGraphTest, TypesWhoseRowsAreNotWholeWordsAreLeftOut) {
  LoadScenario("[camera]\ncamera_id = 1\nsize_increment = 2x2\nimage_formats = 14:638x480:0x13\nframe_rate = 25\n");
  CreateFilter();
  std::vector<CMediaType> types = ListedTypes();
  // An empty list would pass the loop below without checking anything.
  ASSERT_FALSE(types.empty());
  for (const CMediaType& type : types) {
    EXPECT_FALSE(IsEqualGUID(type.subtype, MEDIASUBTYPE_RGB24)) << "1914-byte rows";
    EXPECT_FALSE(IsEqualGUID(type.subtype, MEDIASUBTYPE_RGB8)) << "638-byte rows";
  }
  EXPECT_GE(ListedIndexOf(MEDIASUBTYPE_RGB565), 0) << "1276-byte rows";
}

// The filter sets the format of the camera's configuration when it opens the camera: from then
// on the pin offers that one type, and each SetFormat the type it set.
TEST_F(LiveGraphTest, ThePinOffersOnlyTheSetFormat) {
  UseSmallCamera(1);
  CreateFilter();
  const CMediaType opened = CurrentFormat();
  ASSERT_TRUE(IsEqualGUID(opened.subtype, MEDIASUBTYPE_RGB24)) << "the camera's colour mode";
  std::vector<CMediaType> offered = testing_support::EnumeratedTypes(SourcePin().Get());
  ASSERT_EQ(offered.size(), 1u);
  // CMediaType's comparison includes the bytes of the format block, so size and frame time must
  // match as well as the subtype.
  EXPECT_TRUE(offered[0] == opened);

  const int rgb32 = ListedIndexOf(MEDIASUBTYPE_RGB32);
  ASSERT_GE(rgb32, 0);
  const CMediaType chosen = SetListedFormat(rgb32);
  ASSERT_TRUE(IsEqualGUID(chosen.subtype, MEDIASUBTYPE_RGB32));
  offered = testing_support::EnumeratedTypes(SourcePin().Get());
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_TRUE(offered[0] == chosen);
}

TEST_F(LiveGraphTest, QueryAcceptTakesTheSetFormatBareAndPartialTypesOnly) {
  UseSmallCamera(0);
  CreateFilter();
  const CMediaType set = CurrentFormat();
  ASSERT_TRUE(IsEqualGUID(set.subtype, MEDIASUBTYPE_RGB32));
  std::vector<CMediaType> listed = ListedTypes();
  const int rgb24 = ListedIndexOf(MEDIASUBTYPE_RGB24);
  ASSERT_GE(rgb24, 0);
  ComPtr<IPin> pin = SourcePin();

  // The copy has a format block of its own, so changing its frame time by 100 ns leaves `set` as
  // it was.
  CMediaType otherRate(set);
  reinterpret_cast<VIDEOINFOHEADER*>(otherRate.pbFormat)->AvgTimePerFrame += 1;
  CMediaType bare;
  bare.majortype = MEDIATYPE_Video;
  // A default CMediaType claims fixed samples of size 1; clearing both leaves the major type as
  // the one thing stated.
  bare.bFixedSizeSamples = FALSE;
  bare.lSampleSize = 0;
  CMediaType partial;
  partial.majortype = MEDIATYPE_Video;
  partial.subtype = set.subtype;
  CMediaType otherPartial;
  otherPartial.majortype = MEDIATYPE_Video;
  otherPartial.subtype = MEDIASUBTYPE_RGB24;
  CMediaType audio(set);
  audio.majortype = MEDIATYPE_Audio;
  CMediaType unknownSubtype(set);
  unknownSubtype.subtype = MEDIASUBTYPE_YUY2;

  struct Case {
    const char* name;
    const CMediaType* type;
    HRESULT expected;
  };
  // S_FALSE also counts as success for SUCCEEDED, so the exact codes are compared.
  const Case cases[] = {{"the set format", &set, S_OK},
                        {"another listed type", &listed[static_cast<size_t>(rgb24)], S_FALSE},
                        {"bare video", &bare, S_OK},
                        {"video of the set subtype", &partial, S_OK},
                        {"video of another subtype", &otherPartial, S_FALSE},
                        {"another frame time", &otherRate, S_FALSE},
                        {"audio", &audio, S_FALSE},
                        {"subtype not offered", &unknownSubtype, S_FALSE}};
  for (const Case& c : cases) EXPECT_EQ(pin->QueryAccept(c.type), c.expected) << c.name;
  EXPECT_EQ(pin->QueryAccept(nullptr), E_POINTER);
}

}  // namespace
}  // namespace live_test
