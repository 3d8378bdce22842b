/*
 * Serves class objects from a template table and decides when the module may be unloaded. A lookup
 * by class id yields a factory bound to one template, and that factory calls the template's
 * creation function for its requests. Factories count as objects of the module, so the unload test
 * needs both the object count and the server lock count at zero.
 */
#include "dshow/class_factory.h"

#include <new>

namespace {
volatile LONG g_serverLocks = 0;
}

// The count starts at one: that reference goes to the caller of GetClassObjectFromTable, which
// therefore adds none.
CClassFactory::CClassFactory(const CFactoryTemplate* factoryTemplate) : m_cRef(1), m_pTemplate(factoryTemplate) {
  IncrementObjectCount();
}

CClassFactory::~CClassFactory() { DecrementObjectCount(); }

STDMETHODIMP CClassFactory::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CClassFactory::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_cRef)); }

STDMETHODIMP_(ULONG) CClassFactory::Release() {
  // The result is kept in a local because m_cRef is gone once the object is deleted.
  LONG count = InterlockedDecrement(&m_cRef);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

STDMETHODIMP CClassFactory::CreateInstance(LPUNKNOWN outer, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // An aggregating caller must ask for the inner IUnknown, the only way to reach the object.
  if (outer != nullptr && !IsEqualIID(riid, IID_IUnknown)) return E_NOINTERFACE;
  HRESULT hr = S_OK;
  CUnknown* object = m_pTemplate->CreateInstance(outer, &hr);
  if (object == nullptr) return FAILED(hr) ? hr : E_OUTOFMEMORY;
  if (FAILED(hr)) {
    delete object;
    return hr;
  }
  // The temporary reference makes a failed lookup destroy the new object.
  if (!m_pTemplate->m_bHandsOverReference) object->NonDelegatingAddRef();
  hr = object->NonDelegatingQueryInterface(riid, ppv);
  // On success the returned interface holds its own reference, so this drops only the factory's.
  object->NonDelegatingRelease();
  return hr;
}

STDMETHODIMP CClassFactory::LockServer(BOOL lock) {
  if (lock)
    InterlockedIncrement(&g_serverLocks);
  else
    InterlockedDecrement(&g_serverLocks);
  return S_OK;
}

// Exchanging 0 for 0 leaves the count as it is and reads it atomically.
LONG CClassFactory::ServerLocks() { return InterlockedCompareExchange(&g_serverLocks, 0, 0); }

HRESULT GetClassObjectFromTable(const CFactoryTable& table, REFCLSID clsid, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // Checked before the search, so an unsupported interface gives E_NOINTERFACE even for an unknown
  // class id.
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory)) return E_NOINTERFACE;
  for (int i = 0; i < table.count; ++i) {
    if (!table.templates[i].IsClassID(clsid)) continue;
    auto* factory = new (std::nothrow) CClassFactory(&table.templates[i]);
    if (factory == nullptr) return E_OUTOFMEMORY;
    *ppv = static_cast<IClassFactory*>(factory);
    return S_OK;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CanUnloadModule() { return CClassFactory::ServerLocks() == 0 && ActiveObjectCount() == 0 ? S_OK : S_FALSE; }
