// Registration entry points of the module: the classes of the template table, and the capture
// device slots in the video input device category.
#pragma once

#include <windows.h>

HRESULT TarnRegisterServer();
HRESULT TarnUnregisterServer();
HRESULT TarnInstall(BOOL install, LPCWSTR commandLine);
