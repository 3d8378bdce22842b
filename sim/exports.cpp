// The library's 230 exported entry points. Each one is counted and logged, may be replaced by an
// injected status, and otherwise runs its model; an entry point without a model answers 155.
#include "sim/call_log.h"
#include "sim/model_table.h"
#include "sim/sim_camera.h"

namespace sim {

ModelTable& Models() {
  static ModelTable table;
  return table;
}

}  // namespace sim

#define TN_ENTRY(name, params, args)                                                                          \
  extern "C" INT WINAPI name params {                                                                         \
    const ::sim::CallRecord record = ::sim::BeginCall(::sim::Entry::name, #name, ::sim::FormatArgs args);     \
    INT result = record.injected ? record.injectedStatus                                                      \
                                 : (::sim::Models().name ? ::sim::Models().name args : ::sim::kNotSupported); \
    ::sim::EndCall(record, result);                                                                           \
    return result;                                                                                            \
  }
TN_ENTRY_POINTS
#undef TN_ENTRY
