/*
 * Builds a one-pin DirectShow filter whose pin answers CheckMediaType from the major type alone
 * but compares the whole shape in ReceiveConnection, so a type can pass the first and fail the
 * second. Samples go from Receive straight to the caller's callback, and refusals are counted in
 * the caller's SinkRefusal. CreateRefusingSink is the way in and hands the filter out as
 * IBaseFilter.
 */
#include "tests/format_streaming/refusing_sink.h"

#include <cstdlib>
#include <new>

#include "dshow/base_filter.h"
#include "dshow/base_pin.h"
#include "tools/graphkit/upstream_allocator_input.h"

namespace format_test {
namespace {

// {5B8E5D0C-2C1A-4C55-9E5B-7D0F3A6B1E42}
const CLSID kClsidRefusingSink = {0x5b8e5d0c, 0x2c1a, 0x4c55, {0x9e, 0x5b, 0x7d, 0x0f, 0x3a, 0x6b, 0x1e, 0x42}};

// The format type, pointer and block size are tested before the cast; a type without a full
// VIDEOINFOHEADER does not match and so is not refused here.
bool HasShape(const AM_MEDIA_TYPE& type, const SinkRefusal& refusal) {
  if (!IsEqualGUID(type.subtype, refusal.subtype) || !IsEqualGUID(type.formattype, FORMAT_VideoInfo) ||
      type.pbFormat == nullptr || type.cbFormat < sizeof(VIDEOINFOHEADER))
    return false;
  const BITMAPINFOHEADER& bmi = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
  // Top-down bitmaps have a negative biHeight, so -480 matches a refusal height of 480.
  return bmi.biWidth == refusal.width && std::abs(bmi.biHeight) == refusal.height;
}

class CRefusingPin : public CBasePin, public graphkit::CUpstreamAllocatorInput {
 public:
  CRefusingPin(CBaseFilter* filter, CCritSec* lock, HRESULT* phr, SinkRefusal* refusal, ISampleGrabberCB* callback)
      : CBasePin(TEXT("Refusing pin"), filter, lock, phr, L"In", PINDIR_INPUT),
        m_refusal(refusal),
        m_callback(callback) {}

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IMemInputPin)) return GetInterface(static_cast<IMemInputPin*>(this), ppv);
    return CBasePin::NonDelegatingQueryInterface(riid, ppv);
  }

  HRESULT CheckMediaType(const CMediaType* type) override {
    return IsEqualGUID(*type->Type(), MEDIATYPE_Video) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }

  STDMETHODIMP ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) override {
    // The shape is tested before the base class sees the connection, so a refusal starts none of
    // its connection work. A null type goes on to the base.
    if (type != nullptr && HasShape(*type, *m_refusal)) {
      ++m_refusal->refusedConnections;
      return VFW_E_TYPE_NOT_ACCEPTED;
    }
    return CBasePin::ReceiveConnection(connector, type);
  }

  // IMemInputPin: every sample to the callback.
  STDMETHODIMP Receive(IMediaSample* sample) override {
    if (sample == nullptr) return E_POINTER;
    return m_callback->SampleCB(0.0, sample);
  }

 private:
  SinkRefusal* m_refusal;
  ISampleGrabberCB* m_callback;
};

class CRefusingSink : public CBaseFilter {
 public:
  CRefusingSink(SinkRefusal* refusal, ISampleGrabberCB* callback, HRESULT* phr)
      : CBaseFilter(TEXT("Refusing sink"), nullptr, &m_lock, kClsidRefusingSink, phr),
        m_pin(this, &m_lock, phr, refusal, callback) {}

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &m_pin : nullptr; }

 private:
  CCritSec m_lock;
  // Declared after m_lock, so the lock is constructed before the pin that takes its address and
  // destroyed after it.
  CRefusingPin m_pin;
};

}  // namespace

HRESULT CreateRefusingSink(SinkRefusal* refusal, ISampleGrabberCB* callback, IBaseFilter** sink) {
  if (refusal == nullptr || callback == nullptr || sink == nullptr) return E_POINTER;
  *sink = nullptr;
  HRESULT hr = S_OK;
  auto* filter = new (std::nothrow) CRefusingSink(refusal, callback, &hr);
  if (filter == nullptr) return E_OUTOFMEMORY;
  // Holds the filter through the query; the release below leaves the caller's reference on success
  // and lets the filter go on failure.
  filter->NonDelegatingAddRef();
  if (SUCCEEDED(hr)) hr = filter->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(sink));
  filter->NonDelegatingRelease();
  return hr;
}

}  // namespace format_test
