/*
 * Implements the reference counting and inner IUnknown of COM objects, and counts the live ones
 * across the module.
 */
#include "dshow/unknown.h"

namespace {
volatile LONG g_activeObjects = 0;
}

void IncrementObjectCount() { InterlockedIncrement(&g_activeObjects); }
void DecrementObjectCount() { InterlockedDecrement(&g_activeObjects); }
// Exchanging 0 for 0 never changes the value; it serves as an atomic read.
LONG ActiveObjectCount() { return InterlockedCompareExchange(&g_activeObjects, 0, 0); }

// The count starts at 0, so the creator must take the first reference before any Release.
CUnknown::CUnknown(LPCTSTR, LPUNKNOWN outer, HRESULT*)
    : m_cRef(0),
      m_pUnknown(outer != nullptr ? outer : reinterpret_cast<LPUNKNOWN>(static_cast<INonDelegatingUnknown*>(this))) {
  IncrementObjectCount();
}

CUnknown::~CUnknown() { DecrementObjectCount(); }

STDMETHODIMP CUnknown::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown))
    return GetInterface(reinterpret_cast<LPUNKNOWN>(static_cast<INonDelegatingUnknown*>(this)), ppv);
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingAddRef() { return static_cast<ULONG>(InterlockedIncrement(&m_cRef)); }

STDMETHODIMP_(ULONG) CUnknown::NonDelegatingRelease() {
  LONG count = InterlockedDecrement(&m_cRef);
  if (count == 0) {
    // A destructor that hands out and drops references to itself must not delete it twice.
    m_cRef = 1;
    delete this;
    return 0;
  }
  return static_cast<ULONG>(count > 0 ? count : 0);
}

HRESULT GetInterface(LPUNKNOWN unknown, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = unknown;
  // The reference is taken through the pointer handed out, so the later Release on that pointer
  // reaches the same count.
  unknown->AddRef();
  return S_OK;
}
