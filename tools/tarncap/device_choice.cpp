/*
 * Finds the device a user named and creates its filter, turning each failure into a message on
 * stderr and an exit code. The combined call stops at the first step that fails. The chosen device
 * is a pointer into the list, so the list must stay unchanged while the pointer is in use.
 */
#include "tools/tarncap/device_choice.h"

#include <cstdio>

#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/open_failure.h"
#include "tools/tarncap/text.h"

namespace tarncap {

int ChooseDevice(const std::string& selector, std::vector<VideoDevice>* devices, const VideoDevice** device) {
  HRESULT hr = ListVideoDevices(devices);
  if (FAILED(hr)) {
    std::fprintf(stderr, "tarncap: cannot enumerate the video input devices: %s\n", DescribeHresult(hr).c_str());
    return kExitCaptureFailed;
  }
  *device = FindDevice(*devices, selector);
  if (*device == nullptr) {
    // FindDevice takes the first device for an empty selector, so that case gets here only with an
    // empty list.
    std::fprintf(stderr, "tarncap: %s (%zu video input device(s); see tarncap list)\n",
                 selector.empty() ? "no video input device" : ("no video input device \"" + selector + "\"").c_str(),
                 devices->size());
    return kExitNoDevice;
  }
  return kExitOk;
}

int OpenDevice(const VideoDevice& device, Microsoft::WRL::ComPtr<IBaseFilter>* filter) {
  // Any filter the pointer still holds is released before the new one is stored.
  HRESULT hr = CreateDeviceFilter(device, filter->ReleaseAndGetAddressOf());
  if (SUCCEEDED(hr)) return kExitOk;
  const std::string hint = OpenFailureTraceHint(device);
  std::fprintf(stderr, "tarncap: cannot open %s: %s%s\n", DescribeDevice(device).c_str(),
               OpenFailureReason(device, hr).c_str(), hint.empty() ? "" : ("\ntarncap: " + hint).c_str());
  return kExitNoDevice;
}

int OpenNamedDevice(const std::string& selector, OpenedDevice* opened) {
  const int code = ChooseDevice(selector, &opened->devices, &opened->device);
  // The filter is created only after a device was chosen; until then the device pointer may be
  // null.
  return code == kExitOk ? OpenDevice(*opened->device, &opened->filter) : code;
}

}  // namespace tarncap
