// A property page site of the test's own that records what the page tells it: the frames Wine
// has never call Apply nor pass on status changes, so a page's side of the protocol is proven here.
#pragma once

#include <windows.h>
#include <ocidl.h>

namespace testing_support {

class RecordingSite : public IPropertyPageSite {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyPageSite)) {
      *ppv = static_cast<IPropertyPageSite*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs)); }
  STDMETHODIMP_(ULONG) Release() override { return static_cast<ULONG>(InterlockedDecrement(&refs)); }
  STDMETHODIMP OnStatusChange(DWORD flags) override {
    statusFlags |= flags;
    return S_OK;
  }
  STDMETHODIMP GetLocaleID(LCID* locale) override {
    *locale = 0;
    return S_OK;
  }
  STDMETHODIMP GetPageContainer(IUnknown** container) override {
    *container = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP TranslateAccelerator(MSG*) override { return E_NOTIMPL; }

  // The site lives on the test's stack: the count only shows who still holds it.
  volatile LONG refs = 1;
  DWORD statusFlags = 0;
};

}  // namespace testing_support
