// Test support of the colour interfaces area: slot 1's filter from the module with its seven
// colour and image-processing interfaces, ITarnFocus and ITarnDigitalZoom, and the three tables
// every method is checked in: what it does, what a failing camera call gives, and what it
// refuses before the camera is asked.
#pragma once

#include <ostream>
#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"

namespace colour_interfaces_test {

// The nine interfaces of one filter, as a table row calls them.
struct Interfaces {
  ITarnColorConverter* converter;
  ITarnColorTemperature* color;
  ITarnSaturation* saturation;
  ITarnSharpness* sharpness;
  ITarnEdgeEnhancement* edge;
  ITarnAutoParameter* awb;
  ITarnCameraLUT* lut;
  ITarnFocus* focus;
  ITarnDigitalZoom* zoom;
};

// Output variables of a call, pre-filled so that what the call left alone shows as "-". A flag
// is two bytes of which a one-byte TarnBool may write only the first; the lists hold one more
// element than a row passes, which must stay as it was.
constexpr long kSentinel = 0x5EED;
constexpr unsigned char kFlagSentinel = 0x5A;
constexpr int kListLength = 10;
constexpr int kLutLength = TARN_CAMERA_LUT_MAX_ENTRIES + 1;
struct Outputs {
  Outputs();
  long a = kSentinel, b = kSentinel, c = kSentinel;
  UINT u = kSentinel, v = kSentinel, w = kSentinel;
  double f = kSentinel, g = kSentinel, h = kSentinel;
  unsigned char flag[2] = {kFlagSentinel, kFlagSentinel};
  RECT zone;
  POINT point;
  SIZE size;
  long weights[kListLength];
  double factors[kListLength];
  double lut[3][kLutLength];
  TarnBool* q() { return reinterpret_cast<TarnBool*>(flag); }
};

// Output values as a row states them, separated by ",": "-" for one left alone; a flag whose
// second byte was written shows "overrun".
std::string Shown(long value);
inline std::string Shown(int value) { return Shown(static_cast<long>(value)); }
std::string Shown(UINT value);
std::string Shown(double value);
std::string Shown(const unsigned char (&flag)[2]);
std::string Shown(const RECT& rect);
std::string Shown(const POINT& point);
std::string Shown(const SIZE& size);
// The first `count` elements of a list, then "|" and "-" when the element after them is intact.
std::string Shown(const long* list, int count);
std::string Shown(const double* list, int count);
inline std::string Text() { return std::string(); }
template <class First, class... Rest>
std::string Text(const First& first, const Rest&... rest) {
  std::string text = Shown(first);
  ((text += "," + Shown(rest)), ...);
  return text;
}
template <class T>
struct Listed {
  const T* list;
  int count;
};
template <class T>
std::string Shown(const Listed<T>& listed) {
  return Shown(listed.list, listed.count);
}
template <class T>
Listed<T> List(const T* list, int count) {
  return {list, count};
}

// A call through the interfaces: its HRESULT, and what it handed out as text.
using Call = HRESULT (*)(const Interfaces& with, std::string* shown);

// A call whose expression may use `w` (the interfaces) and `o` (fresh Outputs); the row shows the
// outputs named after it.
#define GET(expression, ...)                               \
  [](const Interfaces& w, std::string* shown) -> HRESULT { \
    ::colour_interfaces_test::Outputs o;                   \
    const HRESULT hr = (expression);                       \
    *shown = ::colour_interfaces_test::Text(__VA_ARGS__);  \
    return hr;                                             \
  }
// A call that hands nothing out; `o` holds inputs (the weight and lookup lists are 1 to 9 and
// grey ramps).
#define SET(expression)                                                       \
  [](const Interfaces& w, std::string* shown) -> HRESULT {                    \
    ::colour_interfaces_test::Outputs o = ::colour_interfaces_test::Inputs(); \
    shown->clear();                                                           \
    return (expression);                                                      \
  }
Outputs Inputs();

// The library calls since the log was last cleared, "entry(arguments)" each with addresses shown
// as "p", separated by "; ".
std::string LoggedCalls();

// A fresh simulator and slot 1's filter of a one-camera scenario; TearDown lets go of the filter
// before the module's checks.
class ColourInterfacesTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 with these keys, the filter and its nine interfaces; the call log is cleared.
  void Create(const std::string& cameraKeys = "");
  Interfaces With() const {
    return {converter.Get(), color.Get(), saturation.Get(), sharpness.Get(), edge.Get(),
            awb.Get(),       lut.Get(),   focus.Get(),      zoom.Get()};
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnColorConverter> converter;
  ComPtr<ITarnColorTemperature> color;
  ComPtr<ITarnSaturation> saturation;
  ComPtr<ITarnSharpness> sharpness;
  ComPtr<ITarnEdgeEnhancement> edge;
  ComPtr<ITarnAutoParameter> awb;
  ComPtr<ITarnCameraLUT> lut;
  ComPtr<ITarnFocus> focus;
  ComPtr<ITarnDigitalZoom> zoom;
};

// One method on one camera: its result, outputs, the library calls it made and, where a set
// shows there, a field of the camera's state afterwards.
struct CallRow {
  const char* name;
  const char* keys;
  Call call;
  HRESULT result;
  const char* outputs;
  const char* calls;
  std::string (*state)(const SimCameraState& state) = nullptr;
  const char* stateAfter = nullptr;
};

// What a call gives when the camera call it depends on answers -1, 125 and 155 in turn.
struct Outcome {
  HRESULT result;
  const char* outputs;
};
struct Outcomes {
  Outcome minusOne, invalid, notSupported;
};
// A status result fails on every refusal and leaves the outputs alone.
constexpr Outcomes kFails = {{E_FAIL, ""}, {E_FAIL, ""}, {E_FAIL, ""}};
// A query reads a refusal as "no".
constexpr Outcomes kReadsNo = {{S_OK, "0"}, {S_OK, "0"}, {S_OK, "0"}};

constexpr int kAnyCall = -1;
struct FailureRow {
  const char* name;
  const char* keys;
  const char* entry;  // whose next call answers the status
  int command;        // only its calls with this first argument; kAnyCall: any
  Call call;
  Outcomes outcomes;  // outputs "" in an outcome: those the call shows, all left alone
};

// A call refused before the camera is asked: a null pointer, a list the camera cannot fill.
struct RefusalRow {
  const char* name;
  const char* keys;
  Call call;
  HRESULT result;
};

inline void PrintTo(const CallRow& row, std::ostream* out) { *out << row.name; }
inline void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
inline void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class CallTable : public ColourInterfacesTest, public ::testing::WithParamInterface<CallRow> {};
class FailureTable : public ColourInterfacesTest, public ::testing::WithParamInterface<FailureRow> {};
class RefusalTable : public ColourInterfacesTest, public ::testing::WithParamInterface<RefusalRow> {};

template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

}  // namespace colour_interfaces_test
