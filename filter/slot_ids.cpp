/*
 * Ties slot numbers, which count from 1, to class IDs in an array that counts from 0.
 */
#include "filter/slot_ids.h"

#include "TarnCapture.h"

const CLSID kSlotClassIds[kSlotCount] = {
    CLSID_TarnCaptureSlot1,  CLSID_TarnCaptureSlot2,  CLSID_TarnCaptureSlot3,  CLSID_TarnCaptureSlot4,
    CLSID_TarnCaptureSlot5,  CLSID_TarnCaptureSlot6,  CLSID_TarnCaptureSlot7,  CLSID_TarnCaptureSlot8,
    CLSID_TarnCaptureSlot9,  CLSID_TarnCaptureSlot10, CLSID_TarnCaptureSlot11, CLSID_TarnCaptureSlot12,
    CLSID_TarnCaptureSlot13, CLSID_TarnCaptureSlot14, CLSID_TarnCaptureSlot15, CLSID_TarnCaptureSlot16,
    CLSID_TarnCaptureSlot17, CLSID_TarnCaptureSlot18, CLSID_TarnCaptureSlot19, CLSID_TarnCaptureSlot20,
    CLSID_TarnCaptureSlot21, CLSID_TarnCaptureSlot22, CLSID_TarnCaptureSlot23, CLSID_TarnCaptureSlot24,
};

// Searches in slot order, so a match at index 0 gives slot 1. The result 0 is no slot and means
// the class ID is not in the table.
int SlotOfClassId(REFCLSID clsid) {
  for (int slot = 1; slot <= kSlotCount; ++slot)
    if (IsEqualCLSID(clsid, kSlotClassIds[slot - 1])) return slot;
  return 0;
}
