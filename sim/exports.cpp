// The library's 230 exported entry points. Each one is counted and logged, may be replaced by an
// injected status (for all its calls or those of one command, mode or value) or end in an injected
// exception, and otherwise runs its model; an entry point without a model answers 155. No exception
// leaves an entry point (sim/no_throw.h).
#include <new>

#include "sim/call_gate.h"
#include "sim/call_log.h"
#include "sim/model_table.h"
#include "sim/no_throw.h"
#include "sim/sim_camera.h"

namespace sim {

ModelTable& Models() {
  static ModelTable table;
  return table;
}

}  // namespace sim

// A model's exception (an injected one too) answers the library's failure and is logged as that
// call's result; one of the counting and logging themselves answers the same unlogged. A test's
// gate for the entry point holds the call before it is counted (sim/call_gate.h).
#define TN_ENTRY(name, params, args)                                                                                  \
  extern "C" INT WINAPI name params {                                                                                 \
    return ::sim::NoThrow(::sim::kNoSuccess, [&] {                                                                    \
      ::sim::PassCallGate(::sim::Entry::name);                                                                        \
      const ::sim::CallRecord record = ::sim::BeginCall(                                                              \
          ::sim::Entry::name, #name, ::sim::CallFormat<::sim::Entry::name>::Format args, ::sim::SelectArgument args); \
      const INT result = record.injected ? record.injectedStatus : ::sim::NoThrow(::sim::kNoSuccess, [&] {            \
        if (record.throws) throw std::bad_alloc();                                                                    \
        return ::sim::Models().name ? ::sim::Models().name args : ::sim::kNotSupported;                               \
      });                                                                                                             \
      ::sim::EndCall(record, result);                                                                                 \
      return result;                                                                                                  \
    });                                                                                                               \
  }
TN_ENTRY_POINTS
#undef TN_ENTRY
