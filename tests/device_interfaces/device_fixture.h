// Test support of the device interfaces area: slot 1's filter from the module with
// ITarnDeviceFeature and ITarnHotPixel, and the three tables every method is checked in: what it
// does, what a failing camera call gives, and what it refuses before the camera is asked.
#pragma once

#include <ostream>
#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"
#include "tests/support/interface_table_tests.h"

namespace device_interfaces_test {

using namespace interface_tables;

struct Interfaces {
  ITarnDeviceFeature* feature;
  ITarnHotPixel* hotPixel;
};

// Output variables of a call, pre-filled so that what the call left alone shows as "-"; a list
// buffer of kListPixels pixels filled with the sentinel word.
constexpr WORD kWordSentinel = 0xBEEF;
constexpr UINT kListPixels = 10;
struct Outputs {
  UINT a = kSentinel, b = kSentinel, c = kSentinel;
  WORD list[1 + 2 * kListPixels + 1];  // one word beyond the list shows an overrun
  Outputs() {
    for (WORD& word : list) word = kWordSentinel;
  }
};

// A list as "n: x,y x,y" of the pixels its first word counts (at most the buffer's), "-" when
// untouched, and " overrun" when the word beyond it was written.
std::string ShownList(const WORD (&list)[1 + 2 * kListPixels + 1]);

using Call = interface_tables::Call<Interfaces>;

// The first call's failure, else what next() gives: a set read back by its get.
template <class Next>
HRESULT Then(HRESULT first, Next next) {
  return FAILED(first) ? first : next();
}

// A call whose expression may use `w` (the interfaces) and `o` (fresh Outputs); the row shows
// what `shownExpression` makes of the outputs. The kit's GET and SET serve the rows that show
// values only.
#define DEVICE_CALL(expression, shownExpression)           \
  [](const Interfaces& w, std::string* shown) -> HRESULT { \
    Outputs o;                                             \
    const HRESULT hr = (expression);                       \
    *shown = (shownExpression);                            \
    return hr;                                             \
  }

class DeviceInterfacesTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 with these keys, the filter and its two interfaces; the call log is cleared.
  void Create(const std::string& cameraKeys = "");
  Interfaces With() const { return {feature.Get(), hotPixel.Get()}; }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnDeviceFeature> feature;
  ComPtr<ITarnHotPixel> hotPixel;
};

// One method on one camera: its result, outputs and the library calls it made.
using CallRow = interface_tables::CallRow<Interfaces>;
using CallTable = interface_tables::CallTable<DeviceInterfacesTest, Interfaces>;

// A method whose camera call answers -1, 125 and 155 in turn (injected on the entry point's calls
// with this command): E_FAIL each time, with every output left alone.
struct FailureRow {
  const char* name;
  const char* entry;
  UINT command;
  Call call;
};

// A call refused before the camera is asked, with every output left alone.
struct RefusalRow {
  const char* name;
  Call call;
  HRESULT result;
};

inline void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
inline void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class FailureTable : public DeviceInterfacesTest, public ::testing::WithParamInterface<FailureRow> {};
class RefusalTable : public DeviceInterfacesTest, public ::testing::WithParamInterface<RefusalRow> {};

}  // namespace device_interfaces_test
