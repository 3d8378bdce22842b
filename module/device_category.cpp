/*
 * Creates, removes and completes the slots' entries in the DirectShow video input category. A
 * caller obtains the mapper first, registers a slot with it, and then has the device path written,
 * which needs an existing entry because the path is copied from its friendly name. COM must be
 * initialised on the calling thread. Registration and removal derive the instance name from the
 * same class id, so they must keep doing so alike or entries would stay behind.
 */
#include "module/device_category.h"

#include <uuids.h>
#include <wrl/client.h>

#include "filter/slot_ids.h"
#include "module/slot_names.h"

using Microsoft::WRL::ComPtr;

namespace {

const REGPINTYPES kVideoType = {&MEDIATYPE_Video, &MEDIASUBTYPE_NULL};

// The returned copy still points at kVideoType, which is why that is a namespace constant and not
// a local.
REGFILTERPINS2 CapturePin() {
  REGFILTERPINS2 pin = {};
  pin.dwFlags = REG_PINFLAG_B_OUTPUT;
  pin.cInstances = 1;
  pin.nMediaTypes = 1;
  pin.lpMediaType = &kVideoType;
  pin.clsPinCategory = &PIN_CATEGORY_CAPTURE;
  return pin;
}

// Guards the index slot - 1 into kSlotClassIds: slot 1 is element 0, and slot 0 would fall before
// the table.
bool ValidSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

// A string value of a property bag into an initialised variant; false (and the variant empty)
// when the bag has no such string.
bool ReadBagString(IPropertyBag* bag, const wchar_t* name, VARIANT* value) {
  // A successful read may still give another type or a null string; both are released below. After
  // true the caller owns the string and must clear the variant.
  if (SUCCEEDED(bag->Read(name, value, nullptr)) && value->vt == VT_BSTR && value->bstrVal != nullptr) return true;
  VariantClear(value);
  return false;
}

bool OpenBag(IMoniker* moniker, IPropertyBag** bag) {
  return SUCCEEDED(moniker->BindToStorage(nullptr, nullptr, IID_IPropertyBag, reinterpret_cast<void**>(bag)));
}

// The slot's moniker among those the device enumerator lists in the category, found by class id.
ComPtr<IMoniker> FindSlotMoniker(int slot) {
  ComPtr<ICreateDevEnum> devices;
  ComPtr<IEnumMoniker> monikers;
  // An empty category gives S_FALSE and no enumerator, which FAILED would let through; hence the
  // comparison with S_OK.
  if (FAILED(CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices))) ||
      devices->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &monikers, 0) != S_OK)
    return nullptr;
  ComPtr<IMoniker> moniker;
  while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IPropertyBag> bag;
    VARIANT text;
    VariantInit(&text);
    // Skipping an entry leaks nothing: the variant is still empty or ReadBagString has cleared it.
    if (!OpenBag(moniker.Get(), &bag) || !ReadBagString(bag.Get(), L"CLSID", &text)) continue;
    CLSID clsid;
    bool found = SUCCEEDED(CLSIDFromString(text.bstrVal, &clsid)) && IsEqualCLSID(clsid, kSlotClassIds[slot - 1]);
    VariantClear(&text);
    if (found) return moniker;
  }
  return nullptr;
}

}  // namespace

HRESULT CreateFilterMapper(IFilterMapper2** mapper) {
  if (mapper == nullptr) return E_POINTER;
  *mapper = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                reinterpret_cast<void**>(mapper));
  // Lets callers rely on a usable pointer whenever the result is a success.
  if (SUCCEEDED(hr) && *mapper == nullptr) hr = E_NOINTERFACE;
  return hr;
}

HRESULT RegisterSlotEntry(IFilterMapper2* mapper, int slot, const std::wstring& friendlyName, IMoniker** moniker) {
  if (moniker != nullptr) *moniker = nullptr;
  if (mapper == nullptr) return E_POINTER;
  if (!ValidSlot(slot)) return E_INVALIDARG;
  const REGFILTERPINS2 pin = CapturePin();
  REGFILTER2 data = {};
  // Version 2 selects the union member with REGFILTERPINS2 records. The record points at the local
  // pin, so both must live until RegisterFilter returns.
  data.dwVersion = 2;
  data.dwMerit = MERIT_DO_NOT_USE;
  data.cPins2 = 1;
  data.rgPins2 = &pin;
  const std::wstring instance = InstanceNameW(kSlotClassIds[slot - 1]);
  return mapper->RegisterFilter(kSlotClassIds[slot - 1], friendlyName.c_str(), moniker, &CLSID_VideoInputDeviceCategory,
                                instance.c_str(), &data);
}

// The range is clipped to existing slots: with 24 slots, -3 to 30 visits 1 to 24, and a last slot
// below the first visits none.
void UnregisterSlotEntries(IFilterMapper2* mapper, int firstSlot, int lastSlot) {
  if (mapper == nullptr) return;
  for (int slot = firstSlot < 1 ? 1 : firstSlot; slot <= lastSlot && slot <= kSlotCount; ++slot)
    mapper->UnregisterFilter(&CLSID_VideoInputDeviceCategory, InstanceNameW(kSlotClassIds[slot - 1]).c_str(),
                             kSlotClassIds[slot - 1]);
}

bool WriteDevicePath(IMoniker* moniker, int slot) {
  if (!ValidSlot(slot)) return false;
  // Some filter mappers (Wine's) hand out no moniker for the new entry.
  ComPtr<IMoniker> entry = moniker != nullptr ? ComPtr<IMoniker>(moniker) : FindSlotMoniker(slot);
  ComPtr<IPropertyBag> bag;
  if (entry == nullptr || !OpenBag(entry.Get(), &bag)) return false;
  VARIANT path;
  VariantInit(&path);
  if (!ReadBagString(bag.Get(), L"FriendlyName", &path)) return false;
  // The variant is written back as read, so the path is a string equal to the friendly name.
  bool written = SUCCEEDED(bag->Write(L"DevicePath", &path));
  VariantClear(&path);
  return written;
}
