/*
 * Implements a media sample whose reference count governs a loan, not the object's life: reaching
 * zero returns it to the allocator for reuse. HandOut starts each round with a clean state, Bind
 * supplies the memory, and the setters then describe the frame. Optional properties such as times
 * and media type carry a set flag or a null pointer, and their getters answer with a distinct code
 * when nothing was set.
 */
#include "pin/camera_memory_sample.h"

#include <vfwmsgs.h>

#include "dshow/media_type.h"
#include "pin/camera_memory_allocator.h"

CCameraMemorySample::~CCameraMemorySample() { ClearType(); }

STDMETHODIMP CCameraMemorySample::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IMediaSample)) {
    *ppv = static_cast<IMediaSample*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CCameraMemorySample::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }

STDMETHODIMP_(ULONG) CCameraMemorySample::Release() {
  const LONG count = InterlockedDecrement(&m_refs);
  // The allocator may drop its own last reference in this call and delete this sample with it, so
  // the return value comes from the local count and not from a member.
  if (count == 0) m_allocator->ReleaseBuffer(this);
  return static_cast<ULONG>(count > 0 ? count : 0);
}

STDMETHODIMP CCameraMemorySample::GetPointer(BYTE** buffer) {
  if (buffer == nullptr) return E_POINTER;
  *buffer = m_data;
  return m_data != nullptr ? S_OK : VFW_E_BUFFER_NOTSET;
}

STDMETHODIMP_(long) CCameraMemorySample::GetSize() { return m_size; }

STDMETHODIMP CCameraMemorySample::GetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) {
  if (start == nullptr || end == nullptr) return E_POINTER;
  if (!m_startSet) return VFW_E_SAMPLE_TIME_NOT_SET;
  *start = m_start;
  // With a start but no stop, the end is reported one unit (100 ns) later: a start of 5000 gives
  // 5001, and the success code tells the caller that the stop is made up.
  if (!m_endSet) {
    *end = m_start + 1;
    return VFW_S_NO_STOP_TIME;
  }
  *end = m_end;
  return S_OK;
}

STDMETHODIMP CCameraMemorySample::SetTime(REFERENCE_TIME* start, REFERENCE_TIME* end) {
  m_startSet = start != nullptr;
  // A stop time without a start is ignored, so m_endSet implies m_startSet.
  m_endSet = m_startSet && end != nullptr;
  m_start = m_startSet ? *start : 0;
  m_end = m_endSet ? *end : 0;
  return S_OK;
}

STDMETHODIMP CCameraMemorySample::IsSyncPoint() { return m_syncPoint ? S_OK : S_FALSE; }

STDMETHODIMP CCameraMemorySample::SetSyncPoint(BOOL syncPoint) {
  m_syncPoint = syncPoint != FALSE;
  return S_OK;
}

STDMETHODIMP CCameraMemorySample::IsPreroll() { return m_preroll ? S_OK : S_FALSE; }

STDMETHODIMP CCameraMemorySample::SetPreroll(BOOL preroll) {
  m_preroll = preroll != FALSE;
  return S_OK;
}

STDMETHODIMP_(long) CCameraMemorySample::GetActualDataLength() { return m_actual; }

STDMETHODIMP CCameraMemorySample::SetActualDataLength(long length) {
  // An unbound sample has size 0, so it accepts only length 0.
  if (length < 0 || length > m_size) return VFW_E_BUFFER_OVERFLOW;
  m_actual = length;
  return S_OK;
}

STDMETHODIMP CCameraMemorySample::GetMediaType(AM_MEDIA_TYPE** type) {
  if (type == nullptr) return E_POINTER;
  *type = nullptr;
  if (m_type == nullptr) return S_FALSE;
  *type = CreateMediaType(m_type);
  return *type != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The copy is made before the old type goes, so running out of memory leaves the sample unchanged.
// Null clears the type, and GetMediaType then answers S_FALSE.
STDMETHODIMP CCameraMemorySample::SetMediaType(AM_MEDIA_TYPE* type) {
  AM_MEDIA_TYPE* copy = nullptr;
  if (type != nullptr) {
    copy = CreateMediaType(type);
    if (copy == nullptr) return E_OUTOFMEMORY;
  }
  ClearType();
  m_type = copy;
  return S_OK;
}

STDMETHODIMP CCameraMemorySample::IsDiscontinuity() { return m_discontinuity ? S_OK : S_FALSE; }

STDMETHODIMP CCameraMemorySample::SetDiscontinuity(BOOL discontinuity) {
  m_discontinuity = discontinuity != FALSE;
  return S_OK;
}

STDMETHODIMP CCameraMemorySample::GetMediaTime(LONGLONG* start, LONGLONG* end) {
  if (start == nullptr || end == nullptr) return E_POINTER;
  if (!m_mediaTimeSet) return VFW_E_MEDIA_TIME_NOT_SET;
  *start = m_mediaStart;
  *end = m_mediaEnd;
  return S_OK;
}

STDMETHODIMP CCameraMemorySample::SetMediaTime(LONGLONG* start, LONGLONG* end) {
  // Media times come as a pair: both pointers set them, both null clear them, one alone is refused
  // with the old values kept.
  if ((start == nullptr) != (end == nullptr)) return E_POINTER;
  m_mediaTimeSet = start != nullptr;
  m_mediaStart = m_mediaTimeSet ? *start : 0;
  m_mediaEnd = m_mediaTimeSet ? *end : 0;
  return S_OK;
}

void CCameraMemorySample::HandOut() {
  // A plain write is enough, as the slot was free and nobody holds a reference. This one passes to
  // GetBuffer's caller.
  m_refs = 1;
  Unbind();
  SetTime(nullptr, nullptr);
  SetMediaTime(nullptr, nullptr);
  m_syncPoint = m_preroll = m_discontinuity = false;
  ClearType();
}

void CCameraMemorySample::Bind(BYTE* data, long size) {
  m_data = data;
  m_size = size;
  // The whole memory counts as valid data until SetActualDataLength says less.
  m_actual = size;
}

void CCameraMemorySample::Unbind() { Bind(nullptr, 0); }

void CCameraMemorySample::ClearType() {
  if (m_type != nullptr) DeleteMediaType(m_type);
  m_type = nullptr;
}
