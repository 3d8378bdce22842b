// A COM server module loaded into the test process as an application's COM runtime would load
// it, reached through its exported entry points.
#pragma once

#include <windows.h>
#include <unknwn.h>

namespace testing_support {

class ComModule {
 public:
  explicit ComModule(const wchar_t* fileName) : m_module(LoadLibraryW(fileName)) {}
  ComModule(const ComModule&) = delete;
  ComModule& operator=(const ComModule&) = delete;

  HMODULE Handle() const { return m_module; }
  // E_FAIL when the module or the entry point is missing.
  HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object) const;
  HRESULT CanUnloadNow() const;
  // An object of the class through its class factory, without an outer unknown.
  HRESULT CreateInstance(REFCLSID clsid, REFIID riid, void** object) const;

 private:
  HMODULE m_module;
};

}  // namespace testing_support
