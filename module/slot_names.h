// Names of a capture device slot: the instance name its category entry and its "GUID" value carry,
// and the numbered friendly name a slot gets when it is not named after its camera.
#pragma once

#include <windows.h>

#include <string>

// The product word of the numbered names ("Tarn Capture Device 1").
constexpr const char* kProductWord = "Tarn";

// "{%x-%x-%x-%x%x%x%x%x%x%x%x}" of the three fields and the eight bytes of the last part, each in
// lower-case hexadecimal without leading zeros. Not the canonical GUID text, but what earlier
// registrations of the driver left in users' registries, so it stays.
std::string InstanceName(REFCLSID clsid);
std::wstring InstanceNameW(REFCLSID clsid);

// "Tarn Capture Device <number>".
std::string NumberedDeviceName(int number);

// The text in the ANSI code page, as the category entries take it.
std::wstring WidenAnsi(const std::string& text);
