// What the pin offers by position and which types it accepts, in its three states: the media
// type list, a set format, a reconnect under way.
#include <gtest/gtest.h>

#include <dshow.h>
#include <vfwmsgs.h>

#include <functional>

#include "pin/media_type_list_builder.h"
#include "pin/media_type_negotiation.h"
#include "tests/mediatypes/mediatypes_fixture.h"

namespace {

using mediatypes_test::MediaTypesTest;

// EmptyListFormatSet pairs a set format with a list of no entries, to show that the list is
// consulted even while a format is set.
enum class State { List, FormatSet, Reconnecting, FormatSetAndReconnecting, EmptyListFormatSet };

// A copy of a list entry with another frame time: the same picture at another rate.
CMediaType WithFrameTime(const CMediaType& entry, REFERENCE_TIME frameTime) {
  CMediaType copy(entry);
  // The copy owns its format block, so this write leaves the list entry as it was. The cast needs
  // an entry whose block starts with a VIDEOINFOHEADER.
  reinterpret_cast<VIDEOINFOHEADER*>(copy.Format())->AvgTimePerFrame = frameTime;
  return copy;
}

// Builds a real media type list and, from two of its entries, a set type and a reconnect type. The
// members are public because the functions in the check table read them from outside the class.
class NegotiationTest : public MediaTypesTest {
 public:
  // The default colour camera at its sensor size: RGB32, RGB24, RGB565, RGB555, RGB8, UYVY.
  void SetUp() override {
    MediaTypesTest::SetUp();
    Open("arbitrary_aoi = no\n");
    ColorFormatList formats;
    ASSERT_EQ(CMediaTypeListBuilder::SupportedColorFormats(camera.get(), &formats), S_OK);
    ASSERT_EQ(CMediaTypeListBuilder::BuildMediaTypeLists(camera.get(), 9, formats, false, &lists), S_OK);
    // The tables below address entries by fixed position, so a list of another length has to stop
    // the test here.
    ASSERT_EQ(lists.MediaTypes().size(), 6u);
    // The frame times are 10,000,000 / 15 = 666666 and 10,000,000 / 20 = 500000, while the list
    // runs at 25 frames a second. Neither type therefore equals a list entry, and a test can tell
    // which source an answer came from.
    setType = WithFrameTime(Entry(1), 666666);
    reconnectType = WithFrameTime(Entry(2), 500000);
  }
  const CMediaType& Entry(int position) const { return *lists.MediaTypes()[static_cast<size_t>(position)]; }
  PinNegotiationState Pin(State state) const {
    const bool set =
        state == State::FormatSet || state == State::FormatSetAndReconnecting || state == State::EmptyListFormatSet;
    const bool reconnecting = state == State::Reconnecting || state == State::FormatSetAndReconnecting;
    // The result points into this fixture's lists and types, so it must not outlive the fixture.
    // The 9 is the number that appears as {9} in the trace lines.
    return {true, 9, state == State::EmptyListFormatSet ? &empty : &lists.MediaTypes(), set ? &setType : nullptr,
            reconnecting ? &reconnectType : nullptr};
  }

