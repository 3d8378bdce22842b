// What SetFormat applies and stores: the rate the camera runs at, the height as the options
// orient it, the size by AOI or by image format, and the caller's type written back.
#include <vfwmsgs.h>

#include <cstdlib>

#include "filter/registry_keys.h"
#include "tests/stream_config/stream_config_fixture.h"
#include "tests/support/registry_guard.h"

namespace stream_config_test {
namespace {

VIDEO_STREAM_CONFIG_CAPS CapsOfSubtype(IAMStreamConfig* config, const GUID& subtype) {
  int count = 0, size = 0;
  config->GetNumberOfCapabilities(&count, &size);
  VIDEO_STREAM_CONFIG_CAPS caps = {};
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    if (config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps)) != S_OK) break;
    const bool found = IsEqualGUID(type->subtype, subtype);
    DeleteMediaType(type);
    if (found) return caps;
  }
  ADD_FAILURE() << "no listed type of the subtype";
  return caps;
}

// Which frame time is stored for a requested one: the capabilities' bounds for requests beyond
// them (0 asks for the fastest rate), else the request.
enum class Stored { Shortest, Longest, AsRequested };
struct RateCase {
  const char* name;
  REFERENCE_TIME requested;
  Stored stored;
};
const RateCase kRates[] = {
    {"Zero", 0, Stored::Shortest},
    {"BelowTheShortest", 1, Stored::Shortest},
    {"AboveTheLongest", 100000000, Stored::Longest},
    {"TenFramesASecond", 1000000, Stored::AsRequested},
};

class FrameTime : public StreamConfigTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameTime, IsTheRateTheCameraRunsAt) {
  CreateFilter();
  CMediaType request = ListedOf(MEDIASUBTYPE_RGB24);
  HeaderOf(request).AvgTimePerFrame = GetParam().requested;
  ASSERT_EQ(config->SetFormat(&request), S_OK);
  const VIDEO_STREAM_CONFIG_CAPS caps = CapsOfSubtype(config.Get(), MEDIASUBTYPE_RGB24);
  const REFERENCE_TIME expected = GetParam().stored == Stored::Shortest  ? caps.MinFrameInterval
                                  : GetParam().stored == Stored::Longest ? caps.MaxFrameInterval
                                                                         : GetParam().requested;
  const CMediaType stored = Format();
  // The camera reports the rate it runs at, which may lie a hair inside the range.
  EXPECT_NEAR(static_cast<double>(HeaderOf(stored).AvgTimePerFrame), static_cast<double>(expected),
              1.0 + static_cast<double>(expected) * 1e-5);
  EXPECT_GE(HeaderOf(stored).AvgTimePerFrame, caps.MinFrameInterval);
  EXPECT_LE(HeaderOf(stored).AvgTimePerFrame, caps.MaxFrameInterval);
  const double fps = 1e7 / static_cast<double>(HeaderOf(stored).AvgTimePerFrame);
  EXPECT_NEAR(static_cast<double>(HeaderOf(stored).dwBitRate), 8.0 * HeaderOf(stored).bmiHeader.biSizeImage * fps,
              8.0 * HeaderOf(stored).bmiHeader.biSizeImage * 0.001)
      << "bits per second";
  EXPECT_TRUE(request == stored) << "the caller's type carries what was applied";
}

INSTANTIATE_TEST_SUITE_P(Requests, FrameTime, ::testing::ValuesIn(kRates),
                         [](const auto& info) { return std::string(info.param.name); });

struct OrientationCase {
  const char* name;
  const char* option;  // the HKCU option set, or null
  bool asText;         // stored as the text "1" rather than a REG_DWORD, which is no option
  LONG requestedHeight;
  LONG storedHeight;
};
const OrientationCase kOrientations[] = {
    {"AsGiven", nullptr, false, 1024, 1024},
    {"TopDownAsGiven", nullptr, false, -1024, -1024},
    {"NegatedByUseNegHeight", "UseNegHeight", false, 1024, -1024},
    {"MadePositiveByUseAbsHeight", "UseAbsHeight", false, -1024, 1024},
    {"UseNegHeightAsTextIsIgnored", "UseNegHeight", true, 1024, 1024},
};

class Orientation : public StreamConfigTest, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(Orientation, FollowsTheHeightOptions) {
  const OrientationCase& c = GetParam();
  std::unique_ptr<testing_support::ScopedRegistryValue> option;
  if (c.option != nullptr && c.asText)
    option.reset(new testing_support::ScopedRegistryValue(HKEY_CURRENT_USER, kTarnRegistryKey, c.option, "1"));
  else if (c.option != nullptr)
    option.reset(new testing_support::ScopedRegistryValue(HKEY_CURRENT_USER, kTarnRegistryKey, c.option, 1));
  CreateFilter();
  CMediaType request = ListedOf(MEDIASUBTYPE_RGB32);
  HeaderOf(request).bmiHeader.biHeight = c.requestedHeight;
  ASSERT_EQ(config->SetFormat(&request), S_OK);
  const CMediaType stored = Format();
  EXPECT_EQ(HeaderOf(stored).bmiHeader.biHeight, c.storedHeight);
  EXPECT_EQ(stored.lSampleSize, 1280u * 1024u * 4u);
}

