// The slot class identifiers are distinct and map back to their slots.
#include <gtest/gtest.h>

#include "filter/slot_ids.h"

namespace {

TEST(SlotIds, AreDistinctAndMapBackToTheirSlot) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EXPECT_EQ(SlotOfClassId(kSlotClassIds[slot - 1]), slot);
    for (int other = slot + 1; other <= kSlotCount; ++other)
      EXPECT_FALSE(IsEqualCLSID(kSlotClassIds[slot - 1], kSlotClassIds[other - 1])) << slot << " " << other;
  }
  const CLSID none = {};
  EXPECT_EQ(SlotOfClassId(none), 0);
}

}  // namespace
