// GetStreamCaps as capture applications read it: every index below the count answers with a type
// and filled capabilities, and the figures never overflow or vanish.
#include <vfwmsgs.h>

#include <climits>

#include "tests/stream_config/stream_config_fixture.h"

namespace stream_config_test {
namespace {

// Reads one entry and frees the media type the call allocated, so callers own nothing. A caller
// that wants the type passes its own object. After a failed call the capabilities are returned as
// they stand, zeroed beforehand.
VIDEO_STREAM_CONFIG_CAPS CapsOf(IAMStreamConfig* config, int index, CMediaType* type = nullptr) {
  VIDEO_STREAM_CONFIG_CAPS caps = {};
  AM_MEDIA_TYPE* listed = nullptr;
  EXPECT_EQ(config->GetStreamCaps(index, &listed, reinterpret_cast<BYTE*>(&caps)), S_OK) << "index " << index;
  // Copied before the deletion below; the CMediaType assignment duplicates the format block as
  // well, so the copy outlives the listed type.
  if (listed != nullptr && type != nullptr) *type = *listed;
  if (listed != nullptr) DeleteMediaType(listed);
  return caps;
}

// Gives the first entry of the subtype, or -1, which callers must rule out before they use the
// result as an index.
int IndexOf(const std::vector<CMediaType>& types, const GUID& subtype) {
  for (size_t i = 0; i < types.size(); ++i)
    if (IsEqualGUID(types[i].subtype, subtype)) return static_cast<int>(i);
  return -1;
}

TEST_F(StreamConfigTest, EveryIndexBelowTheCountAnswersAndNoneBeyond) {
  CreateFilter();
  int count = 0, size = 0;
  ASSERT_EQ(config->GetNumberOfCapabilities(&count, &size), S_OK);
  // The size of VIDEO_STREAM_CONFIG_CAPS, and so the length of the raw buffer further down.
  EXPECT_EQ(size, 128);
  ASSERT_GT(count, 0);
  for (int i = 0; i < count; ++i) {
    CMediaType type;
    const VIDEO_STREAM_CONFIG_CAPS caps = CapsOf(config.Get(), i, &type);
    EXPECT_TRUE(IsEqualGUID(type.majortype, MEDIATYPE_Video)) << i;
    EXPECT_TRUE(IsEqualGUID(caps.guid, FORMAT_VideoInfo)) << i;
    EXPECT_GT(caps.MinFrameInterval, 0) << i;
    EXPECT_GE(caps.MaxFrameInterval, caps.MinFrameInterval) << i;
    EXPECT_LE(caps.MinOutputSize.cx, caps.MaxOutputSize.cx) << i;
    EXPECT_GT(caps.MaxBitsPerSecond, 0) << i;
  }

  // An address that is never followed: it only makes the pointer non-null, so that a null
  // afterwards is the call's doing. It is put back before each further call for the same reason.
  AM_MEDIA_TYPE* type = reinterpret_cast<AM_MEDIA_TYPE*>(0x1);
  BYTE caps[128] = {};
  // The count is the first index past the end and answers S_FALSE, which SUCCEEDED takes for
  // success; a negative index is an error.
  EXPECT_EQ(config->GetStreamCaps(count, &type, caps), S_FALSE);
  EXPECT_EQ(type, nullptr) << "a failed call leaves no type behind";
  type = reinterpret_cast<AM_MEDIA_TYPE*>(0x1);
  EXPECT_EQ(config->GetStreamCaps(-1, &type, caps), E_INVALIDARG);
  EXPECT_EQ(type, nullptr);
  type = reinterpret_cast<AM_MEDIA_TYPE*>(0x1);
  EXPECT_EQ(config->GetStreamCaps(0, &type, nullptr), E_POINTER);
  EXPECT_EQ(type, nullptr);
  EXPECT_EQ(config->GetNumberOfCapabilities(nullptr, &size), E_POINTER);
}

// On a camera that takes any AOI, every width the capabilities allow gives rows of whole 4-byte
// multiples: the granularity is that of the AOI and of the pixel size together.
struct GranularityCase {
  const char* name;
  const char* sizeIncrement;
  const GUID* subtype;
  LONG granularityX;
};
// The result is the least common multiple of the AOI step and the width that fills whole 4-byte
// words. RGB24 has 3 bytes a pixel and needs widths in fours, so step 2 becomes 4 and step 8 stays
// 8. RGB565 needs twos, RGB32 takes any width, and RGB8 needs fours again.
const GranularityCase kGranularities[] = {
    {"Rgb24Step2", "2x2", &MEDIASUBTYPE_RGB24, 4}, {"Rgb565Step2", "2x2", &MEDIASUBTYPE_RGB565, 2},
    {"Rgb32Step2", "2x2", &MEDIASUBTYPE_RGB32, 2}, {"Rgb8Step2", "2x2", &MEDIASUBTYPE_RGB8, 4},
    {"Rgb24Step8", "8x2", &MEDIASUBTYPE_RGB24, 8}, {"Rgb8Step8", "8x2", &MEDIASUBTYPE_RGB8, 8},
};

class Granularity : public StreamConfigTest, public ::testing::WithParamInterface<GranularityCase> {};

TEST_P(Granularity, KeepsRowsWholeWords) {
  const GranularityCase& c = GetParam();
  LoadScenario(std::string("[camera]\ncamera_id = 1\nsize_increment = ") + c.sizeIncrement + "\n");
  CreateFilter();
  const std::vector<CMediaType> types = ListedTypes();
  const int index = IndexOf(types, *c.subtype);
  ASSERT_GE(index, 0);
  const VIDEO_STREAM_CONFIG_CAPS caps = CapsOf(config.Get(), index);
  EXPECT_EQ(caps.OutputGranularityX, c.granularityX);
  EXPECT_EQ(caps.MinOutputSize.cx % c.granularityX, 0);
  // 1280 divides by every granularity in the table, so the full width stays on offer for each
  // subtype.
  EXPECT_EQ(caps.MaxOutputSize.cx, 1280);
  EXPECT_EQ(caps.MaxOutputSize.cy, 1024);
  const int bytes = HeaderOf(types[index]).bmiHeader.biBitCount / 8;
  EXPECT_EQ((caps.MinOutputSize.cx * bytes) % 4, 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, Granularity, ::testing::ValuesIn(kGranularities),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreamConfigTest, BitRatesSaturateInsteadOfOverflowing) {
  LoadScenario("[camera]\ncamera_id = 1\npixel_clock = 86\nframe_rate = 0\n");
  CreateFilter();
  const int index = IndexOf(ListedTypes(), MEDIASUBTYPE_RGB32);
  ASSERT_GE(index, 0);
  const VIDEO_STREAM_CONFIG_CAPS caps = CapsOf(config.Get(), index);
  // One frame is 41,943,040 bits, so 52 frames a second already exceed the 2,147,483,647 a LONG
  // holds. The figure stops there instead of turning negative.
  EXPECT_EQ(caps.MaxBitsPerSecond, LONG_MAX) << "1280 x 1024 x 32 bits at the camera's fastest";
  EXPECT_GT(caps.MinBitsPerSecond, 0);
}

TEST_F(StreamConfigTest, AFrameTimeRangeThatCannotBeReadLeavesTheEntrysFrameTime) {
  CreateFilter();
  CMediaType entry;
  // Read while the range query still works, to have the entry's own frame time to compare with.
  CapsOf(config.Get(), 0, &entry);
  ASSERT_EQ(simctl_InjectStatus("tn_GetFrameTimeRange", 1, 1), 0);
  const VIDEO_STREAM_CONFIG_CAPS caps = CapsOf(config.Get(), 0);
  // Both ends fall back to the same frame time, so the range shrinks to one usable value and does
  // not become 0.
  EXPECT_EQ(caps.MinFrameInterval, HeaderOf(entry).AvgTimePerFrame);
  EXPECT_EQ(caps.MaxFrameInterval, HeaderOf(entry).AvgTimePerFrame);
  EXPECT_GT(caps.MinFrameInterval, 0);
}

TEST_F(StreamConfigTest, ACameraOfFixedSizesListsEachSizeAlone) {
  LoadScenario("[camera]\ncamera_id = 1\narbitrary_aoi = no\nmax_width = 640\nmax_height = 480\n");
  CreateFilter();
  const VIDEO_STREAM_CONFIG_CAPS caps = CapsOf(config.Get(), 0);
  EXPECT_EQ(caps.MinOutputSize.cx, 640);
  EXPECT_EQ(caps.MaxOutputSize.cx, 640);
  EXPECT_EQ(caps.MinOutputSize.cy, 480);
  EXPECT_EQ(caps.MaxOutputSize.cy, 480);
  // Smallest and largest size are equal here, so there is no step between them and the granularity
  // is 0.
  EXPECT_EQ(caps.OutputGranularityX, 0);
  EXPECT_EQ(caps.OutputGranularityY, 0);
  EXPECT_EQ(caps.InputSize.cx, 640);
}

// The format's frame time lies inside the range its capabilities give, at the fastest rate too.
TEST_F(StreamConfigTest, TheFormatsFrameTimeLiesInsideItsCapabilities) {
  CreateFilter();
  CMediaType request = ListedOf(MEDIASUBTYPE_RGB24);
  // 0 cannot lie inside a range whose minimum is above 0, so the filter has to put a real frame
  // time in its place. The check therefore reads the stored format and not this request.
  HeaderOf(request).AvgTimePerFrame = 0;
  ASSERT_EQ(config->SetFormat(&request), S_OK);
  const int index = IndexOf(ListedTypes(), MEDIASUBTYPE_RGB24);
  const VIDEO_STREAM_CONFIG_CAPS caps = CapsOf(config.Get(), index);
  const REFERENCE_TIME frameTime = HeaderOf(Format()).AvgTimePerFrame;
  EXPECT_GE(frameTime, caps.MinFrameInterval);
  EXPECT_LE(frameTime, caps.MaxFrameInterval);
}

}  // namespace
}  // namespace stream_config_test
