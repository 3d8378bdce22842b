// The support check of the command-style feature families and their value chains.
#include "camera/tarn.h"

// minVersion 0 skips the version test, so such a family needs only an open camera and a passing
// probe.
bool CTarn::Supports(const TnCommandFamily& family) const {
  if (!m_hCam || (family.minVersion != 0 && !VersionAtLeast(family.minVersion))) return false;
  if (family.probe == TnCommandFamily::kNoProbe) return true;
  INT answer = 0;
  if (Command(family.entry, family.probe, &answer) != 0) return false;
  const DWORD bits = static_cast<DWORD>(answer);
  // With mask 0x2 an answer of 0x3 passes and 0x1 fails; mask 0 accepts any answer once the probe
  // command itself succeeds.
  return family.nonZero ? bits != 0 : (bits & family.mask) == family.mask;
}

int CTarn::FeatureChain(const TnCommandFamily& family, UINT firstCommand, std::initializer_list<INT*> outputs) const {
  for (INT* out : outputs)
    if (out) *out = 0;
  if (!m_hCam) return 1;
  if (!Supports(family)) return kTnNotSupported;
  UINT command = firstCommand;
  // A null output still uses up its command, so later outputs keep their numbers; outputs after a
  // failed command stay 0.
  for (INT* out : outputs) {
    INT value = 0;
    int status = Command(family.entry, command++, &value);
    if (status != 0) return status;
    if (out) *out = value;
  }
  return 0;
}
