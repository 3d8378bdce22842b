// Windows services the driver depends on, asked about through the service control manager.
#pragma once

#include <windows.h>

// Whether the named Windows service reports the state running; any failure answers false.
bool IsServiceRunning(const char* serviceName);

// The camera maker's camera manager, which automatic registering relies on.
constexpr const char* kCameraManagerService = "ZAZizuruZoredurUroZovivuz";
