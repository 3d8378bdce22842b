// `tarncap controls` lists what the device's filter offers of each control interface. The tool's
// simulator and the test's start from the same scenario, so the camera the test opens itself tells
// what the tool's camera holds: its simulator state and its filter's answers.
#include <gtest/gtest.h>

#include <vfwmsgs.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/capture_module.h"
#include "tests/support/scoped_environment.h"
#include "tests/tarncap/tarncap_fixture.h"

namespace tarncap_test {
namespace {

// The lines of an interface's section: from its heading "NAME:" to the next heading.
std::string Section(const std::string& output, const std::string& interfaceName) {
  // The newline pins the heading to the start of a line. A missing section gives an empty string,
  // in which later searches find nothing.
  const size_t start = output.find("\n" + interfaceName + ":");
  if (start == std::string::npos) return std::string();
  // start + 1 steps past this heading's own newline, which would otherwise be found again; the
  // last section runs to the end.
  const size_t end = output.find("\nIAM", start + 1);
  return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// One row of a section. flags tells how the value is controlled now and is compared with Get;
// offers tells what the property supports and is compared with the caps of GetRange.
struct ListedProperty {
  long minimum = 0, maximum = 0, step = 0, defaultValue = 0, value = 0;
  std::string flags, offers;
};

// The four texts FlagsText can return. The parentheses make one capture group, so the two uses in
// FindProperty become groups 6 and 7 after its five numbers.
const char kFlagsText[] = "(auto manual|auto|manual|none)";

// Without a matching row this returns false and leaves listed as it was. The name goes into the
// pattern unescaped, so it must hold no special regex characters. A gain row with 0, 100, 1, 50,
// 37, "manual" and "auto manual" gives maximum 100, default 50, value 37 and offers "auto manual".
bool FindProperty(const std::string& section, const std::string& name, ListedProperty* listed) {
  const std::regex row("\\n  " + name + " +(-?[0-9]+) +(-?[0-9]+) +(-?[0-9]+) +(-?[0-9]+) +(-?[0-9]+)  " + kFlagsText +
                       " +" + kFlagsText + "\\r?(\\n|$)");
  std::smatch match;
  if (!std::regex_search(section, match, row)) return false;
  auto number = [&match](int group) { return std::strtol(match[group].str().c_str(), nullptr, 10); };
  listed->minimum = number(1);
  listed->maximum = number(2);
  listed->step = number(3);
  listed->defaultValue = number(4);
  listed->value = number(5);
  listed->flags = match[6];
  listed->offers = match[7];
  return true;
}

// The names of the section's line "  not offered: a, b, c".
std::vector<std::string> NotOffered(const std::string& section) {
  std::vector<std::string> names;
  std::smatch match;
  // The match keeps iterators into section and none into the pattern, so the temporary regex may
  // end with this statement.
  if (!std::regex_search(section, match, std::regex("\\n  not offered: ([^\\r\\n]*)"))) return names;
  std::stringstream list(match[1]);
  std::string name;
  while (std::getline(list, name, ',')) names.push_back(name.substr(name.find_first_not_of(' ')));
  return names;
}

// Bit 1 is automatic and bit 2 manual in both control interfaces; other bits are ignored. 3 gives
// "auto manual", 2 gives "manual" and 0 gives "none".
std::string FlagsText(long flags) {
  const bool automatic = (flags & 1) != 0, manual = (flags & 2) != 0;
  return automatic && manual ? "auto manual" : automatic ? "auto" : manual ? "manual" : "none";
}

// Same form as ListedBits returns, parentheses and lower case included, so the two compare as
// text: 3 becomes "(0x3)".
std::string Hex(long value) {
  char text[16];
  std::snprintf(text, sizeof(text), "(0x%lx)", static_cast<unsigned long>(value));
  return text;
}

// The hexadecimal bits behind "  caps: ..." or "  mode: ...".
std::string ListedBits(const std::string& section, const std::string& line) {
  // Passes over the words before the bits. A missing line gives "", which equals no result of Hex,
  // so the test's comparison fails.
  std::smatch match;
  if (!std::regex_search(section, match, std::regex("\\n  " + line + ": [^\\r\\n]*(\\(0x[0-9a-f]+\\))"))) return "";
  return match[1];
}

// Pairs the name the tool prints with the DirectShow property id; ExpectSection compares just the
// listed properties.
struct PropertyName {
  const char* name;
  long id;
};

const PropertyName kProcAmpProperties[] = {{"brightness", VideoProcAmp_Brightness},
                                           {"contrast", VideoProcAmp_Contrast},
                                           {"hue", VideoProcAmp_Hue},
                                           {"saturation", VideoProcAmp_Saturation},
                                           {"sharpness", VideoProcAmp_Sharpness},
                                           {"gamma", VideoProcAmp_Gamma},
                                           {"color-enable", VideoProcAmp_ColorEnable},
                                           {"white-balance", VideoProcAmp_WhiteBalance},
                                           {"backlight-compensation", VideoProcAmp_BacklightCompensation},
                                           {"gain", VideoProcAmp_Gain}};
const PropertyName kCameraControlProperties[] = {{"pan", CameraControl_Pan},           {"tilt", CameraControl_Tilt},
                                                 {"roll", CameraControl_Roll},         {"zoom", CameraControl_Zoom},
                                                 {"exposure", CameraControl_Exposure}, {"iris", CameraControl_Iris},
                                                 {"focus", CameraControl_Focus}};

// Every property the filter answers GetRange for has its row with the range and the value Get
// answers; every one it answers E_PROP_ID_UNSUPPORTED for is named as not offered.
template <typename Properties, size_t kCount>
void ExpectSection(Properties* properties, const PropertyName (&names)[kCount], const std::string& section) {
  const std::vector<std::string> notOffered = NotOffered(section);
  for (const PropertyName& property : names) {
    long minimum = 0, maximum = 0, step = 0, defaultValue = 0, caps = 0;
    // Both interfaces declare GetRange and Get with the same parameters but share no base that
    // does, hence the template.
    const HRESULT hr = properties->GetRange(property.id, &minimum, &maximum, &step, &defaultValue, &caps);
    ListedProperty listed;
    const bool hasRow = FindProperty(section, property.name, &listed);
    const bool namedNotOffered = std::find(notOffered.begin(), notOffered.end(), property.name) != notOffered.end();
    // The property must be named as not offered and have no row; Get is not asked, as there is
    // nothing to compare.
    if (hr == E_PROP_ID_UNSUPPORTED) {
      EXPECT_FALSE(hasRow) << property.name << section;
      EXPECT_TRUE(namedNotOffered) << property.name << section;
      continue;
    }
    ASSERT_EQ(hr, S_OK) << property.name;
    ASSERT_TRUE(hasRow) << property.name << section;
    EXPECT_FALSE(namedNotOffered) << property.name << section;
    EXPECT_EQ(listed.minimum, minimum) << property.name;
    EXPECT_EQ(listed.maximum, maximum) << property.name;
    EXPECT_EQ(listed.step, step) << property.name;
    EXPECT_EQ(listed.defaultValue, defaultValue) << property.name;
    EXPECT_EQ(listed.offers, FlagsText(caps)) << property.name;
    long value = 0, flags = 0;
    ASSERT_EQ(properties->Get(property.id, &value, &flags), S_OK) << property.name;
    EXPECT_EQ(listed.value, value) << property.name;
    EXPECT_EQ(listed.flags, FlagsText(flags)) << property.name;
  }
}

// One camera setup, used twice: the tool reads scenario from a file, the test's own simulator
// loads the same text.
struct ControlsCase {
  const char* name;
  int slot;  // the slot opens the camera whose camera id it is
  const char* scenario;
};

const ControlsCase kControlsCases[] = {
    {"ColourCamera", 1,
     "version = 4.0.0\n[camera]\ncamera_id = 1\ndefault_gains = 37,21,32,43\nblack_level_offset = 17\n"
     "exposure = 31.25\n[camera]\ncamera_id = 2\ncolor = mono\n"},
    {"MonoCamera", 2,
     "version = 4.0.0\n[camera]\ncamera_id = 1\n[camera]\ncamera_id = 2\ncolor = mono\ndefault_gains = 55,0,0,0\n"
     "black_level_offset = 9\nexposure = 15.625\n"},
    {"WithoutGainsAndFocus", 1,
     "version = 4.0.0\n[camera]\ncamera_id = 1\ngains = none\nfocus = none\n[camera]\ncamera_id = 2\ncolor = mono\n"},
};

class TarncapControls : public TarncapTest, public ::testing::WithParamInterface<ControlsCase> {
 protected:
  // gtest destroys the fixture's members only after TearDown, so they are released here, before
  // the base class cleans up. Reset on an empty pointer does nothing, so an ASSERT that ended the
  // test early is no problem.
  void TearDown() override {
    videoControl.Reset();
    cameraControl.Reset();
    procAmp.Reset();
    filter.Reset();
    TarncapTest::TearDown();
  }
  ComPtr<IBaseFilter> filter;
  ComPtr<IAMVideoProcAmp> procAmp;
  ComPtr<IAMCameraControl> cameraControl;
  ComPtr<IAMVideoControl> videoControl;
};

TEST_P(TarncapControls, ListsWhatTheCameraOffersAndHoldsNow) {
  const ControlsCase& testCase = GetParam();
  const std::wstring scenario = WriteArtefact(L"controls_scenario.txt", testCase.scenario);
  // Declared outside the block so that the output outlives the variable, which is restored as soon
  // as the tool has ended.
  ToolRun run;
  {
    testing_support::ScopedEnvironment variable(L"TARN_SIM_SCENARIO", scenario);
    run = RunTarncap("controls -d " + std::to_string(testCase.slot));
  }
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("device " + std::to_string(testCase.slot) + " \"Tarn Capture Device " +
                            std::to_string(testCase.slot) + "\""),
            std::string::npos)
      << run.output;

  // Loaded before the slot is created, so that its filter meets the same camera as the tool's did.
  LoadScenario(testCase.scenario);
  ASSERT_EQ(testing_support::CreateSlot(testCase.slot, filter), S_OK);
  ASSERT_EQ(filter.As(&procAmp), S_OK);
  ASSERT_EQ(filter.As(&cameraControl), S_OK);
  ASSERT_EQ(filter.As(&videoControl), S_OK);
  SimCameraState state = {};
  state.size = sizeof(state);
  ASSERT_EQ(simctl_GetCameraState(static_cast<DWORD>(testCase.slot), &state), 0) << simctl_GetLastError();

  const std::string procAmpSection = Section(run.output, "IAMVideoProcAmp");
  const std::string cameraSection = Section(run.output, "IAMCameraControl");
  const std::string videoSection = Section(run.output, "IAMVideoControl");
  ExpectSection(procAmp.Get(), kProcAmpProperties, procAmpSection);
  ExpectSection(cameraControl.Get(), kCameraControlProperties, cameraSection);

  // The values as the camera holds them: the master gain, the black level offset, the exposure in
  // whole powers of two of seconds, and its mirrors as the mode's flip bits.
  ListedProperty listed;
  // Gain may be missing, which ExpectSection has already compared with the filter; brightness and
  // exposure must have a row.
  if (FindProperty(procAmpSection, "gain", &listed)) {
    EXPECT_EQ(listed.value, state.masterGain) << procAmpSection;
  }
  ASSERT_TRUE(FindProperty(procAmpSection, "brightness", &listed)) << procAmpSection;
  EXPECT_EQ(listed.value, state.blackLevelOffset);
  ASSERT_TRUE(FindProperty(cameraSection, "exposure", &listed)) << cameraSection;
  // trunc cuts towards zero: 31.25 ms is 2^-5 s and gives -5, 15.625 ms gives -6, and 40 ms, with
  // a logarithm near -4.64, would give -4.
  EXPECT_EQ(listed.value, static_cast<long>(std::trunc(std::log2(state.exposureMs / 1000.0)))) << state.exposureMs;
  // Turns bits of ropEffects into the interface's flip flags: 64 into horizontal and 8 into
  // vertical, so 72 gives both.
  const long mirrors = ((state.ropEffects & 64) != 0 ? VideoControlFlag_FlipHorizontal : 0) |
                       ((state.ropEffects & 8) != 0 ? VideoControlFlag_FlipVertical : 0);
  long modeBits = 0, caps = 0;
  ASSERT_EQ(videoControl->GetMode(nullptr, &modeBits), S_OK);
  ASSERT_EQ(videoControl->GetCaps(nullptr, &caps), S_OK);
  // The mode can hold bits besides the flips, so this masks them out; the whole value is compared
  // with the listing next.
  EXPECT_EQ(modeBits & (VideoControlFlag_FlipHorizontal | VideoControlFlag_FlipVertical), mirrors);
  EXPECT_EQ(ListedBits(videoSection, "mode"), Hex(modeBits)) << videoSection;
  EXPECT_EQ(ListedBits(videoSection, "caps"), Hex(caps)) << videoSection;

  // The rates where the filter answers them, as frame times.
  LONGLONG frameTime = 0;
  // Holds iterators into videoSection, which must stay alive and unchanged while rate is read.
  std::smatch rate;
  const bool currentListed =
      std::regex_search(videoSection, rate, std::regex("\\n  current frame rate: [0-9.]+ fps \\(frame time ([0-9]+)"));
  if (SUCCEEDED(videoControl->GetCurrentActualFrameRate(nullptr, &frameTime))) {
    ASSERT_TRUE(currentListed) << videoSection;
    // The frame time is compared, not the rate, as it is a whole number of 100 ns units: 25 fps is
    // 400000.
    EXPECT_EQ(std::strtoll(rate[1].str().c_str(), nullptr, 10), frameTime);
  } else {
    EXPECT_FALSE(currentListed) << videoSection;
  }
  ASSERT_TRUE(
      std::regex_search(videoSection, rate,
                        std::regex("\\n  highest frame rate of format ([0-9]+), [^ ]+ ([0-9]+)x([0-9]+) [^\\r\\n]*: "
                                   "[0-9.]+ fps \\(frame time ([0-9]+)")))
      << videoSection;
  const SIZE size = {std::strtol(rate[2].str().c_str(), nullptr, 10), std::strtol(rate[3].str().c_str(), nullptr, 10)};
  // The listing numbers formats from 1 and the interface from 0, so format 1 asks for index 0.
  ASSERT_EQ(videoControl->GetMaxAvailableFrameRate(nullptr, std::strtol(rate[1].str().c_str(), nullptr, 10) - 1, size,
                                                   &frameTime),
            S_OK);
  EXPECT_EQ(std::strtoll(rate[4].str().c_str(), nullptr, 10), frameTime);
}

INSTANTIATE_TEST_SUITE_P(Cameras, TarncapControls, ::testing::ValuesIn(kControlsCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarncap_test
