// The creation functions of the 24 slots (CreateInstance<1> to CreateInstance<24>), for the
// factory templates: the one of slot n creates or finds the filter of slot n.
#pragma once

#include "dshow/class_factory.h"
#include "filter/slot_ids.h"

// Null outside 1 to 24.
LPFNNewCOMObject SlotCreateFunction(int slot);
