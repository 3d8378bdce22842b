/*
 * Writes and removes the registry entries through which COM finds the module's classes and the
 * filter mapper finds its filters. RegisterAllServers looks up the module's path, brings up COM
 * and walks the factory table. Each entry gets its class key and, if it carries a setup record, a
 * call to the filter mapper. The walk ends at the first failure, and entries already handled stay
 * as they are.
 */
#include "dshow/server_registration.h"

#include <objbase.h>
#include <dshow.h>
#include <uuids.h>

#include <cwchar>

#include "dshow/module_entry.h"

namespace {

// A GUID in braces takes 38 characters, plus the terminating null; StringFromGUID2 returns 0 for a
// smaller buffer.
constexpr int kGuidTextLength = 39;

// The result has 6 characters of prefix and 38 of GUID, so with the null it needs 45 of the 64
// that the callers provide.
bool ClassKeyPath(REFCLSID clsid, WCHAR* path, size_t size) {
  WCHAR text[kGuidTextLength];
  if (StringFromGUID2(clsid, text, kGuidTextLength) == 0) return false;
  return swprintf(path, size, L"CLSID\\%ls", text) > 0;
}

// A null name sets the key's default value. The size is in bytes and includes the null: "Both" is
// stored as (4 + 1) * 2 = 10 bytes.
LONG SetString(HKEY key, const WCHAR* name, const WCHAR* value) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                        static_cast<DWORD>((wcslen(value) + 1) * sizeof(WCHAR)));
}

HRESULT WithMapper(HRESULT (*action)(IFilterMapper2*, const AMOVIESETUP_FILTER&, REFCLSID),
                   const AMOVIESETUP_FILTER& setup, REFCLSID category) {
  // The mapper lives for one action only. COM must already be initialized on this thread, or
  // CoCreateInstance fails.
  IFilterMapper2* mapper = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                reinterpret_cast<void**>(&mapper));
  if (FAILED(hr)) return hr;
  hr = action(mapper, setup, category);
  mapper->Release();
  return hr;
}

HRESULT RegisterWithMapper(IFilterMapper2* mapper, const AMOVIESETUP_FILTER& setup, REFCLSID category) {
  REGFILTER2 data = {};
  data.dwVersion = 1;
  data.dwMerit = setup.dwMerit;
  data.cPins = setup.nPins;
  data.rgPins = setup.lpPin;
  // A nameless record is registered with an empty name: Wine's mapper reads the name unchecked.
  return mapper->RegisterFilter(*setup.clsID, setup.strName != nullptr ? setup.strName : L"", nullptr, &category,
                                nullptr, &data);
}

HRESULT UnregisterWithMapper(IFilterMapper2* mapper, const AMOVIESETUP_FILTER& setup, REFCLSID category) {
  HRESULT hr = mapper->UnregisterFilter(&category, nullptr, *setup.clsID);
  // A filter that was never registered is as unregistered as it gets.
  return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : hr;
}

HRESULT ForEachTemplate(const CFactoryTable& table, BOOL doRegister, const WCHAR* modulePath) {
  for (int i = 0; i < table.count; ++i) {
    const CFactoryTemplate& entry = table.templates[i];
    // Registering writes the class key before the mapper record; unregistering goes the other way
    // round, so a failed mapper removal leaves the class key in place.
    HRESULT hr = doRegister ? RegisterClassServer(*entry.m_ClsID, entry.m_Name, modulePath) : S_OK;
    if (SUCCEEDED(hr) && entry.m_pAMovieSetup_Filter != nullptr)
      hr = RegisterFilterSetup(*entry.m_pAMovieSetup_Filter, CLSID_LegacyAmFilterCategory, doRegister);
    if (SUCCEEDED(hr) && !doRegister) hr = UnregisterClassServer(*entry.m_ClsID);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

}  // namespace

HRESULT RegisterClassServer(REFCLSID clsid, const WCHAR* name, const WCHAR* modulePath) {
  if (modulePath == nullptr) return E_POINTER;
  WCHAR path[64];
  if (!ClassKeyPath(clsid, path, 64)) return E_UNEXPECTED;
  HKEY classKey = nullptr;
  // This opens the key if it exists, so registering again overwrites the old values.
  LONG status = RegCreateKeyExW(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_WRITE, nullptr, &classKey, nullptr);
  if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
  if (name != nullptr) status = SetString(classKey, nullptr, name);
  HKEY serverKey = nullptr;
  // From here status carries the first failure past the remaining steps, so that classKey is
  // closed on every path.
  if (status == ERROR_SUCCESS)
    status = RegCreateKeyExW(classKey, L"InprocServer32", 0, nullptr, 0, KEY_WRITE, nullptr, &serverKey, nullptr);
  if (status == ERROR_SUCCESS) {
    status = SetString(serverKey, nullptr, modulePath);
    if (status == ERROR_SUCCESS) status = SetString(serverKey, L"ThreadingModel", L"Both");
    RegCloseKey(serverKey);
  }
  RegCloseKey(classKey);
  return HRESULT_FROM_WIN32(status);
}

HRESULT UnregisterClassServer(REFCLSID clsid) {
  WCHAR path[64];
  if (!ClassKeyPath(clsid, path, 64)) return E_UNEXPECTED;
  LONG status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

HRESULT RegisterFilterSetup(const AMOVIESETUP_FILTER& setup, REFCLSID category, BOOL doRegister) {
  if (setup.clsID == nullptr) return E_POINTER;
  return WithMapper(doRegister ? RegisterWithMapper : UnregisterWithMapper, setup, category);
}

HRESULT RegisterAllServers(const CFactoryTable& table, BOOL doRegister) {
  WCHAR modulePath[MAX_PATH];
  DWORD length = GetModuleFileNameW(g_hInst, modulePath, MAX_PATH);
  // A path that does not fit is cut and reported with length MAX_PATH, so equality already means
  // failure.
  if (length == 0 || length >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  // Registration tools do not always bring COM up for us.
  HRESULT init = CoInitialize(nullptr);
  HRESULT hr = ForEachTemplate(table, doRegister, modulePath);
  // S_FALSE, for COM already initialized on this thread, counts as success and needs its
  // CoUninitialize too. A failure such as RPC_E_CHANGED_MODE must not be balanced.
  if (SUCCEEDED(init)) CoUninitialize();
  return hr;
}
