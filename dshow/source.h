// CSource: a source filter that owns an array of CSourceStream output pins and the state lock
// that guards the filter and its pins.
#pragma once

#include <vector>

#include "dshow/base_filter.h"

class CSourceStream;

class CSource : public CBaseFilter {
 public:
  CSource(LPCTSTR name, LPUNKNOWN outer, CLSID clsid, HRESULT* phr = nullptr);
  // Deletes the pins that are still registered.
  ~CSource() override;

  int GetPinCount() override;
  CBasePin* GetPin(int n) override;
  STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
  // The index of the pin, or -1.
  int FindPinNumber(IPin* pin);

  // Called by a stream's constructor and destructor.
  HRESULT AddPin(CSourceStream* stream);
  HRESULT RemovePin(CSourceStream* stream);

  CCritSec* pStateLock() { return &m_cStateLock; }

 protected:
  std::vector<CSourceStream*> m_paStreams;
  CCritSec m_cStateLock;
};