INSTANTIATE_TEST_SUITE_P(Options, Orientation, ::testing::ValuesIn(kOrientations),
                         [](const auto& info) { return std::string(info.param.name); });

// tn_AOI lines that set the image AOI or size.
std::vector<std::string> AoiSets() {
  std::vector<std::string> sets;
  for (const std::string& line : testing_support::CallsOf("tn_AOI")) {
    const long command = std::strtol(line.c_str() + line.find(',') + 1, nullptr, 0);
    if (command == 1 || command == 5) sets.push_back(line);
  }
  return sets;
}

TEST_F(StreamConfigTest, ASizeTheCameraHasIsLeftWhereItIsAndAnotherBecomesTheAoi) {
  CreateFilter();
  CMediaType sameSize = ListedOf(MEDIASUBTYPE_RGB24);
  simctl_ClearCallLog();
  ASSERT_EQ(config->SetFormat(&sameSize), S_OK);
  EXPECT_TRUE(AoiSets().empty()) << "the camera's AOI keeps its position";

  CMediaType smaller = ListedOf(MEDIASUBTYPE_RGB24);
  HeaderOf(smaller).bmiHeader.biWidth = 320;
  HeaderOf(smaller).bmiHeader.biHeight = 240;
  simctl_ClearCallLog();
  ASSERT_EQ(config->SetFormat(&smaller), S_OK);
  ASSERT_EQ(AoiSets().size(), 1u);
  const CMediaType stored = Format();
  EXPECT_EQ(HeaderOf(stored).bmiHeader.biWidth, 320);
  EXPECT_EQ(HeaderOf(stored).bmiHeader.biHeight, 240);
  EXPECT_EQ(stored.lSampleSize, 320u * 240u * 3u);
  EXPECT_EQ(HeaderOf(stored).rcSource.right, 320);
}

// A camera whose size changes only through its image formats: every listed size can be chosen,
// each by selecting its format.
TEST_F(StreamConfigTest, ACameraOfImageFormatsTakesEveryListedSize) {
  LoadScenario("[camera]\ncamera_id = 1\nsensor_id = 523\n");
  CreateFilter();
  const std::vector<CMediaType> listed = ListedTypes();
  ASSERT_GT(listed.size(), 3u);
  simctl_ClearCallLog();
  for (const CMediaType& type : listed) {
    CMediaType request(type);
    const LONG width = HeaderOf(type).bmiHeader.biWidth;
    const LONG height = HeaderOf(type).bmiHeader.biHeight;
    EXPECT_EQ(config->SetFormat(&request), S_OK) << width << " x " << height;
    const CMediaType stored = Format();
    EXPECT_EQ(HeaderOf(stored).bmiHeader.biWidth, width);
    EXPECT_EQ(HeaderOf(stored).bmiHeader.biHeight, height);
  }
  int selections = 0;
  for (const std::string& line : testing_support::CallsOf("tn_ImageFormat"))
    if (std::strtol(line.c_str() + line.find(',') + 1, nullptr, 0) == 3) ++selections;
  EXPECT_GE(selections, static_cast<int>(listed.size()) - 2) << "sizes are chosen by their image format";
}

// A caller that changes only subtype, size and rate of a type it got, its bit depth stale, has
// the whole format straightened and written back.
TEST_F(StreamConfigTest, AStaleTypeIsStraightenedAndWrittenBack) {
  CreateFilter();
  CMediaType request = ListedOf(MEDIASUBTYPE_RGB32);
  request.subtype = MEDIASUBTYPE_RGB24;
  HeaderOf(request).bmiHeader.biWidth = 640;
  HeaderOf(request).bmiHeader.biHeight = 480;
  HeaderOf(request).AvgTimePerFrame = 1000000;
  ASSERT_EQ(config->SetFormat(&request), S_OK);
  EXPECT_EQ(HeaderOf(request).bmiHeader.biBitCount, 24);
  EXPECT_EQ(HeaderOf(request).bmiHeader.biSizeImage, 640u * 480u * 3u);
  EXPECT_EQ(request.lSampleSize, 640u * 480u * 3u);
  EXPECT_EQ(HeaderOf(request).rcSource.right, 640);
  EXPECT_TRUE(request == Format());
  const std::vector<CMediaType> offered = OfferedTypes();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_TRUE(offered[0] == request);
}

}  // namespace
}  // namespace stream_config_test
