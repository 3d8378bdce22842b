// Trigger debounce.
#include "camera/tarn.h"

namespace {

// Ties the debounce calls to their library slot. The wrappers below all pass this descriptor along
// with a command, so the entry point is named in this one place.
constexpr TnCommandFamily kDebounce = {&TnEntryPoints::tn_TriggerDebounce, 0x03460000, 2, 0, true};

// Command numbers of the library, with UINT underneath to match the nCommand parameter of the
// entry point. Numbers 6 and 7 have no name here: they follow kDelayMin, the starting command that
// GetTriggerDebounceDelayRange gives to FeatureChain for three outputs. Don't renumber the others
// to close the gap.
enum DebounceCommand : UINT {
  kSetMode = 0,
  kSetDelay = 1,
  kSupportedModes = 2,
  kGetMode = 3,
  kGetDelay = 4,
  kDelayMin = 5,
  kDefaultMode = 8,
  kDefaultDelay = 9,
};

}  // namespace

bool CTarn::IsTriggerDebounceSupported() const { return Supports(kDebounce); }
// The method can be const because it changes a setting in the camera and no member of the object.
// The same holds for SetTriggerDebounceDelay.
int CTarn::SetTriggerDebounceMode(INT mode) const { return FeatureSet(kDebounce, kSetMode, mode); }
// The mode comes back through the pointer, which leaves the int result free for the status. The
// other debounce getters follow the same pattern.
int CTarn::GetTriggerDebounceMode(INT* mode) const { return FeatureGet(kDebounce, kGetMode, mode); }
int CTarn::GetSupportedTriggerDebounceModes(INT* modes) const { return FeatureGet(kDebounce, kSupportedModes, modes); }
int CTarn::GetDefaultTriggerDebounceMode(INT* mode) const { return FeatureGet(kDebounce, kDefaultMode, mode); }
int CTarn::SetTriggerDebounceDelay(INT delay) const { return FeatureSet(kDebounce, kSetDelay, delay); }
int CTarn::GetTriggerDebounceDelay(INT* delay) const { return FeatureGet(kDebounce, kGetDelay, delay); }
int CTarn::GetTriggerDebounceDelayRange(INT* min, INT* max, INT* increment) const {
  // One starting command is given for three outputs, so the order of the list carries meaning:
  // minimum, then maximum, then increment. Swapping two pointers would swap the values without any
  // compiler message.
  return FeatureChain(kDebounce, kDelayMin, {min, max, increment});
}
int CTarn::GetDefaultTriggerDebounceDelay(INT* delay) const { return FeatureGet(kDebounce, kDefaultDelay, delay); }
