// The video input devices as a capture application sees them: the device enumerator's
// CLSID_VideoInputDeviceCategory, each entry's property bag and its moniker.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <string>
#include <vector>

namespace tarncap {

struct VideoDevice {
  int number = 0;  // 1-based: the Tarn devices by slot, then the others in the enumerator's order
  std::wstring friendlyName;
  std::wstring devicePath;  // empty when the entry has none
  std::wstring displayName;
  CLSID clsid = CLSID_NULL;
  Microsoft::WRL::ComPtr<IMoniker> moniker;
};

// S_OK with the devices (possibly none), numbered and ordered as `number` says; a failure of the
// enumerator itself is returned.
HRESULT ListVideoDevices(std::vector<VideoDevice>* devices);

// The slot of a Tarn device (1 to 24), 0 for other devices.
int TarnSlot(const VideoDevice& device);

// The device a user named: its number, else an exact friendly name, else the only one whose name
// contains the text (case-insensitive); empty text picks the first. Null when none fits.
const VideoDevice* FindDevice(const std::vector<VideoDevice>& devices, const std::string& selector);

// The device's filter, created through its moniker as applications do.
HRESULT CreateDeviceFilter(const VideoDevice& device, IBaseFilter** filter);

// The filter's output pin of the capture category, found as the capture graph builder finds it.
HRESULT FindCapturePin(IBaseFilter* filter, IPin** pin);

// "device 1 \"Tarn Capture Device 1\"", for messages.
std::string DescribeDevice(const VideoDevice& device);

}  // namespace tarncap
