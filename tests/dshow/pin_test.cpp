// The layer's pin and filter behaviour seen through COM on the pattern source, without a graph
// and with Wine's Sample Grabber as a peer: enumerators, pin information, refused connections.
#include <gtest/gtest.h>

#include "dshow/media_type.h"
#include "tests/dshow/pattern_module.h"
#include "tests/dshow/testfilter/pattern_stream.h"
#include "tools/graphkit/graph_helpers.h"

namespace {

using dshow_test::ComTest;
using dshow_test::PatternModule;

// Holds a source that is in no graph, together with its output pin. TearDown drops both before
// counting the module's objects, and leaves the apartment last, when no interface pointer is held
// any more.
class PinTest : public ComTest {
 protected:
  void SetUp() override {
    ComTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(PatternModule::Get().CreateSource(source.GetAddressOf())));
    graphkit::FindPin(source.Get(), PINDIR_OUTPUT, pin.GetAddressOf());
    ASSERT_TRUE(pin);
  }
  void TearDown() override {
    pin.Reset();
    source.Reset();
    EXPECT_EQ(PatternModule::Get().ObjectCount(), 0);
    ComTest::TearDown();
  }
  ComPtr<IBaseFilter> source;
  ComPtr<IPin> pin;
};

TEST_F(PinTest, MediaTypeEnumeratorNextSkipResetClone) {
  ComPtr<IEnumMediaTypes> types;
  ASSERT_EQ(pin->EnumMediaTypes(types.GetAddressOf()), S_OK);

  AM_MEDIA_TYPE* batch[8] = {};
  ULONG fetched = 0;
  // Asks for more types than the pin has, so one call returns the whole list. S_FALSE means that
  // fewer than the requested number came back.
  EXPECT_EQ(types->Next(8, batch, &fetched), S_FALSE);
  ASSERT_EQ(fetched, static_cast<ULONG>(kPatternFormatCount));
  // The enumerator must keep the order of kPatternFormats. Each type handed out belongs to the
  // caller, so it is freed here.
  for (ULONG i = 0; i < fetched; ++i) {
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(batch[i]->pbFormat);
    EXPECT_TRUE(IsEqualGUID(batch[i]->subtype, *kPatternFormats[i].subtype)) << i;
    EXPECT_EQ(info->bmiHeader.biWidth, kPatternFormats[i].width) << i;
    EXPECT_EQ(batch[i]->lSampleSize, GetBitmapSize(&info->bmiHeader)) << i;
    DeleteMediaType(batch[i]);
  }
  // The list is used up by now. A null count pointer is allowed only when a single item is
  // requested; with two, the caller could not tell how many arrived.
  EXPECT_EQ(types->Next(1, batch, nullptr), S_FALSE);
  EXPECT_EQ(types->Next(2, batch, nullptr), E_INVALIDARG);

  EXPECT_EQ(types->Reset(), S_OK);
  // Moves to index 3 before cloning. The clone must take over that position, and both enumerators
  // then return the same fourth type, each advancing on its own.
  EXPECT_EQ(types->Skip(3), S_OK);
  ComPtr<IEnumMediaTypes> clone;
  ASSERT_EQ(types->Clone(clone.GetAddressOf()), S_OK);
  AM_MEDIA_TYPE* fromClone = nullptr;
  AM_MEDIA_TYPE* fromOriginal = nullptr;
  ASSERT_EQ(clone->Next(1, &fromClone, nullptr), S_OK);
  ASSERT_EQ(types->Next(1, &fromOriginal, nullptr), S_OK);
  EXPECT_TRUE(MediaTypesEqual(*fromClone, *fromOriginal));
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(fromClone->pbFormat);
  EXPECT_EQ(info->bmiHeader.biWidth, kPatternFormats[3].width);
  DeleteMediaType(fromClone);
  DeleteMediaType(fromOriginal);
  // Skipping past the end is reported with S_FALSE, not with an error code.
  EXPECT_EQ(types->Skip(100), S_FALSE);
}

