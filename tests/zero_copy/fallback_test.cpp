// With zero copy on, a downstream pin that refuses the camera's memories, or a camera whose lines
// are longer than the format's, gets the copy path: its own ring, a copy per frame, and frames.
#include "dshow/base_filter.h"
#include "dshow/base_pin.h"
#include "pin/camera_memory_allocator.h"
#include "tests/zero_copy/zero_copy_fixture.h"
#include "tools/graphkit/graph_helpers.h"
#include "tools/graphkit/upstream_allocator_input.h"

namespace zero_copy_test {
namespace {

// {0E6C4A1B-7D2F-4B8E-A1C3-5F9D2E7B4C60}
const CLSID kClsidPickySink = {0x0e6c4a1b, 0x7d2f, 0x4b8e, {0xa1, 0xc3, 0x5f, 0x9d, 0x2e, 0x7b, 0x4c, 0x60}};

enum class Refusal { kReadOnly, kPrefix, kMoreBuffers };

// An input pin that refuses read-only allocators, needs a prefix before each buffer larger than
// the room the lent memories have, or asks for more buffers than the ring lends (it would hold
// them all and stall a lent ring), and counts what it receives.
class CPickyPin : public CBasePin, public graphkit::CUpstreamAllocatorInput {
 public:
  CPickyPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, Refusal refusal)
      : CBasePin(TEXT("Picky pin"), filter, lock, phr, L"In", PINDIR_INPUT), m_refusal(refusal) {}

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IMemInputPin)) return GetInterface(static_cast<IMemInputPin*>(this), ppv);
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
  }
  HRESULT CheckMediaType(const CMediaType* type) override {
    return IsEqualGUID(*type->Type(), MEDIATYPE_Video) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
  STDMETHODIMP NotifyAllocator(IMemAllocator*, BOOL readOnly) override {
    return m_refusal == Refusal::kReadOnly && readOnly ? E_FAIL : S_OK;
  }
  STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES* needs) override {
    if (needs == nullptr) return E_POINTER;
    const long buffers = m_refusal == Refusal::kMoreBuffers ? kLentSampleCount + 1 : 2;
    *needs = ALLOCATOR_PROPERTIES{buffers, 0, 1,
                                  m_refusal == Refusal::kPrefix ? 2 * CCameraMemoryAllocator::kPrefixRoom : 0};
    return S_OK;
  }
  STDMETHODIMP Receive(IMediaSample* sample) override {
    BYTE* data = nullptr;
    if (sample != nullptr && SUCCEEDED(sample->GetPointer(&data)) && data != nullptr) ++received;
    return S_OK;
  }

  volatile LONG received = 0;

 private:
  const Refusal m_refusal;
};

class CPickySink : public CBaseFilter {
 public:
  CPickySink(Refusal refusal, HRESULT* phr)
      : CBaseFilter(TEXT("Picky sink"), nullptr, &m_lock, kClsidPickySink, phr), pin(this, &m_lock, phr, refusal) {}
  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &pin : nullptr; }

  CCritSec m_lock;
  CPickyPin pin;
};

class FallsBack : public ZeroCopyTest {
 protected:
  // Zero copy on, the small camera free-running with `scenario`'s keys added.
  void UseCamera(const std::string& keys) {
    UseDelivery(Delivery::kZeroCopy);
    LoadScenario((std::string(live_test::kSmallCameraScenario) + keys).c_str());
    ASSERT_EQ(simctl_ConfigureLive(1, 0, 320, 240, 100.0, 0), 0) << simctl_GetLastError();
    CreateFilter();
  }
  void ExpectTheCopyPath() {
    EXPECT_EQ(CameraState().imageMemoryCount, 3) << "the copy path's ring";
    EXPECT_EQ(LentPeak(), 0);
    EXPECT_EQ(simctl_GetProtocolViolations(1, nullptr, 0), 0);
  }
};

struct SinkCase {
  const char* name;
  Refusal refusal;
};

class RefusingSink : public FallsBack, public ::testing::WithParamInterface<SinkCase> {};

TEST_P(RefusingSink, GetsCopies) {
  ASSERT_NO_FATAL_FAILURE(UseCamera(""));
  HRESULT hr = S_OK;
  CPickySink* sink = new CPickySink(GetParam().refusal, &hr);
  ComPtr<IBaseFilter> filter;
  ASSERT_EQ(sink->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(filter.GetAddressOf())), S_OK);
  ASSERT_EQ(graph->AddFilter(filter.Get(), L"Picky"), S_OK);
  ComPtr<IPin> in;
  graphkit::FindPin(filter.Get(), PINDIR_INPUT, in.GetAddressOf());
  ASSERT_EQ(graph->ConnectDirect(SourcePin().Get(), in.Get(), nullptr), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  EXPECT_TRUE(testing_support::WaitUntil([&] { return sink->pin.received >= 3; }));
  ASSERT_EQ(media->Stop(), S_OK);
  ExpectTheCopyPath();
  EXPECT_GT(simctl_GetCallCount("tn_CopyImageMem"), 0);
  ASSERT_EQ(graph->RemoveFilter(filter.Get()), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusingSink,
                         ::testing::Values(SinkCase{"ReadOnly", Refusal::kReadOnly},
                                           SinkCase{"Prefix", Refusal::kPrefix},
                                           SinkCase{"MoreBuffers", Refusal::kMoreBuffers}),
                         [](const ::testing::TestParamInfo<SinkCase>& info) { return info.param.name; });

TEST_F(FallsBack, WhenTheCameraPadsItsLines) {
  ASSERT_NO_FATAL_FAILURE(UseCamera("pitch_padding = 64\n"));
  ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  EXPECT_TRUE(recorder.WaitFor(3));
  ASSERT_EQ(media->Stop(), S_OK);
  ExpectTheCopyPath();
  EXPECT_TRUE(recorder.Samples()[0].stamped);
  EXPECT_EQ(simctl_GetCallCount("tn_SetAllocatedImageMem"), 1) << "the first memory told the camera's pitch";
}

}  // namespace
}  // namespace zero_copy_test
