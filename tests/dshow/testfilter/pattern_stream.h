// The pattern source's output pin: a CSourceStream whose frames are a moving colour ramp. It
// reports its pin category (capture) through IKsPropertySet.
#pragma once

#include <atomic>

#include "dshow/source_stream.h"
#include "tests/dshow/testfilter/pattern_control.h"
#include "tests/dshow/testfilter/pattern_formats.h"

// One object is used from two sides: the filter's callers change settings and read counters, while
// the streaming thread fills frames. The members both sides touch are atomic, so neither has to
// take a lock for them.
class CPatternStream : public CSourceStream, public IKsPropertySet {
 public:
  CPatternStream(HRESULT* phr, CSource* filter);
  ~CPatternStream() override;

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

  HRESULT GetMediaType(int position, CMediaType* type) override;
  HRESULT CheckMediaType(const CMediaType* type) override;
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
  HRESULT Inactive() override;
  HRESULT DeliverEndOfStream() override;
  STDMETHODIMP Notify(IBaseFilter* sender, Quality quality) override;

  STDMETHODIMP Set(REFGUID set, DWORD id, LPVOID instance, DWORD instanceSize, LPVOID data, DWORD dataSize) override;
  STDMETHODIMP Get(REFGUID set, DWORD id, LPVOID instance, DWORD instanceSize, LPVOID data, DWORD dataSize,
                   DWORD* returned) override;
  STDMETHODIMP QuerySupported(REFGUID set, DWORD id, DWORD* support) override;

  // The filter writes these settings directly. FillBuffer reads the first four on each call, so
  // changes apply in the middle of a run.
  std::atomic<LONG> frameLimit{0};
  std::atomic<LONG> failAfter{0};
  std::atomic<HRESULT> failure{S_OK};
  std::atomic<BOOL> blocking{FALSE};
  // A position in kPatternFormats, or -1 for the whole list. CPatternSource::SetFormat checks the
  // range, and GetMediaType indexes the table without checking again.
  std::atomic<LONG> setFormat{-1};
  std::atomic<HRESULT> threadCreateResult{S_OK};
  void ReadCounters(PatternCounters* counters) const;

 protected:
  HRESULT FillBuffer(IMediaSample* sample) override;
  HRESULT OnThreadCreate() override;
  HRESULT OnThreadDestroy() override;

 private:
  void Paint(BYTE* pixels, const BITMAPINFOHEADER& header, LONG frame) const;

  // Owned by the pin and closed in the destructor. It wakes a blocking FillBuffer.
  HANDLE m_hQuit;
  // Number of the next frame in this run. It needs no atomic because after construction only
  // OnThreadCreate and FillBuffer use it, both on the streaming thread.
  LONG m_frame;
  // The counters are not reset between runs, so they total over the pin's life; m_waitingInFill
  // alone also goes down again.
  std::atomic<LONG> m_threadsCreated{0};
  std::atomic<LONG> m_threadsDestroyed{0};
  std::atomic<LONG> m_fillCalls{0};
  std::atomic<LONG> m_framesFilled{0};
  std::atomic<LONG> m_qualityMessages{0};
  std::atomic<LONG> m_waitingInFill{0};
  std::atomic<LONG> m_endsOfStream{0};
};
