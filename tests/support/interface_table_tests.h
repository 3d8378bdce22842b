// The three tables an area of custom interfaces checks its rows in, as fixtures over the area's
// own: each creates the row's camera with Create(keys) and calls through With().
#pragma once

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tests/support/interface_tables.h"
#include "tests/support/sim_fixture.h"

namespace interface_tables {

// Runs one table row per test: each fixture creates the row's camera, makes the row's call through
// With() and compares what came back with the row. CallTable checks result, outputs, library calls
// and, where the row names one, a field of the camera's state. FailureTable repeats the call under
// injected statuses, and RefusalTable expects that no library call was made.
template <class AreaTest, class Interfaces>
class CallTable : public AreaTest, public ::testing::WithParamInterface<CallRow<Interfaces>> {
 protected:
  void RunRow() {
    const CallRow<Interfaces>& row = this->GetParam();
    this->Create(row.keys);
    // An ASSERT inside Create returns from Create alone, so without this check the row would go on
    // without its camera.
    if (this->HasFatalFailure()) return;
    std::string shown;
    if (row.prepare != nullptr) {
      ASSERT_EQ(row.prepare(this->With(), &shown), S_OK);
      // Drops the preparing call's library calls, so that LoggedCalls() below gives those of the
      // row's own call.
      simctl_ClearCallLog();
    }
    EXPECT_EQ(row.call(this->With(), &shown), row.result);
    EXPECT_EQ(shown, row.outputs);
    EXPECT_EQ(LoggedCalls(), row.calls);
    if (row.state != nullptr) {
      EXPECT_EQ(row.state(testing_support::CameraState()), row.stateAfter);
    }
  }
};

// Checks how a method translates failures of the one library entry it depends on. The log is not
// compared here, so the preparing call's entries may stay in it.
template <class AreaTest, class Interfaces>
class FailureTable : public AreaTest, public ::testing::WithParamInterface<FailureRow<Interfaces>> {
 protected:
  void RunRow() {
    const FailureRow<Interfaces>& row = this->GetParam();
    this->Create(row.keys);
    if (this->HasFatalFailure()) return;
    std::string shown;
    if (row.prepare != nullptr) {
      ASSERT_EQ(row.prepare(this->With(), &shown), S_OK);
    }
    // The three statuses run in turn on the same camera, and the preparation is not repeated
    // between them.
    const std::pair<int, Outcome> cases[] = {
        {-1, row.outcomes.minusOne}, {125, row.outcomes.invalid}, {155, row.outcomes.notSupported}};
    for (const auto& [status, outcome] : cases) {
      // One entry can serve several commands. Naming the command keeps the status from being used
      // up by a call of the same entry for another one.
      if (row.command == kAnyCall)
        ASSERT_EQ(simctl_InjectStatus(row.entry, 1, status), 0);
      else
        ASSERT_EQ(simctl_InjectStatusWhere(row.entry, row.command, 0, 1, status), 0);
      // The count has to grow during the call. Otherwise a method that fails before it asks the
      // camera would pass with the expected E_FAIL.
      const int callsBefore = simctl_GetCallCount(row.entry);
      EXPECT_EQ(row.call(this->With(), &shown), outcome.result) << "status " << status;
      EXPECT_GT(simctl_GetCallCount(row.entry), callsBefore) << "the call reached " << row.entry;
      // Empty expected outputs stand for any number of untouched values: "-" and "-,-" both pass.
      // Other text has to match exactly, such as the "0" of kReadsNo.
      if (*outcome.outputs == '\0')
        EXPECT_TRUE(AllLeftAlone(shown)) << "status " << status << ": " << shown;
      else
        EXPECT_EQ(shown, outcome.outputs) << "status " << status;
    }
  }
};

// Checks calls that are turned down on their arguments or on the camera's kind, before the library
// is involved.
template <class AreaTest, class Interfaces>
class RefusalTable : public AreaTest, public ::testing::WithParamInterface<RefusalRow<Interfaces>> {
 protected:
  void RunRow() {
    const RefusalRow<Interfaces>& row = this->GetParam();
    this->Create(row.keys);
    if (this->HasFatalFailure()) return;
    std::string shown;
    EXPECT_EQ(row.call(this->With(), &shown), row.result);
    EXPECT_TRUE(AllLeftAlone(shown)) << shown;
    // Nothing clears the log between Create and here, so Create has to leave it empty too.
    EXPECT_EQ(LoggedCalls(), "");
  }
};

}  // namespace interface_tables

// The row and table types of an area, in its namespace, over its Interfaces and fixture.
#define TARN_INTERFACE_TABLE_TYPES(AreaTest)                                   \
  using Call = ::interface_tables::Call<Interfaces>;                           \
  using CallRow = ::interface_tables::CallRow<Interfaces>;                     \
  using FailureRow = ::interface_tables::FailureRow<Interfaces>;               \
  using RefusalRow = ::interface_tables::RefusalRow<Interfaces>;               \
  using CallTable = ::interface_tables::CallTable<AreaTest, Interfaces>;       \
  using FailureTable = ::interface_tables::FailureTable<AreaTest, Interfaces>; \
  using RefusalTable = ::interface_tables::RefusalTable<AreaTest, Interfaces>

// The three tables' tests, once per area: the rows join them where the area instantiates them.
#define TARN_INTERFACE_TABLES()                                               \
  TEST_P(CallTable, DoesWhatItsRowSays) { RunRow(); }                         \
  TEST_P(FailureTable, AnswersTheCamerasRefusalsAsItsShapeSays) { RunRow(); } \
  TEST_P(RefusalTable, AsksNothingAndWritesNothing) { RunRow(); }
