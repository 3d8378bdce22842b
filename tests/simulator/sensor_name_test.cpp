// The sensor name of the scenario in the 32-byte field of the sensor information record: up to 31
// characters with their NUL, 32 without one (as a camera may deliver it), an empty one, and a
// longer one refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

const std::string kThirtyTwo = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

struct NameCase {
  const char* name;
  std::string keys;
  std::string field;  // the 32 bytes the record then holds
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

std::string Padded(const std::string& name) { return name + std::string(32 - name.size(), '\0'); }

const NameCase kNameCases[] = {
    {"Default", "", Padded("SIM1300C")},
    {"ThirtyOneCharacters", "sensor_name = " + kThirtyTwo.substr(0, 31), Padded(kThirtyTwo.substr(0, 31))},
    {"ThirtyTwoCharactersUnterminated", "sensor_name = " + kThirtyTwo, kThirtyTwo},
    {"Empty", "sensor_name =", Padded("")},
};

class SensorName : public SimulatorTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SensorName, FillsTheRecordsField) {
  const NameCase& c = GetParam();
  Open(OneCamera(c.keys));
  TN_SENSORINFO info;
  std::memset(&info, 0x5A, sizeof(info));
  ASSERT_EQ(CallEntry<PFN_tn_GetSensorInfo>("tn_GetSensorInfo", camera->Handle(), &info), 0);
  EXPECT_EQ(std::string(info.strSensorName, sizeof(info.strSensorName)), c.field);
  EXPECT_EQ(info.nColorMode, 2) << "the name ran into the next field";
  EXPECT_EQ(info.SensorID, 0x20);
}

INSTANTIATE_TEST_SUITE_P(Cases, SensorName, ::testing::ValuesIn(kNameCases),
                         [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(SimulatorTest, ASensorNameLongerThan32CharactersIsRefused) {
  EXPECT_EQ(simctl_LoadScenario(OneCamera("sensor_name = " + kThirtyTwo + "6").c_str()), -1);
  EXPECT_NE(std::string(simctl_GetLastError()).find("sensor name longer than 32 characters: " + kThirtyTwo + "6"),
            std::string::npos)
      << simctl_GetLastError();
}

}  // namespace
}  // namespace simulator_test
