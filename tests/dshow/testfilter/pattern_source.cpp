/*
 * Builds the source filter with its single pin and exposes IPatternControl on it. The control
 * methods keep no state here: they check their arguments and store the settings in the pin's
 * atomic members, where the streaming code picks them up. Only SetFormat requires a stopped
 * filter.
 */
#include "tests/dshow/testfilter/pattern_source.h"

#include <new>

#include "tests/dshow/testfilter/pattern_stream.h"

namespace {
// A null subtype stands for any video subtype in the registration data, so the mapper does not
// list RGB32 and RGB24 separately.
const AMOVIESETUP_MEDIATYPE kPinTypes[] = {{&MEDIATYPE_Video, &MEDIASUBTYPE_NULL}};
const AMOVIESETUP_PIN kPins[] = {
    {nullptr, FALSE, TRUE, FALSE, FALSE, &CLSID_NULL, nullptr, 1, kPinTypes},
};
}  // namespace

// MERIT_DO_NOT_USE keeps automatic graph building from choosing this filter; it has to be created
// by its class id.
const AMOVIESETUP_FILTER kPatternSourceSetup = {&CLSID_PatternSource, L"Tarn Test Pattern Source", MERIT_DO_NOT_USE, 1,
                                                kPins};

CUnknown* CALLBACK CPatternSource::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* filter = new (std::nothrow) CPatternSource(outer, phr);
  // Only a failed allocation is reported here. Errors inside the constructor reach the caller
  // through the same phr, with the object still returned.
  if (filter == nullptr && phr != nullptr) *phr = E_OUTOFMEMORY;
  return filter;
}

CPatternSource::CPatternSource(LPUNKNOWN outer, HRESULT* phr)
    : CSource(TEXT("Pattern source"), outer, CLSID_PatternSource, phr), m_pStream(nullptr) {
  // The pin registers itself with the source, which deletes it.
  m_pStream = new (std::nothrow) CPatternStream(phr, this);
  if (m_pStream == nullptr && phr != nullptr) *phr = E_OUTOFMEMORY;
}

STDMETHODIMP CPatternSource::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  // The cast selects the IPatternControl base of this object, whose vtable differs from the one
  // CSource uses.
  if (IsEqualIID(riid, IID_IPatternControl)) return GetInterface(static_cast<IPatternControl*>(this), ppv);
  return CSource::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CPatternSource::SetFrameLimit(LONG frames) {
  // Zero is accepted and means no end; only negative counts are refused.
  if (frames < 0) return E_INVALIDARG;
  m_pStream->frameLimit = frames;
  return S_OK;
}

STDMETHODIMP CPatternSource::GetFrameLimit(LONG* frames) {
  if (frames == nullptr) return E_POINTER;
  *frames = m_pStream->frameLimit;
  return S_OK;
}

STDMETHODIMP CPatternSource::SetFillFailure(LONG afterFrames, HRESULT failure) {
  // The count is stored before the code. FillBuffer reads them in the opposite order, so a fill
  // that sees the new code also sees its count.
  m_pStream->failAfter = afterFrames;
  m_pStream->failure = failure;
  return S_OK;
}

STDMETHODIMP CPatternSource::SetBlocking(BOOL block) {
  m_pStream->blocking = block;
  return S_OK;
}

STDMETHODIMP CPatternSource::GetCounters(PatternCounters* counters) {
  if (counters == nullptr) return E_POINTER;
  m_pStream->ReadCounters(counters);
  return S_OK;
}

STDMETHODIMP CPatternSource::SetFormat(LONG position) {
  // With six formats, -1 to 5 are accepted.
  if (position < -1 || position >= kPatternFormatCount) return E_INVALIDARG;
  // The lock covers both the state check and the store, so a state change made under the same lock
  // cannot fall between them.
  CAutoLock lock(pStateLock());
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  m_pStream->setFormat = position;
  return S_OK;
}

STDMETHODIMP CPatternSource::SetThreadCreateResult(HRESULT result) {
  // Read in OnThreadCreate, so it takes effect when the next streaming thread starts.
  m_pStream->threadCreateResult = result;
  return S_OK;
}
