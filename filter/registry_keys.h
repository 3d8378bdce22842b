// Where the driver's configuration lives: the same key path under HKEY_LOCAL_MACHINE (machine
// options and the slots' registered devices) and HKEY_CURRENT_USER (orientation and settings).
#pragma once

#include <cstddef>

constexpr const char* kTarnRegistryKey = "Software\\Norvik\\Tarn\\DirectShow";
constexpr const char* kTarnRegistryKeyWow64 = "Software\\WOW6432Node\\Norvik\\Tarn\\DirectShow";

// The key of a slot's record below kTarnRegistryKey: "<key>\Device_<slot>".
void SlotRegistryKey(int slot, char* buffer, size_t size);
