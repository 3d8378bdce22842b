// Where a slot's settings live: the sensor name that keeps each camera model apart, the keys, and
// the two helpers that read and write one setting.
#include <cstdio>
#include <cstring>

#include "camera/tarn.h"
#include "filter/registry_access.h"
#include "filter/registry_keys.h"
#include "filter/slot_settings.h"

namespace {

constexpr size_t kSensorNameLength = kSensorNameBufferSize - 1;

// A name the registry takes as one key: a backslash would open a deeper key, and control
// characters have no place in a key name.
bool IsSingleKeyName(const char* name) {
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c != '\0'; ++c)
    if (*c == '\\' || *c < 0x20 || *c == 0x7F) return false;
  return true;
}

}  // namespace

bool SettingsSensorName(CTarn& camera, char (&name)[kSensorNameBufferSize]) {
  const TN_SENSORINFO info = camera.GetSensorInfo();
  static_assert(sizeof(info.strSensorName) == kSensorNameLength, "the record holds 32 characters");
  // The record's 32 characters need not end in a terminator.
  const size_t length = strnlen(info.strSensorName, kSensorNameLength);
  std::memcpy(name, info.strSensorName, length);
  name[length] = '\0';
  if (length > 0 && IsSingleKeyName(name)) return true;
  name[0] = '\0';
  return false;
}

void SettingsDeviceKey(int slot, char (&deviceKey)[kDeviceKeyBufferSize]) {
  std::snprintf(deviceKey, sizeof(deviceKey), "Device%d", slot);
}

void SettingsSlotKey(const char* deviceKey, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  std::snprintf(buffer, size, "%s\\%s\\Settings", kTarnRegistryKey, deviceKey);
}

void SettingsGroupKey(const char* deviceKey, const char* sensorName, const char* group, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  std::snprintf(buffer, size, "%s\\%s\\Settings\\%s\\%s", kTarnRegistryKey, deviceKey, sensorName, group);
}

int RegReadSetting(const char* deviceKey, const char* sensorName, const char* group, const char* valueName,
                   DWORD* value) {
  char key[MAX_PATH];
  SettingsGroupKey(deviceKey, sensorName, group, key, sizeof(key));
  return RegReadDword(HKEY_CURRENT_USER, key, valueName, value);
}

int RegWriteSetting(const char* deviceKey, const char* sensorName, const char* group, const char* valueName,
                    DWORD value) {
  char key[MAX_PATH];
  SettingsGroupKey(deviceKey, sensorName, group, key, sizeof(key));
  return RegWriteDword(HKEY_CURRENT_USER, key, valueName, value);
}
