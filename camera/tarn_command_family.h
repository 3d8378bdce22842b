// How a command-style feature family tells whether the camera has it: a library version, then a
// probe command whose 4-byte answer must carry the family's bits (or be non-zero).
#pragma once

#include "camera/tn_entry_points.h"

struct TnCommandFamily {
  static constexpr UINT kNoProbe = 0xFFFFFFFFu;

  PFN_tn_AOI TnEntryPoints::*entry;  // every command entry point has the tn_AOI signature
  DWORD minVersion;                  // 0: any library
  UINT probe;                        // kNoProbe: an open camera is all the family needs
  DWORD mask;                        // bits the probe answer must all carry
  bool nonZero;                      // instead of the mask: any answer other than 0

  constexpr TnCommandFamily WithMask(DWORD bits) const { return {entry, minVersion, probe, bits, nonZero}; }
};
