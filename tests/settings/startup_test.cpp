// Where a newly opened camera takes its configuration from: the camera's own stored parameter set
// when its start-up setting asks for it, else the slot's settings. Either way the pin's format is
// set once from the result, and the flip option mirrors the camera while the filter lives.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "filter/registry_keys.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/registry_guard.h"

namespace settings_test {
namespace {

// Frame rate sets of the creation: the pin's format is set once, and only that sets the rate.
int FrameRateSets() {
  int sets = 0;
  for (const std::string& line : testing_support::ConfigurationCalls())
    if (line.compare(0, 16, "tn_SetFrameRate(") == 0) ++sets;
  return sets;
}

struct StartupCase {
  const char* name;
  int setting;         // the camera's start-up parameter set setting
  LONG width, height;  // the image the filter starts with
  bool fromCameraSet;  // tn_ParameterSet command 1 loads the camera's set
};
void PrintTo(const StartupCase& testCase, std::ostream* out) { *out << testCase.name; }

// The slot's settings hold 640x480 and a left-right mirror; the camera's own set 320x240.
const StartupCase kStartups[] = {
    {"SlotSettings", 0, 640, 480, false},
    {"CameraSet", 1, 320, 240, true},
    {"CameraSetToo", 2, 320, 240, true},
};

class StartupTest : public SettingsTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTest, TakesOneConfigurationAndSetsThePinsFormatOnce) {
  const StartupCase& testCase = GetParam();
  testing_support::ScopedRegistryValue native(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "FlipImageVertical", 1);
  testing_support::ScopedRegistryValue wow64(HKEY_LOCAL_MACHINE, kTarnRegistryKeyWow64, "FlipImageVertical", 1);
  UseScenario("startup_parameter_set = " + std::to_string(testCase.setting) +
              "\n[camera]\ncamera_id = 1\nstored_parameter_set_text = image_aoi = 0, 0, 320, 240\n");
  for (const auto& value :
       {std::make_pair("xPosition", 0), std::make_pair("yPosition", 0), std::make_pair("Width", 640),
        std::make_pair("Height", 480), std::make_pair("Orientation", 0x40)})
    StoreDword("ImageSize", value.first, static_cast<DWORD>(value.second));

  Create();
  const SimCameraState camera = CameraState();
  EXPECT_EQ(camera.imageAoi.width, testCase.width);
  EXPECT_EQ(camera.imageAoi.height, testCase.height);
  EXPECT_EQ(HeaderOf(slot.Format()).bmiHeader.biWidth, testCase.width);
  EXPECT_EQ(FrameRateSets(), 1) << testing::PrintToString(testing_support::ConfigurationCalls());
  EXPECT_EQ(testing_support::FindCall(testing_support::CallLog(), "tn_ParameterSet(1, 1, null, 0)") >= 0,
            testCase.fromCameraSet);
  // The stored orientation belongs to the slot's settings; the flip option to every start.
  EXPECT_EQ(camera.ropEffects, 0x8 | (testCase.fromCameraSet ? 0 : 0x40));
  Release();
  EXPECT_EQ(CameraState().ropEffects & 0x8, 0) << "unflipped after the release";
}

INSTANTIATE_TEST_SUITE_P(Settings, StartupTest, ::testing::ValuesIn(kStartups),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace settings_test
