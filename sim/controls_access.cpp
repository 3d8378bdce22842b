/*
 * Carries out one command on a ranged value, reading or writing the live setting through the
 * value's pointer. The range query is handled apart because it fills a record of several numbers,
 * while the other commands share one 4-byte parameter.
 */
#include "sim/controls_access.h"

#include <cstring>

namespace sim {

INT RunValueCommand(SimCamera& camera, ValueCommand command, const RangedValue& value, void* param, UINT size,
                    UINT rangeBytes) {
  if (command == ValueCommand::kRange) {
    if (param == nullptr || size < rangeBytes) return Fail(camera, kInvalidParameter, "the range record is too small");
    // rangeBytes must be at least 12, since three UINTs are written after the clearing.
    std::memset(param, 0, rangeBytes);
    UINT* range = static_cast<UINT*>(param);
    range[0] = value.min;
    range[1] = value.max;
    range[2] = 1;
    return kSuccess;
  }
  UINT* parameter = Param<UINT>(param, size);
  if (parameter == nullptr)
    return Fail(camera, kInvalidParameter, (std::string(value.name) + " needs a 4-byte value").c_str());
  INT status = kSuccess;
  switch (command) {
    case ValueCommand::kDefault:
      *parameter = value.byDefault;
      break;
    case ValueCommand::kCurrent:
      *parameter = *value.current;
      break;
    default:
      // This is kSet; a refused value leaves the setting unchanged.
      if (!CheckRange(camera, value.name, *parameter, value.min, value.max, &status)) return status;
      *value.current = *parameter;
  }
  return kSuccess;
}

}  // namespace sim
