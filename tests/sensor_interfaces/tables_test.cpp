// The three tables every method of the seven interfaces is checked in; the rows are in the file
// of each interface.
#include "tests/sensor_interfaces/sensor_fixture.h"

namespace sensor_interfaces_test {

TARN_INTERFACE_TABLES()

}  // namespace sensor_interfaces_test
