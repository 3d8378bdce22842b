// Test support of the geometry area: the shared camera fixture, and results rendered as short
// texts so that one table row can state what an operation gives.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "camera/tarn.h"
#include "tests/support/camera_fixture.h"

namespace geometry_test {

inline std::string Str(int value) { return std::to_string(value); }
inline std::string Str(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.6g", value);
  return text;
}
inline std::string Str(const RECT& r) {
  return Str(static_cast<int>(r.left)) + "," + Str(static_cast<int>(r.top)) + "," + Str(static_cast<int>(r.right)) +
         "," + Str(static_cast<int>(r.bottom));
}

// The command codes (second argument) of the logged calls of one command-style entry point,
// comma separated: "6,16".
inline std::string CommandsOf(const std::string& entryPoint) {
  std::string commands;
  for (const std::string& line : testing_support::CallsOf(entryPoint)) {
    size_t first = line.find(", ");
    if (first == std::string::npos) continue;
    size_t second = line.find(", ", first + 2);
    if (!commands.empty()) commands += ",";
    commands += line.substr(first + 2, second - first - 2);
  }
  return commands;
}

using testing_support::CameraTest;

// Names a parameterised case after its row's `name`.
struct CaseName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return info.param.name;
  }
};

// One operation in its three situations: with the prepared camera, without an open camera, and
// with its entry point answering a failure (for the query shapes that is -1 as the value).
struct ShapeCase {
  const char* name;
  std::string (*op)(CTarn& camera);
  const char* value;
  const char* noCamera;
  const char* failingEntry;
  int failStatus;
  const char* onFailure;
  bool callsWithoutCamera;  // the operation reaches the library even without a camera
};

inline void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Runs one shape row; `prepare` opens the camera and brings it into the row's starting state.
template <class Prepare>
void CheckShape(CTarn& camera, const ShapeCase& c, Prepare prepare) {
  simctl_ClearCallLog();
  EXPECT_EQ(c.op(camera), c.noCamera) << "without a camera";
  if (!c.callsWithoutCamera) {
    EXPECT_TRUE(testing_support::CallLog().empty()) << "library called without a camera";
  }
  prepare();
  EXPECT_EQ(c.op(camera), c.value) << "with the camera";
  ASSERT_EQ(simctl_InjectStatus(c.failingEntry, 100, c.failStatus), 0) << c.failingEntry;
  EXPECT_EQ(c.op(camera), c.onFailure) << "with " << c.failingEntry << " failing";
}

}  // namespace geometry_test
