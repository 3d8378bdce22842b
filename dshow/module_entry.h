// The module's instance handle and the entry routine that a module's DllMain hands over to.
#pragma once

#include <windows.h>

#include "dshow/class_factory.h"

// The module's instance, recorded on process attach: resources and the registered server path
// come from it.
extern HINSTANCE g_hInst;

// On attach: records the instance, turns off thread notifications and calls the templates' init
// routines with TRUE; on detach calls them with FALSE. Runs under the loader lock: nothing else.
BOOL WINAPI DShowModuleEntry(HINSTANCE instance, DWORD reason, LPVOID reserved, const CFactoryTable& table);
