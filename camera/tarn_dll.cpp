/*
 * Loads the camera library and fills one table of function pointers from it, keeping the module
 * only if every name resolves. Unloading empties the table before it frees the module, so no
 * pointer outlives the code behind it. The destructor takes the same path.
 */
#include "camera/tarn_dll.h"

#include <cstring>

#include "camera/library_search.h"

CTarnDll::CTarnDll() : m_hModule(nullptr) { std::memset(&m_api, 0, sizeof(m_api)); }

CTarnDll::~CTarnDll() { UnloadLibrary(); }

bool CTarnDll::LoadLibraryByName(const char* fileName) {
  if (fileName == nullptr || fileName[0] == '\0') return false;
  m_hModule = camera::LoadLibrarySafely(fileName);
  if (m_hModule == nullptr) return false;
  if (ResolveEntryPoints(true)) return true;
  UnloadLibrary();
  return false;
}

bool CTarnDll::ResolveEntryPoints(bool resolve) {
  if (!resolve) {
    std::memset(&m_api, 0, sizeof(m_api));
    return true;
  }
  // Every name is looked up, even after a miss, so the table never holds a stale pointer.
  int found = 0;
// Each listed name serves as table field, as PFN_ type suffix and as exported string, so the three
// must agree.
#define TN_ENTRY(name, params, args)                                                                 \
  m_api.name = m_hModule ? reinterpret_cast<PFN_##name>(GetProcAddress(m_hModule, #name)) : nullptr; \
  if (m_api.name) ++found;
  TN_ENTRY_POINTS
#undef TN_ENTRY
  return found == kTnEntryPointCount;
}

bool CTarnDll::UnloadLibrary() {
  ResolveEntryPoints(false);
  if (m_hModule != nullptr) FreeLibrary(m_hModule);
  m_hModule = nullptr;
  return true;
}
