/*
 * Builds a push source with one output pin whose samples go downstream carrying only their times
 * and a sync-point flag, the buffers left as they came. CreateNoCopySource attaches the stream to
 * the filter, and the pin then offers a single RGB32 format. While the graph runs, the streaming
 * thread paces itself on a periodic timer in FillBuffer; a quit event set by Inactive ends that
 * wait.
 */
#include "bench/no_copy_source.h"

#include <new>

#include "dshow/source.h"
#include "dshow/source_stream.h"

namespace bench {
namespace {

// {2B7E5F10-6C1D-4E8A-A3B2-91C4D0E7F6A5}: used only inside the benchmark process.
const CLSID kClsidNoCopySource = {0x2b7e5f10, 0x6c1d, 0x4e8a, {0xa3, 0xb2, 0x91, 0xc4, 0xd0, 0xe7, 0xf6, 0xa5}};
constexpr double kUnitsPerSecond = 10000000.0;

class CNoCopyStream : public CSourceStream {
 public:
  CNoCopyStream(HRESULT* phr, CSource* filter, int width, int height, double framesPerSecond)
      : CSourceStream(nullptr, phr, filter, L"Out"),
        m_width(width),
        m_height(height),
        m_period(static_cast<REFERENCE_TIME>(kUnitsPerSecond / framesPerSecond)),
        m_timer(CreateWaitableTimerW(nullptr, FALSE, nullptr)),
        m_quit(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if ((m_timer == nullptr || m_quit == nullptr) && phr != nullptr) *phr = E_OUTOFMEMORY;
  }
  ~CNoCopyStream() override {
    if (m_timer != nullptr) CloseHandle(m_timer);
    if (m_quit != nullptr) CloseHandle(m_quit);
  }

  HRESULT GetMediaType(int position, CMediaType* type) override {
    if (type == nullptr) return E_POINTER;
    if (position != 0) return VFW_S_NO_MORE_ITEMS;
    VIDEOINFOHEADER* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
    if (info == nullptr) return E_OUTOFMEMORY;
    info->AvgTimePerFrame = m_period;
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = m_width;
    info->bmiHeader.biHeight = m_height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 32;
    info->bmiHeader.biSizeImage = static_cast<DWORD>(m_width) * static_cast<DWORD>(m_height) * 4;
    type->SetType(&MEDIATYPE_Video);
    type->SetSubtype(&MEDIASUBTYPE_RGB32);
    type->SetFormatType(&FORMAT_VideoInfo);
    type->SetSampleSize(info->bmiHeader.biSizeImage);
    return S_OK;
  }
  HRESULT CheckMediaType(const CMediaType* type) override {
    CMediaType offered;
    return type != nullptr && GetMediaType(0, &offered) == S_OK && offered == *type ? S_OK : E_FAIL;
  }
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override {
    if (allocator == nullptr || request == nullptr) return E_POINTER;
    request->cBuffers = 2;
    request->cbBuffer = m_width * m_height * 4;
    ALLOCATOR_PROPERTIES granted = {};
    const HRESULT hr = allocator->SetProperties(request, &granted);
    return FAILED(hr) ? hr : granted.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
  }
  // The event is set before the base class stops the thread: FillBuffer waits without a timeout,
  // so at a low rate the stop would otherwise last until the next tick.
  HRESULT Inactive() override {
    SetEvent(m_quit);
    return CSourceStream::Inactive();
  }

 protected:
  HRESULT OnThreadCreate() override {
    ResetEvent(m_quit);
    m_next = 0;
    LARGE_INTEGER due;
    due.QuadPart = -m_period;
    // The due time is relative and in 100 ns units, but the repeat interval is in whole
    // milliseconds: at 30 fps a period of 333333 becomes 33 ms. Above 1000 fps the quotient is 0,
    // which would fire the timer only once, so 1 replaces it.
    const LONG periodMs = static_cast<LONG>(m_period / 10000);
    return SetWaitableTimer(m_timer, &due, periodMs > 0 ? periodMs : 1, nullptr, nullptr, FALSE) ? S_OK : E_FAIL;
  }
  HRESULT OnThreadDestroy() override {
    CancelWaitableTimer(m_timer);
    return S_OK;
  }
  HRESULT FillBuffer(IMediaSample* sample) override {
    const HANDLE waits[] = {m_timer, m_quit};
    // The timer resets itself: ticks missed during a slow delivery merge into one, while the
    // sample times still advance one period per sample. The quit event stays set until the next
    // OnThreadCreate.
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) return S_FALSE;
    REFERENCE_TIME start = m_next;
    REFERENCE_TIME end = start + m_period;
    m_next = end;
    sample->SetTime(&start, &end);
    sample->SetSyncPoint(TRUE);
    return S_OK;
  }

 private:
  const LONG m_width;
  const LONG m_height;
  const REFERENCE_TIME m_period;
  HANDLE m_timer;
  HANDLE m_quit;
  REFERENCE_TIME m_next = 0;  // streaming thread only
};

class CNoCopySource : public CSource {
 public:
  CNoCopySource(HRESULT* phr) : CSource(nullptr, nullptr, kClsidNoCopySource, phr) {}
  DECLARE_IUNKNOWN
};

}  // namespace

IBaseFilter* CreateNoCopySource(int width, int height, double framesPerSecond) {
  HRESULT hr = S_OK;
  auto* source = new (std::nothrow) CNoCopySource(&hr);
  if (source == nullptr) return nullptr;
  // The base constructor adds the stream to the filter, which then owns it, so the pointer is not
  // kept and deleting the source also frees a stream that reported a failure.
  if (new (std::nothrow) CNoCopyStream(&hr, source, width, height, framesPerSecond) == nullptr || FAILED(hr)) {
    delete source;
    return nullptr;
  }
  IBaseFilter* filter = nullptr;
  // The new filter's count is zero; this query adds the caller's one reference. If it fails there
  // is none to release, hence the delete.
  if (FAILED(source->NonDelegatingQueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&filter)))) {
    delete source;
    return nullptr;
  }
  return filter;
}

}  // namespace bench
