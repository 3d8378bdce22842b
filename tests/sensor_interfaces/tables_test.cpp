// The three tables every method of the seven interfaces is checked in; the rows are in the file
// of each interface.
#include <sstream>
#include <string>

#include "tests/sensor_interfaces/sensor_fixture.h"

namespace sensor_interfaces_test {
namespace {

bool AllLeftAlone(const std::string& shown) {
  std::stringstream values(shown);
  std::string value;
  while (std::getline(values, value, ','))
    if (value != "-") return false;
  return true;
}

}  // namespace

TEST_P(CallTable, DoesWhatItsRowSays) {
  const CallRow& row = GetParam();
  Create(row.keys);
  std::string shown;
  if (row.prepare != nullptr) {
    ASSERT_EQ(row.prepare(With(), &shown), S_OK);
    simctl_ClearCallLog();
  }
  EXPECT_EQ(row.call(With(), &shown), row.result);
  EXPECT_EQ(shown, row.outputs);
  EXPECT_EQ(LoggedCalls(), row.calls);
  if (row.state != nullptr) {
    EXPECT_EQ(row.state(testing_support::CameraState()), row.stateAfter);
  }
}

TEST_P(FailureTable, AnswersTheCamerasRefusalsAsItsShapeSays) {
  const FailureRow& row = GetParam();
  Create(row.keys);
  std::string shown;
  if (row.prepare != nullptr) {
    ASSERT_EQ(row.prepare(With(), &shown), S_OK);
  }
  const std::pair<int, Outcome> cases[] = {
      {-1, row.outcomes.minusOne}, {125, row.outcomes.invalid}, {155, row.outcomes.notSupported}};
  for (const auto& [status, outcome] : cases) {
    if (row.command == kAnyCall)
      ASSERT_EQ(simctl_InjectStatus(row.entry, 1, status), 0);
    else
      ASSERT_EQ(simctl_InjectStatusWhere(row.entry, row.command, 0, 1, status), 0);
    const int callsBefore = simctl_GetCallCount(row.entry);
    EXPECT_EQ(row.call(With(), &shown), outcome.result) << "status " << status;
    EXPECT_GT(simctl_GetCallCount(row.entry), callsBefore) << "the call reached " << row.entry;
    if (*outcome.outputs == '\0')
      EXPECT_TRUE(AllLeftAlone(shown)) << "status " << status << ": " << shown;
    else
      EXPECT_EQ(shown, outcome.outputs) << "status " << status;
  }
}

TEST_P(RefusalTable, AsksNothingAndWritesNothing) {
  const RefusalRow& row = GetParam();
  Create(row.keys);
  std::string shown;
  EXPECT_EQ(row.call(With(), &shown), row.result);
  EXPECT_TRUE(AllLeftAlone(shown)) << shown;
  EXPECT_EQ(LoggedCalls(), "");
}

}  // namespace sensor_interfaces_test
