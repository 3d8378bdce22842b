/*
 * Checks the process's environment first, then the machine's registry.
 */
#include "filter/zero_copy_option.h"

#include <windows.h>

#include "filter/registry_access.h"
#include "filter/registry_keys.h"

bool ReadZeroCopyOption() {
  wchar_t text[4] = L"";
  const DWORD length = GetEnvironmentVariableW(L"TARN_ZERO_COPY", text, 4);
  // Any other text, even "0", leaves the decision to the registry.
  if (length == 1 && text[0] == L'1') return true;
  DWORD value = 0;
  return RegReadDword(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "ZeroCopy", &value) == 0 && value != 0;
}