TEST_F(PinTest, PinEnumeratorAndFindPin) {
  ComPtr<IEnumPins> pins;
  ASSERT_EQ(source->EnumPins(pins.GetAddressOf()), S_OK);
  IPin* found[3] = {};
  ULONG fetched = 0;
  // The source has one pin, so three are requested and one arrives. Next adds a reference for the
  // caller, which is released by hand because the array holds raw pointers.
  EXPECT_EQ(pins->Next(3, found, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(found[0], pin.Get());
  found[0]->Release();
  // Next left the enumerator at its end, so there is nothing to skip until Reset takes it back to
  // the start.
  EXPECT_EQ(pins->Skip(1), S_FALSE);
  EXPECT_EQ(pins->Reset(), S_OK);
  EXPECT_EQ(pins->Skip(1), S_OK);

  ComPtr<IPin> byName;
  // FindPin takes the same string that QueryId returns, and must give back the same pin object
  // rather than a new one.
  EXPECT_EQ(source->FindPin(L"Capture", byName.GetAddressOf()), S_OK);
  EXPECT_EQ(byName.Get(), pin.Get());
  ComPtr<IPin> missing;
  EXPECT_EQ(source->FindPin(L"Preview", missing.GetAddressOf()), VFW_E_NOT_FOUND);
}

TEST_F(PinTest, PinInformation) {
  PIN_INFO info = {};
  ASSERT_EQ(pin->QueryPinInfo(&info), S_OK);
  EXPECT_STREQ(info.achName, L"Capture");
  EXPECT_EQ(info.dir, PINDIR_OUTPUT);
  EXPECT_EQ(info.pFilter, source.Get());
  // QueryPinInfo adds a reference to the filter it names. Left unreleased, it would keep the
  // source alive and fail the object count in TearDown.
  info.pFilter->Release();

  LPWSTR id = nullptr;
  ASSERT_EQ(pin->QueryId(&id), S_OK);
  EXPECT_STREQ(id, L"Capture");
  // The id string is allocated for the caller, who frees it with the COM task allocator.
  CoTaskMemFree(id);

  PIN_DIRECTION direction;
  EXPECT_EQ(pin->QueryDirection(&direction), S_OK);
  EXPECT_EQ(direction, PINDIR_OUTPUT);
  EXPECT_EQ(pin->QueryDirection(nullptr), E_POINTER);
  EXPECT_EQ(pin->QueryInternalConnections(nullptr, nullptr), E_NOTIMPL);
}

TEST_F(PinTest, UnconnectedPin) {
  ComPtr<IPin> peer;
  EXPECT_EQ(pin->ConnectedTo(peer.GetAddressOf()), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(peer.Get(), nullptr);
  // Starts uninitialised, so the checks below show that the failing call itself clears the
  // structure. A caller may then free it without looking at the result first.
  AM_MEDIA_TYPE type;
  EXPECT_EQ(pin->ConnectionMediaType(&type), VFW_E_NOT_CONNECTED);
  EXPECT_TRUE(IsEqualGUID(type.majortype, GUID_NULL));
  EXPECT_EQ(type.pbFormat, nullptr);
  // With no connection to break, Disconnect answers S_FALSE, which is still a success code.
  EXPECT_EQ(pin->Disconnect(), S_FALSE);
  // Data calls belong to input pins.
  EXPECT_EQ(pin->EndOfStream(), E_UNEXPECTED);
  EXPECT_EQ(pin->BeginFlush(), E_UNEXPECTED);
}

// A refusal comes back as S_FALSE, which SUCCEEDED would let through, so callers have to compare
// with S_OK. Changing the period alone to 400000, or 25 frames a second, is enough to be refused.
TEST_F(PinTest, QueryAcceptFollowsCheckMediaType) {
  AM_MEDIA_TYPE* offered = nullptr;
  ASSERT_TRUE(dshow_test::PatternTypeAt(source.Get(), 1, &offered));
  EXPECT_EQ(pin->QueryAccept(offered), S_OK);
  reinterpret_cast<VIDEOINFOHEADER*>(offered->pbFormat)->AvgTimePerFrame = 400000;
  EXPECT_EQ(pin->QueryAccept(offered), S_FALSE);
  DeleteMediaType(offered);
  EXPECT_EQ(pin->QueryAccept(nullptr), E_POINTER);
}

TEST_F(PinTest, ConnectingWithARefusedTypeFailsAndLeavesThePinFree) {
  ComPtr<IBaseFilter> grabber;
  ASSERT_EQ(
      CoCreateInstance(testing_support::kClsidSampleGrabber, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&grabber)),
      S_OK);
  ComPtr<IGraphBuilder> graph;
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ASSERT_EQ(graph->AddFilter(source.Get(), L"Pattern"), S_OK);
  ASSERT_EQ(graph->AddFilter(grabber.Get(), L"Grabber"), S_OK);
  ComPtr<IPin> input;
  graphkit::FindPin(grabber.Get(), PINDIR_INPUT, input.GetAddressOf());
  ASSERT_TRUE(input);

  CMediaType refused;
  // Starts from a type the pin does offer and changes only the subtype, so the refusal can be put
  // down to that one field.
  ASSERT_EQ(MakePatternType(kPatternFormats[0], &refused), S_OK);
  refused.SetSubtype(&MEDIASUBTYPE_RGB565);
  EXPECT_TRUE(FAILED(pin->Connect(input.Get(), &refused)));
  ComPtr<IPin> peer;
  // A failed attempt must leave neither end believing that it is connected, or the later Connect
  // on the same two pins could not succeed.
  EXPECT_EQ(pin->ConnectedTo(peer.GetAddressOf()), VFW_E_NOT_CONNECTED);
  EXPECT_EQ(input->ConnectedTo(peer.GetAddressOf()), VFW_E_NOT_CONNECTED);

  // A direction mistake is refused as such, both ways round.
  ComPtr<IPin> grabberOut;
  graphkit::FindPin(grabber.Get(), PINDIR_OUTPUT, grabberOut.GetAddressOf());
  EXPECT_EQ(pin->Connect(grabberOut.Get(), nullptr), VFW_E_INVALID_DIRECTION);
  EXPECT_EQ(pin->ReceiveConnection(grabberOut.Get(), &refused), VFW_E_INVALID_DIRECTION);
  EXPECT_EQ(pin->ReceiveConnection(nullptr, &refused), E_POINTER);
  EXPECT_EQ(pin->Connect(nullptr, nullptr), E_POINTER);

  // A partial type picks the first of our types that matches it.
  CMediaType partial(&MEDIATYPE_Video);
  partial.SetSubtype(&MEDIASUBTYPE_RGB24);
  ASSERT_EQ(pin->Connect(input.Get(), &partial), S_OK);
  AM_MEDIA_TYPE connected;
  ASSERT_EQ(pin->ConnectionMediaType(&connected), S_OK);
  EXPECT_TRUE(IsEqualGUID(connected.subtype, MEDIASUBTYPE_RGB24));
  // 320 is the width of the pin's first RGB24 type, which shows that the partial type was
  // completed from the pin's own list.
  EXPECT_EQ(reinterpret_cast<const VIDEOINFOHEADER*>(connected.pbFormat)->bmiHeader.biWidth, 320);
  // ConnectionMediaType hands out a copy with its own format block. The structure itself is on the
  // stack, so FreeMediaType is the right call, not DeleteMediaType.
  FreeMediaType(connected);
  EXPECT_EQ(pin->Connect(input.Get(), nullptr), VFW_E_ALREADY_CONNECTED);
  // Disconnecting through the graph clears one pin at a time, so each end needs its own call.
  EXPECT_EQ(graph->Disconnect(pin.Get()), S_OK);
  EXPECT_EQ(graph->Disconnect(input.Get()), S_OK);
  graph->RemoveFilter(source.Get());
  graph->RemoveFilter(grabber.Get());
}

// Exercises the filter outside any graph, so the test itself makes the state changes that a graph
// would normally make.
TEST_F(PinTest, FilterBasics) {
  CLSID clsid;
  EXPECT_EQ(source->GetClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_PatternSource));
  FILTER_STATE state;
  EXPECT_EQ(source->GetState(0, &state), S_OK);
  EXPECT_EQ(state, State_Stopped);
  FILTER_INFO info;
  EXPECT_EQ(source->QueryFilterInfo(&info), S_OK);
  // The filter has not joined a graph, so the pointer is null and there is no reference to
  // release.
  EXPECT_EQ(info.pGraph, nullptr);
  LPWSTR vendor = nullptr;
  EXPECT_EQ(source->QueryVendorInfo(&vendor), E_NOTIMPL);
  // Without a connection nothing streams, but the state machine still moves.
  EXPECT_EQ(source->Pause(), S_OK);
  EXPECT_EQ(source->Run(0), S_OK);
  EXPECT_EQ(source->GetState(0, &state), S_OK);
  EXPECT_EQ(state, State_Running);
  EXPECT_EQ(source->Stop(), S_OK);
  ComPtr<IAMovieSetup> setup;
  EXPECT_EQ(source.As(&setup), S_OK);
  ComPtr<IKsPropertySet> properties;
  // The pin itself, not the filter, answers the category query, and it must name itself a capture
  // pin.
  EXPECT_EQ(pin.As(&properties), S_OK);
  GUID category = GUID_NULL;
  DWORD returned = 0;
  EXPECT_EQ(
      properties->Get(AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY, nullptr, 0, &category, sizeof(category), &returned),
      S_OK);
  EXPECT_TRUE(IsEqualGUID(category, PIN_CATEGORY_CAPTURE));
}

}  // namespace
