// DllGetClassObject and DllCanUnloadNow of a module built on the layer, served from the table
// the module supplies (ModuleFactoryTable). A module that links the layer and exports these two
// names in its .def file gets them from here.
#include <windows.h>
#include <objbase.h>

#include "dshow/class_factory.h"
#include "dshow/module_entry.h"

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  return GetClassObjectFromTable(ModuleFactoryTable(), clsid, riid, object);
}

STDAPI DllCanUnloadNow() { return CanUnloadModule(); }
