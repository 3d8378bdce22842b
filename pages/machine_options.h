// The filter's machine-wide options, DWORD values (1 on, 0 off) under HKEY_LOCAL_MACHINE in the
// driver's key and in its 32-bit view, which the Device page edits.
#pragma once

#include <windows.h>

// Whether the option reads as on in `key`: a four-byte REG_DWORD that is not 0. Anything that
// cannot be read is off.
bool ReadMachineOption(const char* key, const char* name);

// Writes the option into both views; ERROR_SUCCESS, or the first failure (ERROR_ACCESS_DENIED
// without administrator rights).
LONG WriteMachineOption(const char* name, bool on);
