// Registration of a module's classes: the COM class keys under HKEY_CLASSES_ROOT and the filter
// setup records through the filter mapper, and the matching removal.
#pragma once

#include <windows.h>

#include "dshow/class_factory.h"
#include "dshow/setup_data.h"

// HKCR\CLSID\{clsid} named after the class, with InprocServer32 = the module's path and
// ThreadingModel "Both".
HRESULT RegisterClassServer(REFCLSID clsid, const WCHAR* name, const WCHAR* modulePath);
// Removes the class key with everything below it; S_OK also when it was not there.
HRESULT UnregisterClassServer(REFCLSID clsid);

// Registers (or removes) the filter with IFilterMapper2 in the given category.
HRESULT RegisterFilterSetup(const AMOVIESETUP_FILTER& setup, REFCLSID category, BOOL doRegister);

// Every template of the table: class keys with this module (g_hInst) as the server, and the
// filter setup records in the DirectShow filter category. Unregistering removes both.
HRESULT RegisterAllServers(const CFactoryTable& table, BOOL doRegister);
