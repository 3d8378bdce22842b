// Test support of the controls area: one simulated camera opened through the camera object, and
// a table of operations checked in all three of their shapes' situations.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "camera/tarn.h"
#include "tests/support/camera_fixture.h"

namespace controls_test {

// The shared camera fixture with the area's way of opening: camera 1 with these camera keys after
// these library keys.
class ControlsTest : public testing_support::CameraTest {
 protected:
  void Open(const std::string& keys = "", const std::string& library = "") {
    CameraTest::Open(OneCamera(keys, library));
  }
  // "tn_Name(handle, args) -> result" of the open camera, as the simulator logs it.
  std::string Call(const std::string& entryPoint, const std::string& args, int result) const;
};

// One operation of a shape table: its result with a camera, without one, and when the entry
// point it calls answers `injected`.
struct ShapeCase {
  const char* name;
  int (*call)(CTarn& camera);
  int expected;
  int noCamera;
  const char* entry;  // the entry point the operation calls first; null: it makes no library call
  int injected;
  int failure;
  const char* keys = "";
  const char* library = "";
  bool openTest = true;  // false: the operation calls the library even without an open camera
};

inline void PrintTo(const ShapeCase& row, std::ostream* out) { *out << row.name; }

class ShapeTest : public ControlsTest, public ::testing::WithParamInterface<ShapeCase> {};
// The same rows, run with a failing entry point (rows that make no library call left out).
class ShapeFailureTest : public ShapeTest {};

std::vector<ShapeCase> CallingRows(const std::vector<ShapeCase>& rows);
std::string ShapeCaseName(const ::testing::TestParamInfo<ShapeCase>& info);

}  // namespace controls_test

// Instantiates both shape tests for a family's table.
#define CONTROLS_SHAPE_TABLE(family, rows)                                                                    \
  INSTANTIATE_TEST_SUITE_P(family, ShapeTest, ::testing::ValuesIn(rows), ::controls_test::ShapeCaseName);     \
  INSTANTIATE_TEST_SUITE_P(family, ShapeFailureTest, ::testing::ValuesIn(::controls_test::CallingRows(rows)), \
                           ::controls_test::ShapeCaseName)
