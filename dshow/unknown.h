// CUnknown: reference counting with a non-delegating IUnknown, so that an object can be
// aggregated, and the module-wide count of live objects that DllCanUnloadNow answers from.
#pragma once

#include <windows.h>
#include <unknwn.h>

// The inner IUnknown of an aggregatable object. Its three slots line up with IUnknown's, so an
// object without an outer unknown can hand this out as its own IUnknown.
struct INonDelegatingUnknown {
  virtual STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) = 0;
  virtual STDMETHODIMP_(ULONG) NonDelegatingAddRef() = 0;
  virtual STDMETHODIMP_(ULONG) NonDelegatingRelease() = 0;
};

// Every COM object of the module (objects, class factories, enumerators) counts itself here
// while it lives.
void IncrementObjectCount();
void DecrementObjectCount();
LONG ActiveObjectCount();

class CUnknown : public INonDelegatingUnknown {
 public:
  // name is for diagnostics only; outer is the controlling unknown when aggregated, else null.
  CUnknown(LPCTSTR name, LPUNKNOWN outer, HRESULT* phr = nullptr);
  CUnknown(const CUnknown&) = delete;
  CUnknown& operator=(const CUnknown&) = delete;
  virtual ~CUnknown();

  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) NonDelegatingAddRef() override;
  STDMETHODIMP_(ULONG) NonDelegatingRelease() override;

  // The unknown that the public IUnknown methods forward to: the outer object when aggregated.
  LPUNKNOWN GetOwner() const { return m_pUnknown; }

 protected:
  volatile LONG m_cRef;

 private:
  LPUNKNOWN m_pUnknown;
};

// Hands out an interface pointer of the object with one reference taken.
HRESULT GetInterface(LPUNKNOWN unknown, void** ppv);

// The public IUnknown of a class derived from CUnknown: everything goes to the owner.
#define DECLARE_IUNKNOWN                                                                                          \
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override { return GetOwner()->QueryInterface(riid, ppv); } \
  STDMETHODIMP_(ULONG) AddRef() override { return GetOwner()->AddRef(); }                                         \
  STDMETHODIMP_(ULONG) Release() override { return GetOwner()->Release(); }
