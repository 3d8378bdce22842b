// Every format the pin lists streams: chosen with SetFormat before the pin is connected, connected
// with the type SetFormat wrote back (or by the capture graph builder), run until samples came.
#include <string>
#include <vector>

#include "tests/format_streaming/format_graph.h"

namespace format_test {
namespace {

// The GUID is held by pointer to the SDK's constant, so copies of a row stay cheap and valid;
// bitCount is what biBitCount must say.
struct ListedSubtype {
  const char* name;
  const GUID* subtype;
  WORD bitCount;
};

// What a camera's pin lists: each subtype at each size, in this order.
struct Listing {
  const char* name;
  const char* scenario;
  std::vector<ListedSubtype> subtypes;
  std::vector<SIZE> sizes;
  // The number of indices the pin must report: 6 subtypes at 3 sizes are 18 for the colour camera,
  // 1 at 2 sizes is 2 for the mono one.
  size_t Count() const { return subtypes.size() * sizes.size(); }
};

// The list is a function-local static because the rows of OfferedFormats() keep pointers to its
// elements until the tests run. It must not be copied per call or changed after it is built.
const std::vector<Listing>& Listings() {
  static const std::vector<Listing> listings = {
      {"Colour",
       kColourCameraScenario,
       {{"Rgb32", &MEDIASUBTYPE_RGB32, 32},
        {"Rgb24", &MEDIASUBTYPE_RGB24, 24},
        {"Rgb565", &MEDIASUBTYPE_RGB565, 16},
        {"Rgb555", &MEDIASUBTYPE_RGB555, 16},
        {"Rgb8", &MEDIASUBTYPE_RGB8, 8},
        {"Uyvy", &MEDIASUBTYPE_UYVY, 16}},
       {{640, 480}, {320, 240}, {160, 120}}},
      {"Mono", kMonoCameraScenario, {{"Rgb8", &MEDIASUBTYPE_RGB8, 8}}, {{640, 480}, {320, 240}}},
  };
  return listings;
}

// Direct passes the written-back type to ConnectDirect. The builder is given no type, so there the
// pin itself has to bring the set format into the connection.
enum class Connection { Direct, CaptureGraphBuilder };

// One test row; listing points into the static vector of Listings(), the other members are copies.
struct OfferedFormat {
  std::string name;
  const Listing* listing;
  int index;
  ListedSubtype subtype;
  SIZE size;
  Connection connection;
};

// One row per listed index; the first of each camera is connected by the capture graph builder.
std::vector<OfferedFormat> OfferedFormats() {
  std::vector<OfferedFormat> rows;
  for (const Listing& listing : Listings()) {
    // The index restarts for each camera and counts sizes inside subtypes, as the pin must. For
    // the colour camera Rgb565 is subtype 2 and 320x240 is size 1, so the row gets 2 * 3 + 1 = 7.
    int index = 0;
    for (const ListedSubtype& subtype : listing.subtypes) {
      for (const SIZE& size : listing.sizes) {
        const Connection connection = index == 0 ? Connection::CaptureGraphBuilder : Connection::Direct;
        // The index keeps names unique, and they use just letters, digits and underscores because
        // GoogleTest accepts nothing else in a parameter name: Colour_7_Rgb565_320x240_Direct.
        std::string name = std::string(listing.name) + "_" + std::to_string(index) + "_" + subtype.name + "_" +
                           std::to_string(size.cx) + "x" + std::to_string(size.cy) +
                           (connection == Connection::CaptureGraphBuilder ? "_Builder" : "_Direct");
        rows.push_back({name, &listing, index, subtype, size, connection});
        ++index;
      }
    }
  }
  return rows;
}

class ListingTest : public FormatGraphTest, public ::testing::WithParamInterface<Listing> {};

// The rows of OfferedFormatTest cover every index the pin lists.
TEST_P(ListingTest, ThePinListsEachSubtypeAtEachSize) {
  LoadScenario(GetParam().scenario);
  CreateFilter();
  // An exact count is needed: a further format at the end of the pin's list would otherwise be met
  // by neither the loop below nor a row of OfferedFormatTest.
  ASSERT_EQ(CapabilityCount(), static_cast<int>(GetParam().Count()));
  int index = 0;
  for (const ListedSubtype& subtype : GetParam().subtypes) {
    for (const SIZE& size : GetParam().sizes) {
      VIDEO_STREAM_CONFIG_CAPS caps = {};
      // If GetStreamCaps fails, StreamCaps returns an empty type, ShapeOf turns it into zeros and
      // the comparisons below report the index.
      const VideoShape shape = ShapeOf(StreamCaps(index, &caps));
      EXPECT_TRUE(IsEqualGUID(shape.subtype, *subtype.subtype)) << "index " << index;
      EXPECT_EQ(shape.width, size.cx) << "index " << index;
      // The sign counts here: a listed type has to carry a positive height. The connected type
      // further down is compared by its absolute height.
      EXPECT_EQ(shape.height, size.cy) << "index " << index;
      EXPECT_EQ(shape.bitCount, subtype.bitCount) << "index " << index;
      // The capabilities take in the listed type: its size and its frame time.
      EXPECT_TRUE(IsEqualGUID(caps.guid, FORMAT_VideoInfo)) << "index " << index;
      EXPECT_LE(caps.MinOutputSize.cx, size.cx) << "index " << index;
      EXPECT_LE(caps.MinOutputSize.cy, size.cy) << "index " << index;
      EXPECT_GE(caps.MaxOutputSize.cx, size.cx) << "index " << index;
      EXPECT_GE(caps.MaxOutputSize.cy, size.cy) << "index " << index;
      EXPECT_LE(caps.MinFrameInterval, shape.frameTime) << "index " << index;
      EXPECT_GE(caps.MaxFrameInterval, shape.frameTime) << "index " << index;
      ++index;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, ListingTest, ::testing::ValuesIn(Listings()),
                         [](const auto& info) { return std::string(info.param.name); });

class OfferedFormatTest : public FormatGraphTest, public ::testing::WithParamInterface<OfferedFormat> {};

TEST_P(OfferedFormatTest, StreamsOnceSetBeforeConnecting) {
  const OfferedFormat& row = GetParam();
  LoadScenario(row.listing->scenario);
  CreateFilter();
  // The same object goes through the whole test: SetFormat overwrites it with the applied type,
  // and that version is used for the direct connection.
  CMediaType chosen = StreamCaps(row.index);
  ASSERT_TRUE(chosen.IsValid());
  ASSERT_TRUE(IsEqualGUID(chosen.subtype, *row.subtype.subtype)) << Describe(chosen);
  ASSERT_EQ(StreamConfig()->SetFormat(&chosen), S_OK) << Describe(chosen);

  ASSERT_NO_FATAL_FAILURE(AddGrabberChain());
  if (row.connection == Connection::Direct) {
    ASSERT_EQ(ConnectGrabberChainWith(&chosen), S_OK) << "the written-back type connects";
  } else {
    // No type is handed over here, so the checks below also show that the connection took what
    // SetFormat had left on the pin.
    ASSERT_NO_FATAL_FAILURE(RenderGrabberChain());
  }
  const CMediaType connected = ConnectionType();
  const VideoShape shape = ShapeOf(connected);
  EXPECT_TRUE(IsEqualGUID(shape.subtype, *row.subtype.subtype)) << Describe(connected);
  EXPECT_EQ(shape.width, row.size.cx);
  EXPECT_EQ(std::abs(shape.height), row.size.cy);
  EXPECT_EQ(shape.bitCount, row.subtype.bitCount);
  EXPECT_TRUE(connected == CurrentFormat()) << "GetFormat answers the connection type";
  ExpectCameraMakes(connected);

  // Three samples give two pairs of neighbours whose frame numbers and start times can be
  // compared.
  const std::vector<Delivered> samples = StreamSamples(3);
  ExpectSamplesOfType(samples, connected);
}

INSTANTIATE_TEST_SUITE_P(Listed, OfferedFormatTest, ::testing::ValuesIn(OfferedFormats()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace format_test
