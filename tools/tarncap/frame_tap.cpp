/*
 * Builds a DirectShow filter that sits behind a capture pin, counts the samples and can pass them
 * on unchanged. A sample enters at the input pin's Receive, which calls the filter's Receive and
 * then Take: there it goes to the consumer first and to the output pin second. Counters, a failure
 * code and two events carry the result from the streaming thread to whoever watches through
 * FrameTapStatus. The output pin copies its media type from the input pin, so the input must be
 * connected first.
 */
#include "tools/tarncap/frame_tap.h"

#include <cstdlib>
#include <new>

#include "dshow/base_filter.h"
#include "dshow/base_pin.h"
#include "tools/graphkit/graph_helpers.h"
#include "dshow/media_type.h"
#include "dshow/output_pin.h"

namespace tarncap {
namespace {

// {5C3A9E21-7B44-4F0D-9E61-2A8D47C1B902}
const CLSID CLSID_FrameTap = {0x5c3a9e21, 0x7b44, 0x4f0d, {0x9e, 0x61, 0x2a, 0x8d, 0x47, 0xc1, 0xb9, 0x02}};

const BITMAPINFOHEADER* VideoHeader(const AM_MEDIA_TYPE& type) {
  if (!IsEqualGUID(type.majortype, MEDIATYPE_Video) || !IsEqualGUID(type.formattype, FORMAT_VideoInfo) ||
      type.pbFormat == nullptr || type.cbFormat < sizeof(VIDEOINFOHEADER))
    return nullptr;
  return &reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
}

// Orientation and frame rate are not compared, so a height of -480 matches 480 and a 25 fps type
// matches a 30 fps one.
bool SameFormat(const AM_MEDIA_TYPE& offered, const AM_MEDIA_TYPE& wanted) {
  const BITMAPINFOHEADER* a = VideoHeader(offered);
  const BITMAPINFOHEADER* b = VideoHeader(wanted);
  return a != nullptr && b != nullptr && IsEqualGUID(offered.subtype, wanted.subtype) && a->biWidth == b->biWidth &&
         std::labs(a->biHeight) == std::labs(b->biHeight) && a->biBitCount == b->biBitCount;
}

class CFrameTap;

class CTapOutputPin : public CBaseOutputPin {
 public:
  CTapOutputPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, CBasePin* input)
      : CBaseOutputPin(TEXT("Frame tap output"), filter, lock, phr, L"Out"), m_input(input) {}

  // Samples pass through untouched, so the output can promise no other type than the one the input
  // was connected with.
  HRESULT CheckMediaType(const CMediaType* type) override {
    return m_input->IsConnected() && MediaTypesEqual(*type, m_input->CurrentMediaType()) ? S_OK
                                                                                         : VFW_E_TYPE_NOT_ACCEPTED;
  }
  HRESULT GetMediaType(int position, CMediaType* type) override {
    if (position < 0) return E_INVALIDARG;
    if (!m_input->IsConnected()) return VFW_E_NOT_CONNECTED;
    if (position > 0) return VFW_S_NO_MORE_ITEMS;
    return type->Set(m_input->CurrentMediaType());
  }
  // The frames delivered are the capture pin's own samples; this allocator only satisfies the
  // connection.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override {
    request->cBuffers = 1;
    request->cbBuffer =
        m_input->CurrentMediaType().lSampleSize > 0 ? static_cast<long>(m_input->CurrentMediaType().lSampleSize) : 1;
    ALLOCATOR_PROPERTIES actual;
    return allocator->SetProperties(request, &actual);
  }

 private:
  CBasePin* m_input;
};

class CTapInputPin : public CBasePin, public IMemInputPin {
 public:
  CTapInputPin(CFrameTap* tap, CBaseFilter* filter, CCritSec* lock, HRESULT* phr)
      : CBasePin(TEXT("Frame tap input"), filter, lock, phr, L"In", PINDIR_INPUT), m_tap(tap) {}

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IMemInputPin)) return GetInterface(static_cast<IMemInputPin*>(this), ppv);
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
  }

  HRESULT CheckMediaType(const CMediaType* type) override;
  STDMETHODIMP EndOfStream() override;

  // The tap offers no allocator of its own, so the upstream pin has to supply one; NotifyAllocator
  // accepts whatever it chose.
  STDMETHODIMP GetAllocator(IMemAllocator** allocator) override {
    if (allocator == nullptr) return E_POINTER;
    *allocator = nullptr;
    return VFW_E_NO_ALLOCATOR;
  }
  STDMETHODIMP NotifyAllocator(IMemAllocator*, BOOL) override { return S_OK; }
  STDMETHODIMP GetAllocatorRequirements(ALLOCATOR_PROPERTIES*) override { return E_NOTIMPL; }
  STDMETHODIMP Receive(IMediaSample* sample) override;
  STDMETHODIMP ReceiveMultiple(IMediaSample** samples, long count, long* processed) override {
    return graphkit::ReceiveEach(this, samples, count, processed);
  }
  STDMETHODIMP ReceiveCanBlock() override { return S_FALSE; }

 private:
  CFrameTap* m_tap;
};

