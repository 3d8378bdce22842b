// The shape shared by the enumerators of the layer (IEnumPins, IEnumMediaTypes): a position over
// a source that answers "the item at position n", with Next, Skip, Reset and Clone. The
// enumerator holds a reference on its source for as long as it lives.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <new>

#include "dshow/unknown.h"

// Traits supply: using Source = ...; static HRESULT Fetch(Source*, ULONG position, Item* out)
// answering S_OK with a new item or S_FALSE past the end.
template <typename Interface, typename Item, const IID* InterfaceId, typename Traits>
class CEnumerator : public Interface {
 public:
  using Source = typename Traits::Source;

  CEnumerator(Source* source, ULONG position) : m_cRef(1), m_pSource(source), m_position(position) {
    m_pSource->AddRef();
    IncrementObjectCount();
  }
  virtual ~CEnumerator() {
    m_pSource->Release();
    DecrementObjectCount();
  }
  CEnumerator(const CEnumerator&) = delete;
  CEnumerator& operator=(const CEnumerator&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, *InterfaceId)) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_cRef)); }
  STDMETHODIMP_(ULONG) Release() override {
    LONG count = InterlockedDecrement(&m_cRef);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }

  STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override {
    if (items == nullptr) return E_POINTER;
    if (fetched == nullptr && count != 1) return E_INVALIDARG;
    ULONG done = 0;
    while (done < count) {
      HRESULT hr = Traits::Fetch(m_pSource, m_position, &items[done]);
      if (hr != S_OK) {
        if (FAILED(hr) && done == 0) {
          if (fetched != nullptr) *fetched = 0;
          return hr;
        }
        break;
      }
      ++done;
      ++m_position;
    }
    if (fetched != nullptr) *fetched = done;
    return done == count ? S_OK : S_FALSE;
  }

  STDMETHODIMP Skip(ULONG count) override {
    for (ULONG i = 0; i < count; ++i) {
      if (!Traits::Exists(m_pSource, m_position)) return S_FALSE;
      ++m_position;
    }
    return S_OK;
  }

  STDMETHODIMP Reset() override {
    m_position = 0;
    return S_OK;
  }

  STDMETHODIMP Clone(Interface** clone) override {
    if (clone == nullptr) return E_POINTER;
    *clone = new (std::nothrow) CEnumerator(m_pSource, m_position);
    return *clone != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  volatile LONG m_cRef;
  Source* m_pSource;
  ULONG m_position;
};
