/*
 * Lists the video input devices, finds one by number or name, and creates its filter and finds its
 * capture pin. Listing reads each moniker's properties, sorts the entries and only then numbers
 * them, so a number is the place in the sorted list and holds for that list alone. COM must be
 * initialized on the calling thread before devices are listed or a pin is looked up.
 */
#include "tools/tarncap/devices.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>

#include "filter/slot_ids.h"
#include "tools/tarncap/text.h"

using Microsoft::WRL::ComPtr;

namespace tarncap {
namespace {

std::wstring ReadBagString(IPropertyBag* bag, const wchar_t* name) {
  VARIANT value;
  VariantInit(&value);
  std::wstring text;
  // A property that is missing or is not a string gives an empty text, not an error. The string is
  // copied because VariantClear frees the original.
  if (SUCCEEDED(bag->Read(name, &value, nullptr)) && value.vt == VT_BSTR && value.bstrVal != nullptr)
    text = value.bstrVal;
  VariantClear(&value);
  return text;
}

std::wstring Lower(std::wstring text) {
  for (auto& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Failures leave the fields concerned as they were, and the device is still listed. Its number is
// given later, by PutInSlotOrder.
VideoDevice DescribeMoniker(IMoniker* moniker) {
  VideoDevice device;
  device.moniker = moniker;
  ComPtr<IPropertyBag> bag;
  if (SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_PPV_ARGS(&bag)))) {
    device.friendlyName = ReadBagString(bag.Get(), L"FriendlyName");
    device.devicePath = ReadBagString(bag.Get(), L"DevicePath");
    std::wstring clsid = ReadBagString(bag.Get(), L"CLSID");
    // TarnSlot works from this class id, so it has to be read before the list is sorted.
    if (!clsid.empty()) CLSIDFromString(clsid.c_str(), &device.clsid);
  }
  LPOLESTR display = nullptr;
  if (SUCCEEDED(moniker->GetDisplayName(nullptr, nullptr, &display)) && display != nullptr) {
    device.displayName = display;
    // GetDisplayName allocates the string with the COM task allocator and leaves it to the caller
    // to free.
    CoTaskMemFree(display);
  }
  return device;
}

// Wine's enumerator hands the entries out in reverse order of registration: sorted by slot, device
// n is the slot n users see in the device names. Other devices keep the enumerator's order.
void PutInSlotOrder(std::vector<VideoDevice>* devices) {
  std::stable_sort(devices->begin(), devices->end(), [](const VideoDevice& a, const VideoDevice& b) {
    const int slotA = TarnSlot(a), slotB = TarnSlot(b);
    // Slot 0 stands for a device without a slot, which goes behind those with one: slots 3, 0, 1,
    // 0 become 1, 3, 0, 0. Two such devices compare as equal, so the stable sort keeps their
    // order.
    if (slotA == 0 || slotB == 0) return slotB == 0 && slotA != 0;
    return slotA < slotB;
  });
  for (size_t i = 0; i < devices->size(); ++i) (*devices)[i].number = static_cast<int>(i) + 1;
}

}  // namespace

HRESULT ListVideoDevices(std::vector<VideoDevice>* devices) {
  devices->clear();
  ComPtr<ICreateDevEnum> enumerator;
  HRESULT hr = CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&enumerator));
  if (FAILED(hr)) return hr;
  ComPtr<IEnumMoniker> monikers;
  hr = enumerator->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &monikers, 0);
  // Only S_OK comes with an enumerator. With S_FALSE the pointer is null and must not be used, yet
  // an empty list is a success.
  if (hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;  // S_FALSE: the category is empty
  ComPtr<IMoniker> moniker;
  while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK)
    devices->push_back(DescribeMoniker(moniker.Get()));
  PutInSlotOrder(devices);
  return S_OK;
}

int TarnSlot(const VideoDevice& device) { return SlotOfClassId(device.clsid); }

// The result points into devices and is lost when that vector changes. Null means no match or more
// than one partial match.
const VideoDevice* FindDevice(const std::vector<VideoDevice>& devices, const std::string& selector) {
  if (devices.empty()) return nullptr;
  if (selector.empty()) return &devices.front();
  char* end = nullptr;
  long number = std::strtol(selector.c_str(), &end, 10);
  // The selector counts as a number only if all of it is one: "2" takes devices[1], while "2cam"
  // is looked up as a name. A number outside the list gives null and is not tried as a name.
  if (*end == '\0') return number >= 1 && number <= static_cast<long>(devices.size()) ? &devices[number - 1] : nullptr;
  const std::wstring wanted = Lower(Wide(selector));
  const VideoDevice* partial = nullptr;
  int partialCount = 0;
  for (const auto& device : devices) {
    const std::wstring name = Lower(device.friendlyName);
    // An exact name wins over partial matches, wherever it stands. "cam" finds "Cam" even beside
    // "Cam 2"; with only "Cam 1" and "Cam 2" it is ambiguous.
    if (name == wanted) return &device;
    if (name.find(wanted) != std::wstring::npos) {
      partial = &device;
      ++partialCount;
    }
  }
  return partialCount == 1 ? partial : nullptr;
}

HRESULT CreateDeviceFilter(const VideoDevice& device, IBaseFilter** filter) {
  // On success the caller owns the reference to the filter and has to release it.
  return device.moniker->BindToObject(nullptr, nullptr, IID_IBaseFilter, reinterpret_cast<void**>(filter));
}

HRESULT FindCapturePin(IBaseFilter* filter, IPin** pin) {
  ComPtr<ICaptureGraphBuilder2> builder;
  HRESULT hr = CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&builder));
  if (FAILED(hr)) return hr;
  // FALSE accepts a pin that is already connected, and 0 takes the first one that matches.
  return builder->FindPin(filter, PINDIR_OUTPUT, &PIN_CATEGORY_CAPTURE, nullptr, FALSE, 0, pin);
}

std::string DescribeDevice(const VideoDevice& device) {
  return "device " + std::to_string(device.number) + " \"" + Utf8(device.friendlyName) + "\"";
}

}  // namespace tarncap
