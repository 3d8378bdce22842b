// Entry points of the TarnCapture.ax COM server, served from the factory template table.
#include <windows.h>
#include <objbase.h>

#include "diag/trace.h"
#include "dshow/class_factory.h"
#include "dshow/module_entry.h"
#include "module/factory_templates.h"
#include "module/registration.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  Trace(kTraceLifecycle, "DllEntryPoint, Module: %d, Reason: %d, lpReserved: %d\n",
        static_cast<int>(reinterpret_cast<INT_PTR>(instance)), static_cast<int>(reason),
        static_cast<int>(reinterpret_cast<INT_PTR>(reserved)));
  return DShowModuleEntry(instance, reason, reserved, ModuleFactoryTable());
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return GetClassObjectFromTable(ModuleFactoryTable(), clsid, riid, object);
}

STDAPI DllCanUnloadNow() { return CanUnloadModule(); }

STDAPI DllRegisterServer() { return TarnRegisterServer(); }

STDAPI DllUnregisterServer() { return TarnUnregisterServer(); }

STDAPI DllInstall(BOOL install, LPCWSTR commandLine) { return TarnInstall(install, commandLine); }