  CMediaTypeLists lists;
  MediaTypeList empty;
  CMediaType setType;
  CMediaType reconnectType;
};

struct OfferCase {
  const char* name;
  State state;
  int position;
  HRESULT expected;
  // Rows that expect anything but S_OK leave this at 0, and the test returns before reading it.
  int offered;  // list position of the type offered; -1 the set type, -2 the reconnect type
};
// A set format or a reconnect type is a list of one: position 0 yields it and position 1 ends the
// enumeration, even though the media type list has six entries. With both present the set format
// wins.
const OfferCase kOfferCases[] = {
    {"ListFirst", State::List, 0, S_OK, 0},
    {"ListLast", State::List, 5, S_OK, 5},
    {"ListPastTheEnd", State::List, 6, VFW_S_NO_MORE_ITEMS, 0},
    {"NegativePosition", State::List, -1, E_INVALIDARG, 0},
    {"FormatSetFirst", State::FormatSet, 0, S_OK, -1},
    {"FormatSetSecond", State::FormatSet, 1, VFW_S_NO_MORE_ITEMS, 0},
    {"FormatSetPastTheList", State::FormatSet, 6, VFW_S_NO_MORE_ITEMS, 0},
    {"ReconnectingFirst", State::Reconnecting, 0, S_OK, -2},
    {"ReconnectingSecond", State::Reconnecting, 1, VFW_S_NO_MORE_ITEMS, 0},
    {"FormatSetBeforeReconnecting", State::FormatSetAndReconnecting, 0, S_OK, -1},
    {"EmptyListOffersNoSetFormat", State::EmptyListFormatSet, 0, VFW_S_NO_MORE_ITEMS, 0},
};

class Offers : public NegotiationTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(Offers, FollowThePinsState) {
  const OfferCase& c = GetParam();
  CMediaType offered;
  // VFW_S_NO_MORE_ITEMS is a success code, so the exact value is compared; a SUCCEEDED test would
  // take the end of the list for an offer.
  ASSERT_EQ(CMediaTypeNegotiation::GetMediaType(Pin(c.state), c.position, &offered), c.expected);
  if (c.expected != S_OK) {
    // A new CMediaType has a null major type and counts as invalid, so this shows that no type
    // reached the target.
    EXPECT_FALSE(offered.IsValid());
    return;
  }
  const CMediaType& expected = c.offered == -1 ? setType : c.offered == -2 ? reconnectType : Entry(c.offered);
  EXPECT_TRUE(offered == expected);
  // The equality operator of CMediaType leaves the sample size out, so it is compared separately.
  EXPECT_EQ(offered.lSampleSize, expected.lSampleSize);
  // Equal contents at different addresses prove a deep copy. With a shared block, both destructors
  // would free the same memory.
  EXPECT_NE(offered.Format(), expected.Format()) << "a copy with a block of its own";
}

// The row names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(States, Offers, ::testing::ValuesIn(kOfferCases),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(NegotiationTest, OfferingNeedsACameraObjectAndATarget) {
  PinNegotiationState pin = Pin(State::List);
  EXPECT_EQ(CMediaTypeNegotiation::GetMediaType(pin, 0, nullptr), E_POINTER);
  pin.hasCamera = false;
  CMediaType offered;
  // Without a camera object both calls fail before the list matters, although the state still
  // points to a full one.
  EXPECT_EQ(CMediaTypeNegotiation::GetMediaType(pin, 0, &offered), E_UNEXPECTED);
  EXPECT_EQ(CMediaTypeNegotiation::CheckMediaType(pin, &Entry(0)), E_UNEXPECTED);
  EXPECT_EQ(CMediaTypeNegotiation::CheckMediaType(Pin(State::List), nullptr), E_POINTER);
}

TEST_F(NegotiationTest, OfferedEntriesAreTraced) {
  CMediaType offered;
  ASSERT_EQ(CMediaTypeNegotiation::GetMediaType(Pin(State::List), 2, &offered), S_OK);
  EXPECT_TRUE(trace.Contains("{9} CBasePin / CTarnCaptureStream::GetMediaType ->> (position==2)"));
  EXPECT_TRUE(trace.Contains("{9} CTarnCaptureStream::_GetMediaTypeFromIndex: media type[2]==MEDIASUBTYPE_RGB565"));
  // The sample size is 1280 x 1024 pixels of 2 bytes, which is 2621440.
  EXPECT_TRUE(trace.Contains(
      "{9} CTarnCaptureStream::_GetMediaTypeFromIndex: Size: w==1280 x h==1024 x iBpp==16 = sample size==2621440"));
  EXPECT_TRUE(trace.Contains("{9} CTarnCaptureStream::_GetMediaTypeFromIndex: Fps: 25.00"));
  // Position 1 is a valid list position, so the traced reason has to be the set format and not the
  // length of the list.
  ASSERT_EQ(CMediaTypeNegotiation::GetMediaType(Pin(State::FormatSet), 1, &offered), VFW_S_NO_MORE_ITEMS);
  EXPECT_TRUE(trace.Contains(
      "{9} CBasePin / CTarnCaptureStream::GetMediaType: No more items: format set && position==1 != 0!"));
}

TEST_F(NegotiationTest, AFailedCopyReturnsTheCopysResult) {
  mediatypes_test::TaskAllocationSpy spy;
  ASSERT_TRUE(spy.Installed());
  for (State state : {State::List, State::FormatSet, State::Reconnecting}) {
    CMediaType offered;
    // The spy disarms itself after one failure, so it is armed again for each state. A skip of 0
    // refuses the first task allocation the call makes.
    spy.FailAllocation(0);
    EXPECT_EQ(CMediaTypeNegotiation::GetMediaType(Pin(state), 0, &offered), E_OUTOFMEMORY);
    EXPECT_FALSE(offered.IsValid());
  }
  EXPECT_TRUE(trace.Contains(
      "{9} CBasePin / CTarnCaptureStream::GetMediaType: ERROR: Copying media type failed with code 0x8007000e!"));
}

