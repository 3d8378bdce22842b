// Entry points of the TarnCapture.ax COM server, served from the factory template table. The
// table is empty until the filter slots and the property pages join it, so every class request
// is refused for now.
#include <windows.h>
#include <objbase.h>

#include "diag/trace.h"
#include "dshow/module_entry.h"
#include "dshow/server_registration.h"

const CFactoryTable& ModuleFactoryTable() {
  static const CFactoryTable kTemplates = {nullptr, 0};
  return kTemplates;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  Trace(kTraceLifecycle, "DllEntryPoint, Module: %d, Reason: %d, lpReserved: %d\n",
        static_cast<int>(reinterpret_cast<INT_PTR>(instance)), static_cast<int>(reason),
        static_cast<int>(reinterpret_cast<INT_PTR>(reserved)));
  return DShowModuleEntry(instance, reason, reserved, ModuleFactoryTable());
}

// DllGetClassObject and DllCanUnloadNow come from the layer (dshow/dll_exports.cpp).

STDAPI DllRegisterServer() { return RegisterAllServers(ModuleFactoryTable(), TRUE); }

STDAPI DllUnregisterServer() { return RegisterAllServers(ModuleFactoryTable(), FALSE); }

STDAPI DllInstall(BOOL install, LPCWSTR) { return RegisterAllServers(ModuleFactoryTable(), install); }
