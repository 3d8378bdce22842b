// The simulator's behaviour table: one optional model function per entry point. The exported entry
// points count, log and inject, then call the model; an entry point without a model answers 155.
//
// A family file gives an entry point its behaviour with
//   SIM_MODEL(tn_SetColorMode, (HCAM hCam, INT nMode)) { ... }
// where the parameter list matches the entry point's.
#pragma once

#include "camera/tn_entry_points.h"

namespace sim {

enum class Entry : int {
#define TN_ENTRY(name, params, args) name,
  TN_ENTRY_POINTS
#undef TN_ENTRY
};

struct ModelTable {
#define TN_ENTRY(name, params, args) PFN_##name name = nullptr;
  TN_ENTRY_POINTS
#undef TN_ENTRY
};

ModelTable& Models();

template <class Pfn>
bool RegisterModel(Pfn& slot, Pfn model) {
  slot = model;
  return true;
}

}  // namespace sim

#define SIM_MODEL(name, params)                                                                                \
  static INT WINAPI SimModel_##name params;                                                                    \
  static const bool kSimModelRegistered_##name = ::sim::RegisterModel(::sim::Models().name, &SimModel_##name); \
  static INT WINAPI SimModel_##name params
