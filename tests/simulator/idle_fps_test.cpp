// What tn_GetFramesPerSecond reads while the camera is not live: the set rate, or 0 with
// idle_fps = zero; while live the measured rate either way.
#include <gtest/gtest.h>

#include <string>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

// The frame rate is read before capture starts, while it runs and after it stops, with the
// idle_fps key left out and with each of its two values. A row gives the scenario line and the
// reading expected when idle; the live reading only has to be above 0. A separate test checks that
// another value is refused by an error naming the key.
struct IdleFpsCase {
  const char* name;
  const char* keys;
  double idle;
};

void PrintTo(const IdleFpsCase& c, std::ostream* os) { *os << c.name; }

const IdleFpsCase kIdleFpsCases[] = {
    {"Default", "", 25.0},
    {"SetRate", "idle_fps = set_rate", 25.0},
    {"Zero", "idle_fps = zero", 0.0},
};

class IdleFps : public SimulatorTest, public ::testing::WithParamInterface<IdleFpsCase> {};

TEST_P(IdleFps, ReadsTheIdleValueBeforeAndAfterLiveAndTheMeasuredRateWhileLive) {
  const IdleFpsCase& c = GetParam();
  OpenWithRing(c.keys);
  EXPECT_EQ(camera->GetFramesPerSecond(), c.idle) << "before the start";
  StartLive();
  // A measured rate needs frames to measure, so a reading taken straight after the start could
  // still be 0.
  ASSERT_EQ(simctl_WaitForFrames(1, 3, testing_support::kHangTimeoutMs), 0);
  EXPECT_GT(camera->GetFramesPerSecond(), 0.0) << "while live";
  ASSERT_EQ(camera->StopLiveVideo(0), 0);
  EXPECT_EQ(camera->GetFramesPerSecond(), c.idle) << "after the stop";
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleFps, ::testing::ValuesIn(kIdleFpsCases),
                         [](const ::testing::TestParamInfo<IdleFpsCase>& info) { return info.param.name; });

TEST_F(SimulatorTest, AnUnknownIdleFpsValueIsRefused) {
  EXPECT_EQ(simctl_LoadScenario(OneCamera("idle_fps = sometimes").c_str()), -1);
  EXPECT_NE(std::string(simctl_GetLastError()).find("idle_fps"), std::string::npos) << simctl_GetLastError();
}

}  // namespace
}  // namespace simulator_test
