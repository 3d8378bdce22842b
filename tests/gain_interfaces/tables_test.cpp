// The three tables every method of the four interfaces is checked in; the rows are in the file of
// each interface.
#include "tests/gain_interfaces/gain_fixture.h"

namespace gain_interfaces_test {

TARN_INTERFACE_TABLES()

}  // namespace gain_interfaces_test
