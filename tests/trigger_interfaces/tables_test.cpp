// The three tables every method of the five interfaces is checked in; the rows are in the file of
// each interface.
#include "tests/trigger_interfaces/trigger_fixture.h"

namespace trigger_interfaces_test {

TARN_INTERFACE_TABLES()

}  // namespace trigger_interfaces_test
