/*
 * Runs every row of a shape table through up to three situations and compares the operation's
 * return value with the row's column for each: an open camera, no open camera, and a library entry
 * point made to fail. The first two run for all rows, while the third gets its rows through
 * CallingRows, since a failure can only be injected into a named entry point. In each test the
 * scenario is set up before the log is cleared or a status injected, so the checks concern the
 * operation alone.
 */
#include "tests/controls/controls_fixture.h"

namespace controls_test {

// Without arguments the comma is dropped as well: handle 1 and result 0 give "tn_Name(1) -> 0".
std::string ControlsTest::Call(const std::string& entryPoint, const std::string& args, int result) const {
  return entryPoint + "(" + std::to_string(camera->Handle()) + (args.empty() ? "" : ", ") + args + ") -> " +
         std::to_string(result);
}

std::vector<ShapeCase> CallingRows(const std::vector<ShapeCase>& rows) {
  std::vector<ShapeCase> calling;
  for (const ShapeCase& row : rows)
    if (row.entry != nullptr) calling.push_back(row);
  return calling;
}

// GoogleTest needs these names to be unique within a table and made of letters and digits, so row
// names must be too.
std::string ShapeCaseName(const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; }

TEST_P(ShapeTest, GivesTheCamerasAnswer) {
  const ShapeCase& row = GetParam();
  Open(row.keys, row.library);
  EXPECT_EQ(row.call(*camera), row.expected);
  if (row.entry == nullptr) {
    EXPECT_TRUE(testing_support::CallLog().empty()) << "no library call expected";
  } else {
    // At least one call, not exactly one, because an operation such as GetDefaultGains queries
    // once per channel.
    EXPECT_GE(simctl_GetCallCount(row.entry), 1);
  }
}

TEST_P(ShapeTest, GivesItsNoCameraValueWithoutAnOpenCamera) {
  const ShapeCase& row = GetParam();
  LoadScenario(OneCamera(row.keys, row.library));
  simctl_ClearCallLog();
  EXPECT_EQ(row.call(*camera), row.noCamera);
  // A row with an open-camera test must return before it reaches the library.
  if (row.openTest && row.entry != nullptr) {
    EXPECT_EQ(simctl_GetCallCount(row.entry), 0);
  }
}

TEST_P(ShapeFailureTest, PassesTheFailureOn) {
  const ShapeCase& row = GetParam();
  Open(row.keys, row.library);
  ASSERT_EQ(simctl_InjectStatus(row.entry, 1, row.injected), 0);
  EXPECT_EQ(row.call(*camera), row.failure);
}

}  // namespace controls_test
