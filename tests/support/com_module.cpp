/*
 * Looks the COM server's exports up by name on each call and creates objects straight through
 * them, so no class registration is needed.
 */
#include "tests/support/com_module.h"

namespace testing_support {

HRESULT ComModule::GetClassObject(REFCLSID clsid, REFIID riid, void** object) const {
  auto entry = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
      reinterpret_cast<void*>(GetProcAddress(m_module, "DllGetClassObject")));
  return entry != nullptr ? entry(clsid, riid, object) : E_FAIL;
}

HRESULT ComModule::CanUnloadNow() const {
  auto entry =
      reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(m_module, "DllCanUnloadNow")));
  return entry != nullptr ? entry() : E_FAIL;
}

HRESULT ComModule::CreateInstance(REFCLSID clsid, REFIID riid, void** object) const {
  IClassFactory* factory = nullptr;
  HRESULT hr = GetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(nullptr, riid, object);
  // The factory serves just this one call; it is released whether or not CreateInstance succeeded,
  // because the created object holds references of its own.
  factory->Release();
  return hr;
}

}  // namespace testing_support
