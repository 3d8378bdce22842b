// The class factory of a slot's filter in TarnCapture.ax, loaded beside the benchmark as a capture
// application loads it. Call after CoInitializeEx.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <cstdio>

#include "filter/slot_ids.h"

namespace bench {

// Null, with a message, when the module or its factory cannot be had. The module stays loaded.
inline IClassFactory* SlotFactory(int slot) {
  HMODULE module = LoadLibraryW(L"TarnCapture.ax");
  auto getClassObject = reinterpret_cast<HRESULT(WINAPI*)(REFCLSID, REFIID, void**)>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  IClassFactory* factory = nullptr;
  if (getClassObject == nullptr ||
      FAILED(getClassObject(kSlotClassIds[slot - 1], IID_IClassFactory, reinterpret_cast<void**>(&factory)))) {
    std::fprintf(stderr, "TarnCapture.ax not found beside the benchmark\n");
    return nullptr;
  }
  return factory;
}

}  // namespace bench
