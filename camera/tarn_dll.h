// Binding to the camera API library: loads it and resolves its 230 entry points, all or nothing.
#pragma once

#include "camera/tn_entry_points.h"

class CTarnDll {
 public:
  CTarnDll();
  virtual ~CTarnDll();

  CTarnDll(const CTarnDll&) = delete;
  CTarnDll& operator=(const CTarnDll&) = delete;

  bool IsLoaded() const { return m_hModule != nullptr; }

  // Loads the named library and resolves every entry point; on any miss the library is freed again.
  // A bare file name is searched in the application's directory, the system directory, the Windows
  // directory and the absolute directories on PATH, never in the current directory.
  bool LoadLibraryByName(const char* fileName);

  // resolve = true: looks up all 230 names, true only if every one was found.
  // resolve = false: empties the table.
  bool ResolveEntryPoints(bool resolve);

  bool UnloadLibrary();

  HMODULE ModuleHandle() const { return m_hModule; }
  const TnEntryPoints& EntryPoints() const { return m_api; }

 protected:
  TnEntryPoints m_api;

 private:
  HMODULE m_hModule;
};

// The library file the system loads.
constexpr const char* kTarnApiLibraryName = "Tarn_api_64.dll";
