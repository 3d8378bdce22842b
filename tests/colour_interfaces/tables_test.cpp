// The three tables every method of the nine interfaces is checked in; the rows are in the file of
// each interface.
#include "tests/colour_interfaces/colour_fixture.h"

namespace colour_interfaces_test {

TARN_INTERFACE_TABLES()

}  // namespace colour_interfaces_test
