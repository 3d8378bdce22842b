// Entry points of the TarnCapture.ax COM server. The class table is empty until the filter
// classes join it, so every class request is refused.
#include <windows.h>
#include <objbase.h>

#include "diag/trace.h"

namespace {
HINSTANCE g_moduleInstance = nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    g_moduleInstance = instance;
    DisableThreadLibraryCalls(instance);
    Trace(kTraceLifecycle, "TarnCapture DllMain: process attach\n");
  }
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID, REFIID, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() { return S_OK; }

STDAPI DllRegisterServer() { return E_NOTIMPL; }

STDAPI DllUnregisterServer() { return E_NOTIMPL; }

STDAPI DllInstall(BOOL, LPCWSTR) { return E_NOTIMPL; }
