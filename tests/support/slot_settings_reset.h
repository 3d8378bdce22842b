// Every slot's settings gone from the current user's registry. A filter saves its slot's settings
// when it is released and loads them when it is created, so fixtures that create filters clear
// them before and after each test: no test sees what another left, and none leaves any behind.
#pragma once

namespace testing_support {

// Deletes "<driver key>\Device<n>\Settings" of every slot, then the keys above it that are left
// empty.
void ClearSlotSettings();

}  // namespace testing_support
