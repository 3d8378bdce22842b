/*
 * Builds a slot's key path; slot 3 ends in "Device_3".
 */
#include "filter/registry_keys.h"

#include <cstdio>

void SlotRegistryKey(int slot, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return;
  std::snprintf(buffer, size, "%s\\Device_%d", kTarnRegistryKey, slot);
}
