// The gain channels of the scenario in the sensor information record: flag 1 by default, the
// non-zero flag a channel names, and malformed channels refused.
#include <gtest/gtest.h>

#include <string>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

TEST_F(SimulatorTest, GainChannelsCarryTheirFlagsIntoTheSensorRecord) {
  Open(OneCamera("gains = master:2, red, blue:0x10"));
  TN_SENSORINFO info = {};
  ASSERT_EQ(CallEntry<PFN_tn_GetSensorInfo>("tn_GetSensorInfo", camera->Handle(), &info), 0);
  EXPECT_EQ(info.bMasterGain, 2u);
  EXPECT_EQ(info.bRGain, 1u);
  EXPECT_EQ(info.bGGain, 0u);
  EXPECT_EQ(info.bBGain, 16u);
}

TEST_F(SimulatorTest, MalformedGainChannelsAreRefused) {
  for (const char* gains : {"red:0", "red:x", "red:", "cyan", "cyan:2"}) {
    EXPECT_EQ(simctl_LoadScenario(OneCamera(std::string("gains = ") + gains).c_str()), -1) << gains;
    EXPECT_NE(std::string(simctl_GetLastError()).find(gains), std::string::npos) << simctl_GetLastError();
  }
}

}  // namespace
}  // namespace simulator_test
