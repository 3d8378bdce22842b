/*
 * Keeps a source filter's output pins in an array whose order gives the pin numbers. AddPin
 * appends a stream, RemovePin takes it out, and the lookups take the same state lock as both.
 */
#include "dshow/source.h"

#include <algorithm>

#include "dshow/source_stream.h"

// The base is constructed before m_cStateLock, so its constructor may keep the lock's address but
// not enter it.
CSource::CSource(LPCTSTR name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr)
    : CBaseFilter(name, outer, &m_cStateLock, clsid, phr) {}

CSource::~CSource() {
  // Each stream removes itself from the array as it is deleted.
  while (!m_paStreams.empty()) delete m_paStreams.back();
}

int CSource::GetPinCount() {
  CAutoLock lock(&m_cStateLock);
  return static_cast<int>(m_paStreams.size());
}

CBasePin* CSource::GetPin(int n) {
  CAutoLock lock(&m_cStateLock);
  if (n < 0 || n >= static_cast<int>(m_paStreams.size())) return nullptr;
  return m_paStreams[static_cast<size_t>(n)];
}

STDMETHODIMP CSource::FindPin(LPCWSTR id, IPin** pin) { return CBaseFilter::FindPin(id, pin); }

int CSource::FindPinNumber(IPin* pin) {
  CAutoLock lock(&m_cStateLock);
  for (size_t i = 0; i < m_paStreams.size(); ++i)
    if (static_cast<IPin*>(m_paStreams[i]) == pin) return static_cast<int>(i);
  return -1;
}

HRESULT CSource::AddPin(CSourceStream* stream) {
  if (stream == nullptr) return E_POINTER;
  CAutoLock lock(&m_cStateLock);
  try {
    m_paStreams.push_back(stream);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT CSource::RemovePin(CSourceStream* stream) {
  CAutoLock lock(&m_cStateLock);
  auto found = std::find(m_paStreams.begin(), m_paStreams.end(), stream);
  if (found == m_paStreams.end()) return S_FALSE;
  // Later pins move down: after removing pin 0 of three, the former pins 1 and 2 are 0 and 1.
  m_paStreams.erase(found);
  return S_OK;
}
