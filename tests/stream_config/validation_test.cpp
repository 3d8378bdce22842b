// SetFormat refuses what the pin cannot produce before it touches the camera: the call log shows
// no configuration call, and the format, the offered types and the caller's type stay as they
// were.
#include <vfwmsgs.h>

#include <climits>
#include <functional>

#include "tests/stream_config/stream_config_fixture.h"

namespace stream_config_test {
namespace {

// One way to break a request. The test takes a listed type of the subtype and lets spoil damage a
// single aspect of it, so a refusal can be traced to that aspect.
struct InvalidCase {
  const char* name;
  const GUID* subtype;  // the listed type the request starts from
  std::function<void(CMediaType&)> spoil;
  HRESULT expected;
};

void Resize(CMediaType& type, ULONG size) { type.ReallocFormatBuffer(size); }

// The numbers sit just past a limit. VIDEOINFOHEADER takes 88 bytes, so 87 cuts the header short,
// 88 leaves no room for a palette, and 96 holds two of the three 4-byte masks. Height -1025 is one
// row more than the default camera's 1024, and INT_MIN overflows when negated. An RGB24 width of
// 638 gives 638 * 3 = 1914 bytes, which is not a multiple of 4.
const InvalidCase kInvalid[] = {
    {"audio", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { t.majortype = MEDIATYPE_Audio; }, VFW_E_INVALIDMEDIATYPE},
    {"no VideoInfo", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { t.formattype = FORMAT_VideoInfo2; },
     VFW_E_INVALIDMEDIATYPE},
    {"87-byte block", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { Resize(t, 87); }, VFW_E_INVALIDMEDIATYPE},
    {"no block behind its size", &MEDIASUBTYPE_RGB32,
     [](CMediaType& t) {
       // The pointer is cleared after the free so that the block is not freed again with the type;
       // cbFormat keeps its old value, which is the mismatch under test.
       CoTaskMemFree(t.pbFormat);
       t.pbFormat = nullptr;
     },
     VFW_E_INVALIDMEDIATYPE},
    {"RGB8 without its palette", &MEDIASUBTYPE_RGB8, [](CMediaType& t) { Resize(t, 88); }, VFW_E_INVALIDMEDIATYPE},
    {"RGB565 without its masks", &MEDIASUBTYPE_RGB565, [](CMediaType& t) { Resize(t, 96); }, VFW_E_INVALIDMEDIATYPE},
    {"width 0", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { HeaderOf(t).bmiHeader.biWidth = 0; }, VFW_E_INVALIDMEDIATYPE},
    {"negative width", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { HeaderOf(t).bmiHeader.biWidth = -640; },
     VFW_E_INVALIDMEDIATYPE},
    {"width beyond the sensor", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { HeaderOf(t).bmiHeader.biWidth = 1000000; },
     VFW_E_INVALIDMEDIATYPE},
    {"height 0", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { HeaderOf(t).bmiHeader.biHeight = 0; },
     VFW_E_INVALIDMEDIATYPE},
    {"height without a positive twin", &MEDIASUBTYPE_RGB32,
     [](CMediaType& t) { HeaderOf(t).bmiHeader.biHeight = INT_MIN; }, VFW_E_INVALIDMEDIATYPE},
    {"height beyond the sensor", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { HeaderOf(t).bmiHeader.biHeight = -1025; },
     VFW_E_INVALIDMEDIATYPE},
    {"negative frame time", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { HeaderOf(t).AvgTimePerFrame = -1; },
     VFW_E_INVALIDMEDIATYPE},
    {"YUY2", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { t.subtype = MEDIASUBTYPE_YUY2; }, VFW_E_INVALIDMEDIATYPE},
    {"MJPG", &MEDIASUBTYPE_RGB32, [](CMediaType& t) { t.subtype = MEDIASUBTYPE_MJPG; }, VFW_E_INVALIDMEDIATYPE},
    {"RGB24 rows of 1914 bytes", &MEDIASUBTYPE_RGB24, [](CMediaType& t) { HeaderOf(t).bmiHeader.biWidth = 638; },
     VFW_E_INVALIDMEDIATYPE},
};

class RefusedFormat : public StreamConfigTest, public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(RefusedFormat, ChangesNothingAndMakesNoCameraCall) {
  CreateFilter();
  const InvalidCase& c = GetParam();
  CMediaType request = ListedOf(*c.subtype);
  // ListedOf returns an empty type when the subtype is not listed, and the spoilers that use
  // HeaderOf would then write through a null block.
  ASSERT_TRUE(request.IsValid());
  c.spoil(request);
  const CMediaType requestBefore(request);
  const CMediaType formatBefore = Format();
  const std::vector<CMediaType> offeredBefore = OfferedTypes();
  // Cleared only after the snapshots are taken, so that the log checked below starts with the
  // SetFormat call.
  simctl_ClearCallLog();

  EXPECT_EQ(config->SetFormat(&request), c.expected);

  EXPECT_TRUE(ConfigurationCalls().empty()) << testing::PrintToString(ConfigurationCalls());
  EXPECT_TRUE(Format() == formatBefore);
  EXPECT_EQ(OfferedTypes().size(), offeredBefore.size());
  EXPECT_TRUE(OfferedTypes().front() == offeredBefore.front());
  // With the block gone there is no content to compare, so this case checks that the stale size is
  // still there.
  if (request.pbFormat == nullptr)
    EXPECT_EQ(request.cbFormat, sizeof(VIDEOINFO)) << "the caller's type is left as it was";
  else
    EXPECT_TRUE(request == requestBefore) << "the caller's type is left as it was";
}

// GoogleTest does not accept spaces or hyphens in parameter names, so only letters and digits are
// kept: "87-byte block" becomes "87byteblock". Case names must still differ after that.
INSTANTIATE_TEST_SUITE_P(Requests, RefusedFormat, ::testing::ValuesIn(kInvalid), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

TEST_F(StreamConfigTest, ANullTypeIsAPointerError) {
  CreateFilter();
  simctl_ClearCallLog();
  EXPECT_EQ(config->SetFormat(nullptr), E_POINTER);
  EXPECT_TRUE(ConfigurationCalls().empty());
}

// The request is a listed type left unmodified, so the paused state is what gets it refused. The
// log is cleared after Pause to leave out calls that pausing itself may make.
TEST_F(StreamConfigTest, APausedFilterTakesNoFormat) {
  CreateFilter();
  CMediaType request = ListedOf(MEDIASUBTYPE_RGB24);
  const CMediaType before = Format();
  ASSERT_TRUE(SUCCEEDED(filter->Pause()));
  simctl_ClearCallLog();
  EXPECT_EQ(config->SetFormat(&request), VFW_E_NOT_STOPPED);
  EXPECT_TRUE(ConfigurationCalls().empty());
  ASSERT_EQ(filter->Stop(), S_OK);
  EXPECT_TRUE(Format() == before);
}

}  // namespace
}  // namespace stream_config_test
