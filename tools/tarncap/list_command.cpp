/*
 * Prints the numbered device listing to stdout and, for devices in a Tarn slot, opens the filter
 * to describe the camera and the formats of its capture pin. Control goes from ListDevicesCommand
 * through PrintDevice to PrintCamera and PrintFormats, which borrow the filter that PrintDevice
 * holds. Trouble with one device becomes a line in its entry and the loop goes on, so only a
 * failed enumeration changes the exit code.
 */
#include "tools/tarncap/list_command.h"

#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tools/tarncap/devices.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/format_caps.h"
#include "tools/tarncap/formats.h"
#include "tools/tarncap/open_failure.h"
#include "tools/tarncap/text.h"

using Microsoft::WRL::ComPtr;

namespace tarncap {
namespace {

struct TaskMemFree {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

// The vendor line is left out when the filter tells no vendor.
void PrintCamera(IBaseFilter* filter) {
  std::printf("    camera opened\n");
  LPWSTR answer = nullptr;
  if (FAILED(filter->QueryVendorInfo(&answer))) return;
  // QueryVendorInfo hands over a string from the COM task allocator, so it is owned here and freed
  // with CoTaskMemFree on return.
  const std::unique_ptr<wchar_t, TaskMemFree> vendor(answer);
  if (vendor && *vendor) std::printf("    vendor: %s\n", Utf8(vendor.get()).c_str());
}

void PrintFormats(IBaseFilter* filter) {
  ComPtr<IPin> pin;
  HRESULT hr = FindCapturePin(filter, &pin);
  if (FAILED(hr)) {
    std::printf("    no capture pin\n");
    return;
  }
  FormatList list;
  hr = ListPinFormats(pin.Get(), &list);
  if (FAILED(hr)) {
    std::printf("    formats: cannot be read: %s\n", DescribeHresult(hr).c_str());
    return;
  }
  std::printf("    formats (%s): %zu\n", list.fromStreamConfig ? "IAMStreamConfig" : "IEnumMediaTypes",
              list.formats.size());
  // The caps stand in a column of their own behind the widest description.
  std::vector<std::string> descriptions;
  // The width is found in a first pass, because padding needs the longest description before the
  // first row is printed. With descriptions of 12 and 15 characters the shorter gets 3 spaces and
  // both caps start in the same column.
  size_t width = 0;
  for (const auto& format : list.formats) {
    descriptions.push_back(DescribeFormat(format));
    width = std::max(width, descriptions.back().size());
  }
  for (size_t i = 0; i < list.formats.size(); ++i) {
    const VideoFormat& format = list.formats[i];
    if (format.hasCaps)
      std::printf("      %2zu  %-*s  %s\n", i + 1, static_cast<int>(width), descriptions[i].c_str(),
                  DescribeCaps(format.caps).c_str());
    else
      std::printf("      %2zu  %s\n", i + 1, descriptions[i].c_str());
  }
  VideoFormat current;
  if (CurrentPinFormat(pin.Get(), &current)) std::printf("    current format: %s\n", DescribeFormat(current).c_str());
}

void PrintDevice(const VideoDevice& device) {
  std::printf("%d  %s\n", device.number, Utf8(device.friendlyName).c_str());
  std::printf("    device path: %s\n", device.devicePath.empty() ? "-" : Utf8(device.devicePath).c_str());
  // Slot 0 means the device is no Tarn device. Its entry ends here and its filter is never
  // created.
  const int slot = TarnSlot(device);
  if (slot == 0) return;
  std::printf("    Tarn capture device slot %d\n", slot);
  ComPtr<IBaseFilter> filter;
  HRESULT hr = CreateDeviceFilter(device, &filter);
  if (FAILED(hr)) {
    std::printf("    camera not opened: %s\n", OpenFailureReason(device, hr).c_str());
    std::printf("    %s\n", OpenFailureTraceHint(device).c_str());
    return;
  }
  PrintCamera(filter.Get());
  PrintFormats(filter.Get());
}

}  // namespace

int ListDevicesCommand() {
  std::vector<VideoDevice> devices;
  HRESULT hr = ListVideoDevices(&devices);
  if (FAILED(hr)) {
    std::fprintf(stderr, "tarncap: cannot enumerate the video input devices: %s\n", DescribeHresult(hr).c_str());
    return kExitCaptureFailed;
  }
  std::printf("%zu video input device(s)\n", devices.size());
  for (const auto& device : devices) PrintDevice(device);
  return kExitOk;
}

}  // namespace tarncap
