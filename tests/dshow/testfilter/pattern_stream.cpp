/*
 * Offers the pattern formats, sizes the buffers and paints timestamped frames for the source's
 * output pin. Settings come in through atomic members written by the filter and are read on each
 * call, while counters go back out through ReadCounters. OnThreadCreate rewinds the frame number
 * and the quit event for each run, FillBuffer then produces frames until a limit, a set failure or
 * a stop, and Inactive signals the event before the base ends the thread.
 */
#include "tests/dshow/testfilter/pattern_stream.h"

#include <ks.h>
#include <uuids.h>

// The quit event is manual-reset and starts unsignalled, so once set it stays set until the next
// OnThreadCreate.
CPatternStream::CPatternStream(HRESULT* phr, CSource* filter)
    : CSourceStream(TEXT("Pattern stream"), phr, filter, L"Capture"),
      m_hQuit(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_frame(0) {
  if (m_hQuit == nullptr && phr != nullptr) *phr = E_OUTOFMEMORY;
}

CPatternStream::~CPatternStream() {
  if (m_hQuit != nullptr) CloseHandle(m_hQuit);
}

STDMETHODIMP CPatternStream::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IKsPropertySet)) return GetInterface(static_cast<IKsPropertySet*>(this), ppv);
  return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

HRESULT CPatternStream::GetMediaType(int position, CMediaType* type) {
  if (type == nullptr) return E_POINTER;
  if (position < 0) return E_INVALIDARG;
  // The setting is read once, so the test and the table index below use the same value.
  const LONG chosen = setFormat;
  // With a format set, the list has a single entry: for 2, position 0 gives 640x480 RGB32 and
  // position 1 already ends the list.
  if (chosen >= 0) return position == 0 ? MakePatternType(kPatternFormats[chosen], type) : VFW_S_NO_MORE_ITEMS;
  if (position >= kPatternFormatCount) return VFW_S_NO_MORE_ITEMS;
  return MakePatternType(kPatternFormats[position], type);
}

HRESULT CPatternStream::CheckMediaType(const CMediaType* type) {
  if (type == nullptr) return E_POINTER;
  for (int i = 0;; ++i) {
    CMediaType offered;
    // The end of the list is VFW_S_NO_MORE_ITEMS, a success code, so FAILED would not stop this
    // loop. Going through GetMediaType means that a format chosen with SetFormat also narrows what
    // is accepted.
    if (GetMediaType(i, &offered) != S_OK) return E_FAIL;
    if (offered == *type) return S_OK;
  }
}

HRESULT CPatternStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) {
  if (allocator == nullptr || request == nullptr) return E_POINTER;
  CAutoLock lock(m_pFilter->pStateLock());
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(m_mt.Format());
  // There is no format block until a media type has been set on the pin.
  if (info == nullptr) return E_UNEXPECTED;
  request->cBuffers = 2;
  request->cbBuffer = static_cast<LONG>(info->bmiHeader.biSizeImage);
  ALLOCATOR_PROPERTIES granted = {};
  HRESULT hr = allocator->SetProperties(request, &granted);
  if (FAILED(hr)) return hr;
  // An allocator may succeed and still grant less than was asked; a buffer too small for one frame
  // is refused here rather than in FillBuffer.
  return granted.cbBuffer < request->cbBuffer ? E_FAIL : S_OK;
}

HRESULT CPatternStream::Inactive() {
  // A FillBuffer that waits must end before the base stops the streaming thread.
  SetEvent(m_hQuit);
  return CSourceStream::Inactive();
}

STDMETHODIMP CPatternStream::Notify(IBaseFilter*, Quality) {
  ++m_qualityMessages;
  return S_OK;
}

HRESULT CPatternStream::OnThreadCreate() {
  ++m_threadsCreated;
  // Each run starts again at frame 0, so its timestamps and limits count from its own start.
  m_frame = 0;
  // Inactive left the event set. Without this reset a blocking fill in the next run would return
  // at once.
  ResetEvent(m_hQuit);
  // A failure code set by a test is returned only after the thread has been counted.
  return threadCreateResult;
}

HRESULT CPatternStream::OnThreadDestroy() {
  ++m_threadsDestroyed;
  return S_OK;
}

void CPatternStream::Paint(BYTE* pixels, const BITMAPINFOHEADER& header, LONG frame) const {
  const int bytesPerPixel = header.biBitCount / 8;
  // Rows of a bitmap are padded to four bytes: 176 pixels of 24 bits are 4224 bits, which gives
  // 132 units of 32 bits, or 528 bytes.
  const LONG stride = ((header.biWidth * header.biBitCount + 31) / 32) * 4;
  for (LONG y = 0; y < header.biHeight; ++y) {
    BYTE* row = pixels + y * stride;
    for (LONG x = 0; x < header.biWidth; ++x) {
      BYTE* pixel = row + x * bytesPerPixel;
      // The bytes are blue, green and red in memory order, and the casts let them wrap at 256. At
      // x 10, y 5, frame 3 they are 22, 11 and 24.
      pixel[0] = static_cast<BYTE>(x + frame * 4);
      pixel[1] = static_cast<BYTE>(y + frame * 2);
      pixel[2] = static_cast<BYTE>(frame * 8);
      if (bytesPerPixel == 4) pixel[3] = 0xFF;
    }
  }
}

