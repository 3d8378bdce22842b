// The three tables every method of the two interfaces is checked in; the rows are in the file of
// each interface.
#include <string>

#include "tests/device_interfaces/device_fixture.h"

namespace device_interfaces_test {

TEST_P(CallTable, DoesWhatItsRowSays) { RunRow(); }

TEST_P(FailureTable, FailsOnEveryRefusalAndLeavesTheOutputsAlone) {
  const FailureRow& row = GetParam();
  Create();
  for (const int status : {-1, 125, 155}) {
    ASSERT_EQ(simctl_InjectStatusWhere(row.entry, static_cast<int>(row.command), 0, 1, status), 0);
    const int callsBefore = simctl_GetCallCount(row.entry);
    std::string shown;
    EXPECT_EQ(row.call(With(), &shown), E_FAIL) << "status " << status;
    EXPECT_EQ(simctl_GetCallCount(row.entry), callsBefore + 1) << "status " << status;
    EXPECT_TRUE(AllLeftAlone(shown)) << "status " << status << ": " << shown;
  }
}

TEST_P(RefusalTable, AsksNothingAndWritesNothing) {
  const RefusalRow& row = GetParam();
  Create();
  std::string shown;
  EXPECT_EQ(row.call(With(), &shown), row.result);
  EXPECT_TRUE(AllLeftAlone(shown)) << shown;
  EXPECT_EQ(LoggedCalls(), "");
}

}  // namespace device_interfaces_test