class CFrameTap : public CBaseFilter, public FrameTapStatus {
 public:
  // The wanted type is copied into m_wanted and its pointer in the settings is not used again, so
  // it need not outlive this call. The consumer, by contrast, is used through its plain pointer
  // for as long as frames are taken. Errors go to *phr, since a constructor returns nothing.
  CFrameTap(const FrameTapSettings& settings, HRESULT* phr)
      : CBaseFilter(TEXT("Frame tap"), nullptr, &m_lock, CLSID_FrameTap, phr),
        m_settings(settings),
        m_input(this, this, &m_lock, phr),
        m_output(this, &m_lock, phr, &m_input),
        m_done(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        m_arrival(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
    if ((m_done == nullptr || m_arrival == nullptr) && phr != nullptr) *phr = E_OUTOFMEMORY;
    if (settings.wantedType != nullptr && FAILED(m_wanted.Set(*settings.wantedType)) && phr != nullptr)
      *phr = E_OUTOFMEMORY;
  }
  ~CFrameTap() override {
    if (m_done != nullptr) CloseHandle(m_done);
    if (m_arrival != nullptr) CloseHandle(m_arrival);
  }

  // The output pin object exists in both modes, but without passThrough it is neither counted nor
  // handed out.
  int GetPinCount() override { return m_settings.passThrough ? 2 : 1; }
  CBasePin* GetPin(int n) override {
    if (n == 0) return &m_input;
    return n == 1 && m_settings.passThrough ? &m_output : nullptr;
  }

  long FramesTaken() const override { return InterlockedCompareExchange(&m_taken, 0, 0); }
  long FramesArrived() const override { return InterlockedCompareExchange(&m_arrived, 0, 0); }
  HANDLE ArrivalEvent() const override { return m_arrival; }
  HANDLE DoneEvent() const override { return m_done; }
  HRESULT Failure() const override { return InterlockedCompareExchange(&m_failure, 0, 0); }

  HRESULT Accepts(const CMediaType& type) const {
    if (VideoHeader(type) == nullptr) return VFW_E_TYPE_NOT_ACCEPTED;
    return !m_wanted.IsValid() || SameFormat(type, m_wanted) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }

  // Counted once the frame is written, so that whoever waits for it finds it in its file.
  HRESULT Receive(IMediaSample* sample) {
    const HRESULT hr = Take(sample);
    InterlockedIncrement(&m_arrived);
    SetEvent(m_arrival);
    return hr;
  }

  // Offers one frame to the consumer and the output, where present, and counts it only when
  // neither fails. With a limit of 3, the third frame raises m_taken to 3 and signals m_done; a
  // fourth finds 3 >= 3 and is turned away with S_FALSE.
  HRESULT Take(IMediaSample* sample) {
    if (m_settings.frameLimit > 0 && FramesTaken() >= m_settings.frameLimit) return S_FALSE;
    if (Failure() != S_OK) return S_FALSE;
    BYTE* data = nullptr;
    HRESULT hr = sample->GetPointer(&data);
    if (SUCCEEDED(hr) && m_settings.consumer != nullptr)
      hr = m_settings.consumer->OnFrame(m_input.CurrentMediaType(), data, sample->GetActualDataLength());
    if (SUCCEEDED(hr) && m_settings.passThrough) hr = m_output.Deliver(sample);
    if (FAILED(hr)) {
      // The code is stored before the event is set, so a thread woken by m_done finds it. Later
      // frames stop at the Failure test above, so the first failure is kept.
      InterlockedExchange(&m_failure, hr);
      SetEvent(m_done);
      return S_FALSE;
    }
    long taken = InterlockedIncrement(&m_taken);
    if (m_settings.frameLimit > 0 && taken >= m_settings.frameLimit) SetEvent(m_done);
    return S_OK;
  }

  HRESULT ForwardEndOfStream() { return m_settings.passThrough ? m_output.DeliverEndOfStream() : S_OK; }

 private:
  CCritSec m_lock;
  FrameTapSettings m_settings;
  CMediaType m_wanted;
  // Declared before m_output, whose constructor takes its address; members are built in this
  // order.
  CTapInputPin m_input;
  CTapOutputPin m_output;
  // The counters and events are written on the streaming thread and read on any.
  HANDLE m_done;
  // Auto-reset, unlike m_done: several frames between two waits leave one signal, so a waiter
  // should compare FramesArrived rather than count wake-ups.
  HANDLE m_arrival;
  // Mutable because the const getters read through InterlockedCompareExchange, which takes a
  // non-const pointer; exchanging 0 for 0 leaves the value as it is.
  mutable LONG m_taken = 0;
  mutable LONG m_arrived = 0;
  mutable LONG m_failure = S_OK;
};

HRESULT CTapInputPin::CheckMediaType(const CMediaType* type) { return m_tap->Accepts(*type); }

STDMETHODIMP CTapInputPin::EndOfStream() { return m_tap->ForwardEndOfStream(); }

STDMETHODIMP CTapInputPin::Receive(IMediaSample* sample) {
  if (sample == nullptr) return E_POINTER;
  if (IsStopped()) return VFW_E_WRONG_STATE;
  return m_tap->Receive(sample);
}

}  // namespace

HRESULT CreateFrameTap(const FrameTapSettings& settings, IBaseFilter** filter, FrameTapStatus** status) {
  if (filter == nullptr || status == nullptr) return E_POINTER;
  *filter = nullptr;
  *status = nullptr;
  HRESULT hr = S_OK;
  auto* tap = new (std::nothrow) CFrameTap(settings, &hr);
  if (tap == nullptr) return E_OUTOFMEMORY;
  // A new object starts with no references. This one keeps it alive through the query, and its
  // release below destroys the object when a step has failed and the caller got no reference.
  tap->NonDelegatingAddRef();
  if (SUCCEEDED(hr)) hr = tap->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(filter));
  if (SUCCEEDED(hr)) *status = tap;
  tap->NonDelegatingRelease();
  return hr;
}

}  // namespace tarncap
