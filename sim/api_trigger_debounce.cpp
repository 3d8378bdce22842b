// "tn_TriggerDebounce".
#include "sim/feature_record.h"
#include "sim/model_table.h"

namespace sim {
namespace {

// Mode and delay are separate settings behind one command set: 0 and 1 change them through Store,
// 2 to 9 only read. The reads alternate between the two, so check the field as well as the number:
// 3 is the mode's value, 4 the delay's.
INT Debounce(SimCamera& camera, UINT command, const CommandRecord& r) {
  DebounceModel& d = camera.automatics.debounce;
  switch (command) {
    case 0:
      return Store(camera, r, d.mode);
    case 1:
      return Store(camera, r, d.delay);
    case 2:
      return r.Write(static_cast<INT>(d.mode.supported));
    case 3:
      return r.Write(d.mode.value);
    case 4:
      return r.Write(d.delay.value);
    case 5:
      return r.Write(d.delay.min);
    case 6:
      return r.Write(d.delay.max);
    case 7:
      return r.Write(d.delay.increment);
    case 8:
      return r.Write(d.mode.standard);
    case 9:
      return r.Write(d.delay.standard);
    default:
      return UnknownCommand(camera);
  }
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_TriggerDebounce, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  // One flag covers mode and delay together, so Debounce itself needs no presence test.
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.debounce.present; },
      [&](SimCamera& c) {
        return Debounce(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}
