// The device a command works on: the one the user named, and its filter. Each failure is told on
// stderr and answered with its ExitCode.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "tools/tarncap/devices.h"

namespace tarncap {

// kExitOk with *device pointing into *devices; the selector as FindDevice takes it.
int ChooseDevice(const std::string& selector, std::vector<VideoDevice>* devices, const VideoDevice** device);

// kExitOk with the filter, kExitNoDevice with the reason (and, for a Tarn slot, the trace settings
// that tell more) when it cannot be created.
int OpenDevice(const VideoDevice& device, Microsoft::WRL::ComPtr<IBaseFilter>* filter);

// The device the user named with its filter; the filter goes before the list it was found in.
struct OpenedDevice {
  std::vector<VideoDevice> devices;
  const VideoDevice* device = nullptr;
  Microsoft::WRL::ComPtr<IBaseFilter> filter;
};

// ChooseDevice and OpenDevice in one.
int OpenNamedDevice(const std::string& selector, OpenedDevice* opened);

}  // namespace tarncap
