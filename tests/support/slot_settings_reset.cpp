/*
 * Clears the settings of slots 1 to kSlotCount, then prunes upwards. The settings trees go first,
 * because DeleteIfEmpty only removes a key with no subkeys and no values.
 */
#include "tests/support/slot_settings_reset.h"

#include <windows.h>

#include <string>

#include "filter/registry_keys.h"
#include "filter/slot_ids.h"
#include "filter/slot_settings.h"

namespace testing_support {
namespace {

void DeleteIfEmpty(const std::string& key) {
  HKEY handle = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return;
  // Starting from 1 keeps the key when the query fails.
  DWORD subKeys = 1, values = 1;
  RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                   nullptr);
  RegCloseKey(handle);
  if (subKeys == 0 && values == 0) RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}

}  // namespace

void ClearSlotSettings() {
  const std::string driverKey = kTarnRegistryKey;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    char deviceKey[kDeviceKeyBufferSize];
    SettingsDeviceKey(slot, deviceKey);
    char settingsKey[MAX_PATH];
    SettingsSlotKey(deviceKey, settingsKey, sizeof(settingsKey));
    RegDeleteTreeA(HKEY_CURRENT_USER, settingsKey);
    DeleteIfEmpty(driverKey + "\\" + deviceKey);
  }
  // The driver's key and its parents, unless they hold anything else.
  for (std::string key = driverKey; !key.empty(); key = key.substr(0, key.find_last_of('\\'))) {
    // Stops before the topmost component: for A\B\C it tries A\B\C and A\B, and leaves A. Without
    // the break, substr would return A forever.
    if (key.find('\\') == std::string::npos) break;
    DeleteIfEmpty(key);
  }
}

}  // namespace testing_support
