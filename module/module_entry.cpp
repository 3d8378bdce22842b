// Entry points of the TarnCapture.ax COM server, served from the factory template table. The
// table is empty until the filter slots and the property pages join it, so every class request
// is refused for now.
#include <windows.h>
#include <objbase.h>

#include "diag/trace.h"
#include "dshow/class_factory.h"
#include "dshow/module_entry.h"
#include "dshow/server_registration.h"

namespace {
const CFactoryTable kTemplates = {nullptr, 0};
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  Trace(kTraceLifecycle, "DllEntryPoint, Module: %d, Reason: %d, lpReserved: %d\n",
        static_cast<int>(reinterpret_cast<INT_PTR>(instance)), static_cast<int>(reason),
        static_cast<int>(reinterpret_cast<INT_PTR>(reserved)));
  return DShowModuleEntry(instance, reason, reserved, kTemplates);
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return GetClassObjectFromTable(kTemplates, clsid, riid, object);
}

STDAPI DllCanUnloadNow() { return CanUnloadModule(); }

STDAPI DllRegisterServer() { return RegisterAllServers(kTemplates, TRUE); }

STDAPI DllUnregisterServer() { return RegisterAllServers(kTemplates, FALSE); }

STDAPI DllInstall(BOOL install, LPCWSTR) { return RegisterAllServers(kTemplates, install); }
