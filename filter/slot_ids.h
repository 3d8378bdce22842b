// The 24 camera slots and their class identifiers. Slot n (1 to 24) uses entry n - 1. The same
// table serves the class factory and registration; the values never change, since capture
// applications and registries keep them.
#pragma once

#include <windows.h>

constexpr int kSlotCount = 24;

extern const CLSID kSlotClassIds[kSlotCount];

// The slot of a class identifier, or 0 when it is none of ours.
int SlotOfClassId(REFCLSID clsid);