using Testant = std::function<CMediaType(const NegotiationTest&)>;

// The type to check is made by a function of the fixture, because the table is initialised before
// any fixture or media type list exists.
struct CheckCase {
  const char* name;
  State state;
  Testant testant;
  HRESULT expected;
};

CMediaType Bare(const NegotiationTest&) {
  CMediaType bare;
  bare.SetType(&MEDIATYPE_Video);
  // The CMediaType constructor sets fixed size samples and a sample size of 1. Both must be
  // cleared, or the flat compare for a bare type would fail.
  bare.bFixedSizeSamples = FALSE;
  bare.lSampleSize = 0;
  return bare;
}

// Has no format block and keeps the constructor's sample size of 1, so it is not bare and has to
// be matched by its major type and subtype.
CMediaType Partial(const GUID& subtype) {
  CMediaType partial(&MEDIATYPE_Video);
  partial.SetSubtype(&subtype);
  return partial;
}

class Checks : public NegotiationTest, public ::testing::WithParamInterface<CheckCase> {};

// A bare video type passes in the four states tried, even with an empty list. A partial type
// passes when what it specifies fits the types of the current state. A complete type must match
// one of them in full, frame time included: 333333 against the list's 400000 is refused.
const CheckCase kCheckCases[] = {
    {"BareVideoType", State::List, Bare, S_OK},
    {"BareVideoTypeWhileFormatSet", State::FormatSet, Bare, S_OK},
    {"BareVideoTypeWhileReconnecting", State::Reconnecting, Bare, S_OK},
    {"BareVideoTypeWithoutList", State::EmptyListFormatSet, Bare, S_OK},
    {"VideoMajorTypeOnly", State::List, [](const NegotiationTest&) { return CMediaType(&MEDIATYPE_Video); }, S_OK},
    {"PartialRgb24", State::List, [](const NegotiationTest&) { return Partial(MEDIASUBTYPE_RGB24); }, S_OK},
    {"PartialUnknownSubtype", State::List, [](const NegotiationTest&) { return Partial(MEDIASUBTYPE_YUY2); }, E_FAIL},
    {"PartialWithoutMajorType", State::List,
     [](const NegotiationTest&) {
       // The major type stays null here, and a known subtype alone is not enough.
       CMediaType partial;
       partial.SetSubtype(&MEDIASUBTYPE_RGB24);
       return partial;
     },
     E_FAIL},
    {"ListEntry", State::List, [](const NegotiationTest& t) { return CMediaType(*t.lists.MediaTypes()[4]); }, S_OK},
    {"Rgb24DifferingInFrameTime", State::List,
     [](const NegotiationTest& t) { return WithFrameTime(*t.lists.MediaTypes()[1], 333333); }, E_FAIL},
    {"NotVideo", State::List,
     [](const NegotiationTest& t) {
       // Copied from a list entry so that the major type is the one difference and the sole cause
       // of the refusal.
       CMediaType audio(*t.lists.MediaTypes()[0]);
       audio.SetType(&MEDIATYPE_Audio);
       return audio;
     },
     E_FAIL},
    {"VariableSizeSamples", State::List,
     [](const NegotiationTest& t) {
       // CMediaType equality does not look at the fixed size flag, so an equality test alone would
       // accept this copy of a list entry.
       CMediaType variable(*t.lists.MediaTypes()[0]);
       variable.SetVariableSize();
       return variable;
     },
     E_FAIL},
    {"SetTypeWhileFormatSet", State::FormatSet, [](const NegotiationTest& t) { return CMediaType(t.setType); }, S_OK},
    {"ListEntryWhileFormatSet", State::FormatSet,
     [](const NegotiationTest& t) { return CMediaType(*t.lists.MediaTypes()[1]); }, E_FAIL},
    {"PartialOfTheSetSubtypeWhileFormatSet", State::FormatSet,
     [](const NegotiationTest& t) { return Partial(t.setType.subtype); }, S_OK},
    {"PartialOfAnotherSubtypeWhileFormatSet", State::FormatSet,
     [](const NegotiationTest&) { return Partial(MEDIASUBTYPE_RGB8); }, E_FAIL},
    {"ReconnectTypeWhileReconnecting", State::Reconnecting,
     [](const NegotiationTest& t) { return CMediaType(t.reconnectType); }, S_OK},
    {"ListEntryWhileReconnecting", State::Reconnecting,
     [](const NegotiationTest& t) { return CMediaType(*t.lists.MediaTypes()[2]); }, E_FAIL},
    {"SetTypeBeforeReconnectType", State::FormatSetAndReconnecting,
     [](const NegotiationTest& t) { return CMediaType(t.setType); }, S_OK},
    {"ReconnectTypeWhileFormatSet", State::FormatSetAndReconnecting,
     [](const NegotiationTest& t) { return CMediaType(t.reconnectType); }, E_FAIL},
};

