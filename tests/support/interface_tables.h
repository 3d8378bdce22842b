// The rows the custom interfaces' test areas check every method in: what a call does, what it
// gives when the camera call it depends on fails, and what it refuses before the camera is asked.
// An area brings its Interfaces struct, its Outputs, a fixture with Create(keys) and With(), and
// its rows; the three tables that run them are in tests/support/interface_table_tests.h.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "TarnCapture.h"
#include "sim/simctl.h"

namespace interface_tables {

// What an area's Outputs are pre-filled with, so that what a call left alone shows as "-". A flag
// is two bytes of which a one-byte TarnBool may write only the first.
constexpr long kSentinel = 0x5EED;
constexpr unsigned char kFlagSentinel = 0x5A;

// Output values as a row states them: "-" for one left alone; a flag whose second byte was
// written shows "overrun".
std::string Shown(long value);
inline std::string Shown(int value) { return Shown(static_cast<long>(value)); }
std::string Shown(UINT value);
std::string Shown(double value);
std::string Shown(const unsigned char (&flag)[2]);
// The values separated by ",".
std::string Joined(std::initializer_list<std::string> values);
template <class... Values>
std::string Text(const Values&... values) {
  return Joined({Shown(values)...});
}
// Every value of a Text() shown as "-"; a list ("- - -|-") counts when all its elements do.
bool AllLeftAlone(const std::string& shown);

// The library calls since the log was last cleared, "entry(arguments)" each with addresses shown
// as "p", separated by "; ".
std::string LoggedCalls();

// An area whose sets pass inputs through `o` overloads this for its Outputs.
template <class Outputs>
void FillInputs(Outputs*) {}

// A call through an area's interfaces: its HRESULT, and what it handed out as text.
template <class Interfaces>
using Call = HRESULT (*)(const Interfaces& with, std::string* shown);

// One method on one camera, after an optional preparing call: its result, outputs, the library
// calls it made and, where a set shows there, a field of the camera's state afterwards.
template <class Interfaces>
struct CallRow {
  const char* name;
  const char* keys;
  Call<Interfaces> call;
  HRESULT result;
  const char* outputs;
  const char* calls;
  std::string (*state)(const SimCameraState& state) = nullptr;
  const char* stateAfter = nullptr;
  Call<Interfaces> prepare = nullptr;  // must succeed; its library calls are not the row's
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
template <class Interfaces>
struct FailureRow {
  const char* name;
  const char* keys;
  const char* entry;         // whose next call answers the status
  int command;               // only its calls with this first argument; kAnyCall: any
  Call<Interfaces> prepare;  // run before, so that a "no" differs from the camera's state; null: none
  Call<Interfaces> call;
  Outcomes outcomes;  // outputs "" in an outcome: those the call shows, all left alone
};

// A call refused before the camera is asked, with every output left alone.
template <class Interfaces>
struct RefusalRow {
  const char* name;
  const char* keys;
  Call<Interfaces> call;
  HRESULT result;
};

template <class Interfaces>
void PrintTo(const CallRow<Interfaces>& row, std::ostream* out) {
  *out << row.name;
}
template <class Interfaces>
void PrintTo(const FailureRow<Interfaces>& row, std::ostream* out) {
  *out << row.name;
}
template <class Interfaces>
void PrintTo(const RefusalRow<Interfaces>& row, std::ostream* out) {
  *out << row.name;
}
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

}  // namespace interface_tables

// A call whose expression may use `w` (the area's Interfaces) and `o` (fresh Outputs); the row
// shows the outputs named after it. Expanded in an area's namespace, which names Interfaces,
// Outputs and Text.
#define GET(expression, ...)                               \
  [](const Interfaces& w, std::string* shown) -> HRESULT { \
    Outputs o;                                             \
    const HRESULT hr = (expression);                       \
    *shown = Text(__VA_ARGS__);                            \
    return hr;                                             \
  }
// A call that hands nothing out; `o` holds what the area's FillInputs puts there.
#define SET(expression)                                    \
  [](const Interfaces& w, std::string* shown) -> HRESULT { \
    Outputs o;                                             \
    FillInputs(&o);                                        \
    shown->clear();                                        \
    return (expression);                                   \
  }
