// Test support of the sensor interfaces area: slot 1's filter from the module with its seven
// sensor and face detection interfaces, and the three tables every method is checked in: what it
// does, what a failing camera call gives, and what it refuses before the camera is asked.
#pragma once

#include <ostream>
#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"

namespace sensor_interfaces_test {

// The seven interfaces of one filter, as a table row calls them.
struct Interfaces {
  ITarnSensorAWB* awb;
  ITarnAutoContrast* contrast;
  ITarnAutoBacklight* backlight;
  ITarnAntiFlicker* flicker;
  ITarnScenePreset* scene;
  ITarnImageStabilization* stabilization;
  ITarnFaceDetection* faces;
};

// Output variables of a call, pre-filled so that what the call left alone shows as "-". A flag
// is two bytes of which a one-byte TarnBool may write only the first.
constexpr UINT kSentinel = 0x5EED;
constexpr unsigned char kFlagSentinel = 0x5A;
struct Outputs {
  UINT u = kSentinel, v = kSentinel;
  double f = kSentinel, g = kSentinel, h = kSentinel;
  unsigned char flag[2] = {kFlagSentinel, kFlagSentinel};
  TarnBool* q() { return reinterpret_cast<TarnBool*>(flag); }
};

// Output values separated by ",": "-" for one left alone; a flag whose second byte was written
// shows "overrun".
std::string Shown(UINT value);
std::string Shown(INT value);
inline std::string Shown(long value) { return std::to_string(value); }
std::string Shown(double value);
std::string Shown(const unsigned char (&flag)[2]);
inline std::string Text() { return std::string(); }
template <class First, class... Rest>
std::string Text(const First& first, const Rest&... rest) {
  std::string text = Shown(first);
  ((text += "," + Shown(rest)), ...);
  return text;
}

// A call through the interfaces: its HRESULT, and what it handed out as text.
using Call = HRESULT (*)(const Interfaces& with, std::string* shown);

// A call whose expression may use `w` (the interfaces) and `o` (fresh Outputs); the row shows the
// outputs named after it.
#define GET(expression, ...)                               \
  [](const Interfaces& w, std::string* shown) -> HRESULT { \
    ::sensor_interfaces_test::Outputs o;                   \
    const HRESULT hr = (expression);                       \
    *shown = ::sensor_interfaces_test::Text(__VA_ARGS__);  \
    return hr;                                             \
  }
// A call that hands nothing out.
#define SET(expression)                                    \
  [](const Interfaces& w, std::string* shown) -> HRESULT { \
    shown->clear();                                        \
    return (expression);                                   \
  }

// The library calls since the log was last cleared, "entry(arguments)" each with addresses shown
// as "p", separated by "; ".
std::string LoggedCalls();

// A fresh simulator and slot 1's filter of a one-camera scenario; TearDown lets go of the filter
// before the module's checks.
class SensorInterfacesTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 with these keys, the filter and its seven interfaces; the call log is cleared.
  void Create(const std::string& cameraKeys = "");
  Interfaces With() const {
    return {awb.Get(), contrast.Get(), backlight.Get(), flicker.Get(), scene.Get(), stabilization.Get(), faces.Get()};
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnSensorAWB> awb;
  ComPtr<ITarnAutoContrast> contrast;
  ComPtr<ITarnAutoBacklight> backlight;
  ComPtr<ITarnAntiFlicker> flicker;
  ComPtr<ITarnScenePreset> scene;
  ComPtr<ITarnImageStabilization> stabilization;
  ComPtr<ITarnFaceDetection> faces;
};

// One method on one camera, after an optional preparing call: its result, outputs, the library
// calls it made and, where a set shows there, fields of the camera's state afterwards.
struct CallRow {
  const char* name;
  const char* keys;
  Call call;
  HRESULT result;
  const char* outputs;
  const char* calls;
  std::string (*state)(const SimCameraState& state) = nullptr;
  const char* stateAfter = nullptr;
  Call prepare = nullptr;  // must succeed; its library calls are not the row's
};

// What a call gives when the camera call it depends on answers -1, 125 and 155 in turn.
struct Outcome {
  HRESULT result;
  const char* outputs;  // "": those the call shows, all left alone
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
  Call prepare;       // run before, so that a "no" differs from the camera's state; null: none
  Call call;
  Outcomes outcomes;
};

// A call refused before the camera is asked: a null pointer, a face list that does not fit.
struct RefusalRow {
  const char* name;
  const char* keys;
  Call call;
  HRESULT result;
};

inline void PrintTo(const CallRow& row, std::ostream* out) { *out << row.name; }
inline void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
inline void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }

class CallTable : public SensorInterfacesTest, public ::testing::WithParamInterface<CallRow> {};
class FailureTable : public SensorInterfacesTest, public ::testing::WithParamInterface<FailureRow> {};
class RefusalTable : public SensorInterfacesTest, public ::testing::WithParamInterface<RefusalRow> {};

template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  return info.param.name;
}

}  // namespace sensor_interfaces_test
