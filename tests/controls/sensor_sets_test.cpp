// Sensor-based tests and the library version gate of horizontal mirroring.
#include <vector>

#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

// Checks two answers that depend on the sensor number: whether a sensor is restricted and whether
// it can mirror horizontally. Each row makes one call on a camera with the given sensor and, for
// mirroring, a library version.
#define OP(expression) [](CTarn& c) -> int { return expression; }

// The two versions are adjacent numbers on either side of the gate: 0x0201FFFF is refused and
// 0x02020000 is enough.
const char kOld[] = "version = 0x0201FFFF";
const char kNew[] = "version = 0x02020000";

// Restricted sensors include 128, 137 and 157, but not 134, which lies between them. Below the
// gate, sensors 3, 50 and 55 can still mirror, while 52 cannot.
const std::vector<ShapeCase> kSensorRows = {
    {"RestrictedFirst", OP(c.IsRestrictedSensor()), 1, 0, nullptr, 0, 0, "sensor_id = 128"},
    {"RestrictedLast", OP(c.IsRestrictedSensor()), 1, 0, nullptr, 0, 0, "sensor_id = 157"},
    {"Restricted137", OP(c.IsRestrictedSensor()), 1, 0, nullptr, 0, 0, "sensor_id = 137"},
    {"NotRestricted134", OP(c.IsRestrictedSensor()), 0, 0, nullptr, 0, 0, "sensor_id = 134"},
    {"NotRestricted158", OP(c.IsRestrictedSensor()), 0, 0, nullptr, 0, 0, "sensor_id = 158"},
    {"FlipAboveTheGate", OP(c.IsHorizontalFlipSupported()), 1, 0, "tn_GetDLLVersion", 0x0201FFFF, 0, "", kNew},
    {"FlipAtTheGate", OP(c.IsHorizontalFlipSupported()), 0, 0, "tn_GetDLLVersion", 0x02020000, 1, "", kOld},
    {"FlipSensor50BelowTheGate", OP(c.IsHorizontalFlipSupported()), 1, 0, nullptr, 0, 0, "sensor_id = 50", kOld},
    {"FlipSensor3BelowTheGate", OP(c.IsHorizontalFlipSupported()), 1, 0, nullptr, 0, 0, "sensor_id = 3", kOld},
    {"FlipSensor55BelowTheGate", OP(c.IsHorizontalFlipSupported()), 1, 0, nullptr, 0, 0, "sensor_id = 55", kOld},
    {"NoFlipSensor52BelowTheGate", OP(c.IsHorizontalFlipSupported()), 0, 0, "tn_GetDLLVersion", 0x02020000, 1,
     "sensor_id = 52", kOld},
};
CONTROLS_SHAPE_TABLE(SensorSets, kSensorRows);

}  // namespace
}  // namespace controls_test