HRESULT CPatternStream::FillBuffer(IMediaSample* sample) {
  ++m_fillCalls;
  if (blocking) {
    // The count is up only during the wait, so a test can tell that the thread has reached it
    // before stopping the filter.
    ++m_waitingInFill;
    WaitForSingleObject(m_hQuit, INFINITE);
    --m_waitingInFill;
    return S_FALSE;
  }
  LONG limit = frameLimit;
  // With a limit of 3, frames 0, 1 and 2 are filled and the fourth call ends the stream. This
  // comes before the failure check, so the end of stream wins when both are due.
  if (limit > 0 && m_frame >= limit) return S_FALSE;
  // A failAfter of 0 fails the first call.
  if (failure != S_OK && m_frame >= failAfter) return failure;

  BYTE* data = nullptr;
  HRESULT hr = sample->GetPointer(&data);
  if (FAILED(hr)) return hr;
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(m_mt.Format());
  const LONG size = static_cast<LONG>(info->bmiHeader.biSizeImage);
  // Paint writes the whole image without checking bounds, so the buffer must be known to hold it
  // first.
  if (sample->GetSize() < size) return E_UNEXPECTED;
  Paint(data, info->bmiHeader, m_frame);
  sample->SetActualDataLength(size);
  // The period is a 64-bit value, so the product is too. Frame 2 runs from 666666 to 999999, and
  // each stop is the next frame's start.
  REFERENCE_TIME start = m_frame * kPatternFramePeriod;
  REFERENCE_TIME stop = start + kPatternFramePeriod;
  sample->SetTime(&start, &stop);
  sample->SetSyncPoint(TRUE);
  // Calls that returned early above advance neither count. This one restarts with each thread,
  // while m_framesFilled keeps running.
  ++m_frame;
  ++m_framesFilled;
  return S_OK;
}

// Counted once the downstream pin has taken the end of the stream.
HRESULT CPatternStream::DeliverEndOfStream() {
  HRESULT hr = CSourceStream::DeliverEndOfStream();
  ++m_endsOfStream;
  return hr;
}

void CPatternStream::ReadCounters(PatternCounters* counters) const {
  // Each counter is read on its own, so while streaming the values need not belong to the same
  // moment.
  counters->threadsCreated = m_threadsCreated;
  counters->threadsDestroyed = m_threadsDestroyed;
  counters->fillCalls = m_fillCalls;
  counters->framesFilled = m_framesFilled;
  counters->qualityMessages = m_qualityMessages;
  counters->waitingInFill = m_waitingInFill;
  counters->endsOfStream = m_endsOfStream;
}

STDMETHODIMP CPatternStream::Set(REFGUID set, DWORD, LPVOID, DWORD, LPVOID, DWORD) {
  // No property can be set; the two codes tell a known set from an unknown one.
  return IsEqualGUID(set, AMPROPSETID_Pin) ? E_PROP_ID_UNSUPPORTED : E_PROP_SET_UNSUPPORTED;
}

STDMETHODIMP CPatternStream::Get(REFGUID set, DWORD id, LPVOID, DWORD, LPVOID data, DWORD dataSize, DWORD* returned) {
  if (!IsEqualGUID(set, AMPROPSETID_Pin)) return E_PROP_SET_UNSUPPORTED;
  if (id != AMPROPERTY_PIN_CATEGORY) return E_PROP_ID_UNSUPPORTED;
  if (data == nullptr && returned == nullptr) return E_POINTER;
  // The size is reported before the data is looked at, so a caller may pass null data to ask how
  // much room it needs.
  if (returned != nullptr) *returned = sizeof(GUID);
  if (data == nullptr) return S_OK;
  if (dataSize < sizeof(GUID)) return E_UNEXPECTED;
  *static_cast<GUID*>(data) = PIN_CATEGORY_CAPTURE;
  return S_OK;
}

STDMETHODIMP CPatternStream::QuerySupported(REFGUID set, DWORD id, DWORD* support) {
  if (!IsEqualGUID(set, AMPROPSETID_Pin)) return E_PROP_SET_UNSUPPORTED;
  if (id != AMPROPERTY_PIN_CATEGORY) return E_PROP_ID_UNSUPPORTED;
  // The category can be read but not set, which matches what Set answers.
  if (support != nullptr) *support = KSPROPERTY_SUPPORT_GET;
  return S_OK;
}
