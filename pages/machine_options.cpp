/*
 * Reads an on/off option from one registry key under HKEY_LOCAL_MACHINE, and writes it to two.
 */
#include "pages/machine_options.h"

#include <initializer_list>

#include "filter/registry_keys.h"

bool ReadMachineOption(const char* key, const char* name) {
  DWORD value = 0, size = sizeof(value), type = REG_NONE;
  // Any type is accepted here and judged below; data longer than four bytes fails with
  // ERROR_MORE_DATA and so reads as off.
  const LONG status = RegGetValueA(HKEY_LOCAL_MACHINE, key, name, RRF_RT_ANY, &type, &value, &size);
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof(value) && value != 0;
}

LONG WriteMachineOption(const char* name, bool on) {
  const DWORD value = on ? 1 : 0;
  for (const char* key : {kTarnRegistryKey, kTarnRegistryKeyWow64}) {
    HKEY opened = nullptr;
    LONG status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                                  &opened, nullptr);
    if (status == ERROR_SUCCESS) {
      status = RegSetValueExA(opened, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
      RegCloseKey(opened);
    }
    // When the second key fails, the first already holds the new value.
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}
