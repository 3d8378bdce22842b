// What a filter does with what the registry holds: stored values reach the camera in the camera's
// order and coordinates, values of another type or size are missing, and a camera whose sensor
// name cannot name one key neither loads nor saves.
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

// Values a filter finds stored, and what the camera then holds or was told, in order.
struct StoredSetting {
  const char* group;
  const char* name;
  DWORD value;
};
struct ReadCase {
  const char* name;
  std::vector<StoredSetting> stored;
  void (*check)(const SimCameraState& camera, const std::vector<std::string>& log);
};
void PrintTo(const ReadCase& testCase, std::ostream* out) { *out << testCase.name; }

// The four values of an area in the group, followed by more.
std::vector<StoredSetting> Area(const char* group, const SimRect& area, std::vector<StoredSetting> more = {}) {
  std::vector<StoredSetting> values = {{group, "xPosition", static_cast<DWORD>(area.x)},
                                       {group, "yPosition", static_cast<DWORD>(area.y)},
                                       {group, "Width", static_cast<DWORD>(area.width)},
                                       {group, "Height", static_cast<DWORD>(area.height)}};
  values.insert(values.end(), more.begin(), more.end());
  return values;
}

void ExpectRect(const SimRect& actual, const SimRect& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

const ReadCase kReadCases[] = {
    // Left and top as the camera counts them, as every format change sends them.
    {"MeasurementAreas", Area("AutoBrightness", {16, 8, 320, 240}, Area("White-Balance", {32, 16, 160, 120})),
     [](const SimCameraState& camera, const std::vector<std::string>&) {
       ExpectRect(camera.autoBrightnessAoi, {16, 8, 320, 240});
       ExpectRect(camera.autoWbAoi, {32, 16, 160, 120});
     }},
    // An area the subsampled sensor cannot hold gives way to the whole subsampled image.
    {"AreaBeyondTheSubsampledSensor", Area("ImageSize", {0, 0, 1280, 1024}, {{"ImageSize", "SubSampling", 0x3}}),
     [](const SimCameraState& camera, const std::vector<std::string>& log) {
       EXPECT_EQ(camera.subsampling, 0x3);
       ExpectRect(camera.imageAoi, {0, 0, 640, 512});
       const int refused = testing_support::FindCall(log, "tn_AOI(1, 1,");
       const int whole = testing_support::FindCall(log, "tn_AOI(1, 1,", refused + 1);
       ASSERT_GE(refused, 0);
       ASSERT_GT(whole, refused);
       EXPECT_EQ(log[refused].find(" -> 0"), std::string::npos) << log[refused];
       EXPECT_NE(log[whole].find(" -> 0"), std::string::npos) << log[whole] << ": the whole image is taken";
     }},
    // The longest exposure the frame rate allows, whatever exposure is stored beside it.
    {"LongestExposure",
     {{"Timing", "MaxExposure", 1}, {"Timing", "Exposure", 200}},
     [](const SimCameraState& camera, const std::vector<std::string>&) { EXPECT_EQ(camera.exposureMs, 40.0); }},
    // The automatics are switched on after the manual rate and exposure, which could drop them.
    {"AutomaticsAfterTheManualTiming",
     {{"Timing", "Framerate", 1000},
      {"Timing", "MaxExposure", 0},
      {"Timing", "Exposure", 3000},
      {"Timing", "Auto", 1},
      {"Gain", "Auto", 1}},
     [](const SimCameraState& camera, const std::vector<std::string>& log) {
       EXPECT_EQ(camera.frameRate, 10.0);
       EXPECT_EQ(camera.exposureMs, 30.0);
       const int rate = testing_support::FindCall(log, "tn_SetFrameRate(1, 10,");
       const int exposure = testing_support::FindCall(log, "tn_SetExposureTime(1, 30,");
       const int autoGain = testing_support::FindCall(log, "tn_SetAutoParameter(1, 34816,");
       const int autoShutter = testing_support::FindCall(log, "tn_SetAutoParameter(1, 34818,");
       ASSERT_GE(rate, 0);
       ASSERT_GT(exposure, rate);
       EXPECT_GT(autoGain, exposure);
       EXPECT_GT(autoShutter, exposure);
     }},
};

class StoredValueTest : public SettingsTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(StoredValueTest, ReachesTheCamera) {
  for (const StoredSetting& setting : GetParam().stored) StoreDword(setting.group, setting.name, setting.value);
  Create();
  GetParam().check(CameraState(), testing_support::CallLog());
}

INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest, ::testing::ValuesIn(kReadCases),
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