TEST_P(Checks, AcceptOrRefuse) {
  const CheckCase& c = GetParam();
  const CMediaType testant = c.testant(*this);
  // The pointer passed refers to a local that lives through the call, and the trace belongs to the
  // fixture, so each row starts with no captured lines.
  EXPECT_EQ(CMediaTypeNegotiation::CheckMediaType(Pin(c.state), &testant), c.expected);
  // The dump must appear for the types that are not bare and for no others. Taking the expected
  // value from IsBareVideoType covers both directions in one comparison.
  EXPECT_EQ(trace.Contains("~~~ MediaType Compare dump ~~~~~~~~~ FLAT COMPARE FAILED ~~~"),
            !CMediaTypeNegotiation::IsBareVideoType(testant));
}

INSTANTIATE_TEST_SUITE_P(Types, Checks, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(NegotiationTest, RefusalsNameTheirReason) {
  const CMediaType rgb32(Entry(0));
  const CMediaType yuy2 = Partial(MEDIASUBTYPE_YUY2);
  // The set type was copied from entry 1 and the reconnect type from entry 2, which is why the
  // messages name RGB24 and RGB565 against the same RGB32 testant.
  EXPECT_EQ(CMediaTypeNegotiation::CheckMediaType(Pin(State::FormatSet), &rgb32), E_FAIL);
  EXPECT_TRUE(
      trace.Contains("{9} CBasePin / CTarnCaptureStream::CheckMediaType: Invalid media type: mismatch to set "
                     "media type! (testant subtype==MEDIASUBTYPE_RGB32, set subtype==MEDIASUBTYPE_RGB24)"));
  EXPECT_EQ(CMediaTypeNegotiation::CheckMediaType(Pin(State::Reconnecting), &rgb32), E_FAIL);
  EXPECT_TRUE(
      trace.Contains("mismatch to 'reconnect media type'! (testant subtype==MEDIASUBTYPE_RGB32, set "
                     "subtype==MEDIASUBTYPE_RGB565)"));
  EXPECT_EQ(CMediaTypeNegotiation::CheckMediaType(Pin(State::List), &yuy2), E_FAIL);
  EXPECT_TRUE(trace.Contains(
      "{9} CBasePin / CTarnCaptureStream::CheckMediaType: Invalid media subtype==MEDIASUBTYPE_YUY2 (not in array)!"));
}

TEST_F(NegotiationTest, BareTypeIsAFlatCompareOfEveryFieldButTheFormatPointer) {
  // Zeroing the structure gives the null subtype, the null format type and the cleared flags that
  // a bare type needs; the major type is the one field filled in.
  AM_MEDIA_TYPE bare = {};
  bare.majortype = MEDIATYPE_Video;
  BYTE block = 0;
  bare.pbFormat = &block;  // a pointer without a size is not looked at
  EXPECT_TRUE(CMediaTypeNegotiation::IsBareVideoType(bare));
  AM_MEDIA_TYPE sized = bare;
  // The size matches the one byte the pointer refers to, so even a reader of the format block
  // stays within bounds.
  sized.cbFormat = 1;
  EXPECT_FALSE(CMediaTypeNegotiation::IsBareVideoType(sized));
  AM_MEDIA_TYPE compressed = bare;
  // Starts again from the bare type, so this flag alone decides the result.
  compressed.bTemporalCompression = TRUE;
  EXPECT_FALSE(CMediaTypeNegotiation::IsBareVideoType(compressed));
  // Refused as a bare type, compressed samples of no fixed size are no video the pin makes.
  EXPECT_EQ(CMediaTypeNegotiation::CheckMediaType(Pin(State::List), &compressed), E_FAIL);
}

}  // namespace
