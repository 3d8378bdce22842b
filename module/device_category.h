// The capture device slots' entries in the video input device category, made through the filter
// mapper, and the device path that capture applications read from an entry's property bag.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <string>

// The filter mapper, with a reference; its failure is the result.
HRESULT CreateFilterMapper(IFilterMapper2** mapper);

// The slot's entry (1 to 24): its class identifier and instance name, the friendly name, merit
// "do not use" and one capture output pin of video. With a moniker pointer the entry's moniker is
// handed out when the mapper gives one (null otherwise).
HRESULT RegisterSlotEntry(IFilterMapper2* mapper, int slot, const std::wstring& friendlyName, IMoniker** moniker);

// Removes the entries of the slots first to last; entries that are not there are no error.
void UnregisterSlotEntries(IFilterMapper2* mapper, int firstSlot, int lastSlot);

// Copies the entry's "FriendlyName" to "DevicePath", through the given moniker or, when there is
// none, the one the device enumerator lists for the slot. False when neither can be written.
bool WriteDevicePath(IMoniker* moniker, int slot);
