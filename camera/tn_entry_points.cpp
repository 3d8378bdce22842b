/*
 * Builds the entry point names from the shared list, in the same order as the slots of
 * TnEntryPoints.
 */
#include "camera/tn_entry_points.h"

// The # operator turns each list name into a string, so tn_SetHue becomes "tn_SetHue" and can't
// drift from the member of that name. With more names than the bound the compiler stops, but with
// fewer it would fill the rest with null pointers; the size check in the header rules that out.
const char* const kTnEntryPointNames[kTnEntryPointCount] = {
#define TN_ENTRY(name, params, args) #name,
    TN_ENTRY_POINTS
#undef TN_ENTRY
};
