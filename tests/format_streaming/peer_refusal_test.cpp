// SetFormat on a connected pin whose peer does not take the new format: refused when the peer's
// QueryAccept says no, undone when the peer refuses the reconnection itself. Either way the pin
// stays connected to the same peer with the former format, and streams it.
#include <string>
#include <vector>

#include "tests/format_streaming/format_graph.h"
#include "tests/format_streaming/refusing_sink.h"
#include "tools/graphkit/graph_helpers.h"

namespace format_test {
namespace {

constexpr SIZE kSmall = {320, 240};
constexpr SIZE kLarge = {640, 480};

enum class Peer {
  GrabberOfRgb32Only,     // Wine's Sample Grabber given a partial RGB32 type: its QueryAccept refuses others
  SinkRefusingTheChange,  // the sink of refusing_sink.h, refusing the new format at ReceiveConnection
};

struct PeerRefusal {
  const char* name;
  Peer peer;
  const GUID* subtype;  // of the new format
  SIZE size;
  HRESULT expected;  // S_OK: any failure
};

class PeerRefusalTest : public FormatGraphTest, public ::testing::WithParamInterface<PeerRefusal> {
 protected:
  void TearDown() override {
    ReleaseGraph();
    sink.Reset();
    FormatGraphTest::TearDown();
  }

  // Connects the source with `format` to the row's peer; the peer's input pin into *peerIn.
  void ConnectPeer(const CMediaType& format, ComPtr<IPin>* peerIn) {
    if (GetParam().peer == Peer::GrabberOfRgb32Only) {
      ASSERT_NO_FATAL_FAILURE(AddGrabberChain());
      AM_MEDIA_TYPE onlyRgb32 = {};
      onlyRgb32.majortype = MEDIATYPE_Video;
      onlyRgb32.subtype = MEDIASUBTYPE_RGB32;
      ASSERT_EQ(sampleGrabber->SetMediaType(&onlyRgb32), S_OK);
      ASSERT_EQ(ConnectGrabberChainWith(&format), S_OK);
      graphkit::FindPin(grabber.Get(), PINDIR_INPUT, peerIn->GetAddressOf());
      return;
    }
    refusal.subtype = *GetParam().subtype;
    refusal.width = GetParam().size.cx;
    refusal.height = GetParam().size.cy;
    ASSERT_EQ(CreateRefusingSink(&refusal, &recorder, sink.GetAddressOf()), S_OK);
    ASSERT_EQ(graph->AddFilter(sink.Get(), L"Refusing sink"), S_OK);
    graphkit::FindPin(sink.Get(), PINDIR_INPUT, peerIn->GetAddressOf());
    ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), peerIn->Get(), &format), S_OK);
  }

  SinkRefusal refusal = {GUID_NULL, 0, 0};
  ComPtr<IBaseFilter> sink;
};

TEST_P(PeerRefusalTest, ThePinStaysConnectedWithTheFormerFormat) {
  const PeerRefusal& row = GetParam();
  LoadScenario(kColourCameraScenario);
  CreateFilter();
  CMediaType former = StreamCaps(ListedIndexOfShape(MEDIASUBTYPE_RGB32, kSmall));
  ASSERT_EQ(StreamConfig()->SetFormat(&former), S_OK);
  ComPtr<IPin> peerIn;
  ASSERT_NO_FATAL_FAILURE(ConnectPeer(former, &peerIn));

  CMediaType next = StreamCaps(ListedIndexOfShape(*row.subtype, row.size));
  ASSERT_TRUE(next.IsValid());
  const SimCameraState cameraBefore = CameraState();
  const HRESULT hr = StreamConfig()->SetFormat(&next);
  EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
  if (row.expected != S_OK) EXPECT_EQ(hr, row.expected);
  if (row.peer == Peer::SinkRefusingTheChange)
    EXPECT_GE(refusal.refusedConnections.load(), 1) << "a reconnect was tried";

  ExpectSameCameraConfiguration(cameraBefore);
  ComPtr<IPin> connectedTo;
  ASSERT_EQ(SourcePin()->ConnectedTo(connectedTo.GetAddressOf()), S_OK);
  EXPECT_EQ(connectedTo.Get(), peerIn.Get()) << "the same peer";
  EXPECT_TRUE(ConnectionType() == former) << Describe(ConnectionType());
  EXPECT_TRUE(CurrentFormat() == former) << Describe(CurrentFormat());
  const std::vector<CMediaType> offered = OfferedTypes();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_TRUE(offered[0] == former) << Describe(offered[0]);

  const std::vector<Delivered> samples = StreamSamples(3);
  ExpectSamplesOfType(samples, former);
  for (const Delivered& s : samples) EXPECT_EQ(s.length, 320 * 240 * 4);
}

INSTANTIATE_TEST_SUITE_P(Peers, PeerRefusalTest,
                         ::testing::Values(PeerRefusal{"GrabberOfRgb32OnlyRefusesRgb24", Peer::GrabberOfRgb32Only,
                                                       &MEDIASUBTYPE_RGB24, kSmall, VFW_E_INVALIDMEDIATYPE},
                                           PeerRefusal{"SinkRefusesAnotherSize", Peer::SinkRefusingTheChange,
                                                       &MEDIASUBTYPE_RGB32, kLarge, S_OK},
                                           PeerRefusal{"SinkRefusesAnotherSubtype", Peer::SinkRefusingTheChange,
                                                       &MEDIASUBTYPE_RGB24, kSmall, S_OK}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace format_test
