// What tarncap tells the user when a device's filter cannot be created: for a Tarn slot the likely
// cause in words and the driver trace that tells more, for other devices the system's message.
#pragma once

#include <windows.h>

#include <string>

#include "tools/tarncap/devices.h"

namespace tarncap {

// The code and why, e.g. "0x80040275: no camera for slot 2: ...".
std::string OpenFailureReason(const VideoDevice& device, HRESULT hr);

// The trace settings under which the driver writes its side of the failure; empty for devices that
// are not Tarn slots.
std::string OpenFailureTraceHint(const VideoDevice& device);

}  // namespace tarncap
