// Factory templates and the class factory that serves them: a module lists its classes in a
// template table, and DllGetClassObject hands out a factory for the template of a class id.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "dshow/setup_data.h"
#include "dshow/unknown.h"

// Makes a new object (aggregated into outer when given). A failure is stored in *phr; the
// factory deletes an object whose creation reported one.
typedef CUnknown*(CALLBACK* LPFNNewCOMObject)(LPUNKNOWN outer, HRESULT* phr);
// Called with TRUE when the module is loaded and FALSE when it is unloaded.
typedef void(CALLBACK* LPFNInitRoutine)(BOOL loading, const CLSID* clsid);

class CFactoryTemplate {
 public:
  const WCHAR* m_Name;
  const CLSID* m_ClsID;
  LPFNNewCOMObject m_lpfnNew;
  LPFNInitRoutine m_lpfnInit;
  const AMOVIESETUP_FILTER* m_pAMovieSetup_Filter;
  // TRUE when the creation function returns the object with one reference already taken for the
  // factory: an object shared between requests must be held before the lock that found it is
  // left, or another thread could release it in between.
  BOOL m_bHandsOverReference;

  BOOL IsClassID(REFCLSID clsid) const { return IsEqualCLSID(clsid, *m_ClsID); }
  CUnknown* CreateInstance(LPUNKNOWN outer, HRESULT* phr) const { return m_lpfnNew(outer, phr); }
};

// A module's template table.
struct CFactoryTable {
  const CFactoryTemplate* templates;
  int count;
};

class CClassFactory : public IClassFactory {
 public:
  explicit CClassFactory(const CFactoryTemplate* factoryTemplate);
  virtual ~CClassFactory();
  CClassFactory(const CClassFactory&) = delete;
  CClassFactory& operator=(const CClassFactory&) = delete;

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override;
  STDMETHODIMP_(ULONG) AddRef() override;
  STDMETHODIMP_(ULONG) Release() override;
  STDMETHODIMP CreateInstance(LPUNKNOWN outer, REFIID riid, void** ppv) override;
  STDMETHODIMP LockServer(BOOL lock) override;

  static LONG ServerLocks();

 private:
  volatile LONG m_cRef;
  const CFactoryTemplate* m_pTemplate;
};

// DllGetClassObject over a table: E_NOINTERFACE unless IUnknown or IClassFactory is asked for,
// CLASS_E_CLASSNOTAVAILABLE for a class id that is not in it.
HRESULT GetClassObjectFromTable(const CFactoryTable& table, REFCLSID clsid, REFIID riid, void** ppv);
// DllCanUnloadNow: S_OK when no server lock is held and no object of the module lives.
HRESULT CanUnloadModule();
