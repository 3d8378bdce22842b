// What the registry may hold that is no setting: values of another type or size are missing, and
// a camera whose sensor name cannot name one key neither loads nor saves.
#include <gtest/gtest.h>

#include <regex>
#include <ostream>
#include <string>
#include <vector>

#include "tests/settings/settings_fixture.h"
#include "tests/support/slot_settings_reset.h"

namespace settings_test {
namespace {

// The camera calls that change its configuration, with the addresses of their records left out.
std::vector<std::string> ConfigurationShape() {
  std::vector<std::string> shape;
  for (const std::string& line : testing_support::ConfigurationCalls())
    shape.push_back(std::regex_replace(line, std::regex("0x[0-9a-f]+"), "record"));
  return shape;
}

struct CameraTiming {
  SimRect aoi;
  double frameRate, exposureMs;
};
CameraTiming Timing() {
  const SimCameraState state = CameraState();
  return {state.imageAoi, state.frameRate, state.exposureMs};
}

// One value stored wrongly; the other values its step needs are stored right, so that the step
// would run if the value were taken.
struct WrongValueCase {
  const char* name;
  const char* group;
  const char* value;
  DWORD type;
  std::vector<BYTE> data;
  std::vector<std::pair<const char*, DWORD>> companions;  // same group
};
void PrintTo(const WrongValueCase& testCase, std::ostream* out) { *out << testCase.name; }

const std::vector<std::pair<const char*, DWORD>> kAreaCompanions = {
    {"Height", 480}, {"xPosition", 0}, {"yPosition", 0}};
// 1250 in the byte order a type-blind read would take as 12.5 frames per second.
const std::vector<BYTE> kRateBytes = {0xE2, 0x04, 0x00, 0x00};

const WrongValueCase kWrongValues[] = {
    {"WidthAsText", "ImageSize", "Width", REG_SZ, {'6', '4', '0', 0}, kAreaCompanions},
    {"MaxExposureAsText", "Timing", "MaxExposure", REG_SZ, {'1', 0}, {{"Exposure", 2000}}},
    {"RateOfNoBytes", "Timing", "Framerate", REG_DWORD, {}, {}},
    {"RateOfTwoBytes", "Timing", "Framerate", REG_DWORD, {0xE2, 0x04}, {}},
    {"RateAsBinary", "Timing", "Framerate", REG_BINARY, kRateBytes, {}},
    {"RateAsQword", "Timing", "Framerate", REG_QWORD, {0xE2, 0x04, 0, 0, 0, 0, 0, 0}, {}},
    {"RateBigEndian", "Timing", "Framerate", REG_DWORD_BIG_ENDIAN, kRateBytes, {}},
};

class WrongValueTest : public SettingsTest, public ::testing::WithParamInterface<WrongValueCase> {};

TEST_P(WrongValueTest, IsMissingAndTheCameraIsConfiguredAsWithNothingStored) {
  const WrongValueCase& testCase = GetParam();
  Create();
  const std::vector<std::string> nothingStored = ConfigurationShape();
  const CameraTiming opened = Timing();
  Release();
  testing_support::ClearSlotSettings();
  StoreRaw(testCase.group, testCase.value, testCase.type, testCase.data.data(),
           static_cast<DWORD>(testCase.data.size()));
  for (const auto& companion : testCase.companions) StoreDword(testCase.group, companion.first, companion.second);

  ResetCameras();
  Create();
  EXPECT_EQ(ConfigurationShape(), nothingStored);
  const CameraTiming loaded = Timing();
  EXPECT_EQ(loaded.aoi.width, opened.aoi.width);
  EXPECT_EQ(loaded.aoi.height, opened.aoi.height);
  EXPECT_EQ(loaded.frameRate, opened.frameRate);
  EXPECT_EQ(loaded.exposureMs, opened.exposureMs);
}

INSTANTIATE_TEST_SUITE_P(Values, WrongValueTest, ::testing::ValuesIn(kWrongValues),
                         [](const auto& info) { return std::string(info.param.name); });

// Stored where a reader that took the name as it is would find them: an empty name as no key,
// a backslash as a deeper key.
struct RefusedNameCase {
  const char* name;
  const char* sensor;
};
void PrintTo(const RefusedNameCase& testCase, std::ostream* out) { *out << testCase.name; }

class RefusedNameTest : public SettingsTest, public ::testing::WithParamInterface<RefusedNameCase> {};

TEST_P(RefusedNameTest, NeitherLoadsNorSaves) {
  const char* sensor = GetParam().sensor;
  UseScenario(std::string("[camera]\ncamera_id = 1\nsensor_name = ") + sensor + "\n");
  for (const auto& value : kAreaCompanions) StoreDword("ImageSize", value.first, value.second, sensor);
  StoreDword("ImageSize", "Width", 640, sensor);
  const StoredTree before = StoredValues();
  ASSERT_EQ(before.size(), 4u);

  Create();
  EXPECT_EQ(CameraState().imageAoi.width, 1280) << "nothing was loaded";
  CMediaType type = slot.ListedAt(MEDIASUBTYPE_RGB24, 320, 240, 800000);
  ASSERT_EQ(slot.config->SetFormat(&type), S_OK);
  Release();
  EXPECT_TRUE(StoredValues() == before) << "nothing was saved";
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         ::testing::Values(RefusedNameCase{"Empty", ""}, RefusedNameCase{"Backslash", "SIM\\1300"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settings_test
