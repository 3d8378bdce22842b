// The camera's stored parameter set (tn_ParameterSet 1 load, 3 store): what a scenario gives it,
// that it belongs to the camera across closing and opening, that a scenario reset gives back the
// scenario's, and the scenario keys that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/simulator/simulator_fixture.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_directory.h"

namespace simulator_test {
namespace {

using testing_support::TempDirectory;
using testing_support::Utf8;

constexpr UINT kLoadStored = 1, kStore = 3;

// Passes a null pointer and size 0 to the raw entry, and gives back its status unchanged so that
// tests can compare exact codes such as 125 or 155.
int ParameterSet(CTarn& camera, UINT command) {
  return CallEntry<PFN_tn_ParameterSet>("tn_ParameterSet", camera.Handle(), command, nullptr, 0u);
}

// Gives the form that StoredCase::after uses: colour mode 1 with gamma 150 reads "1,150".
std::string ColorModeAndGamma(const SimCameraState& state) { return Str(state.colorMode, state.gamma); }

struct StoredCase {
  const char* name;
  const char* keys;   // "%FILE%" stands for a parameter file of gamma 150 and colour mode 1
  int stored;         // what the camera state reports before the load
  int status;         // of the load
  const char* after;  // colour mode and gamma after the load
  const char* error;  // part of tn_GetError's text after a refused load
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// In the keys a newline separates scenario keys, while a semicolon separates parameters inside
// stored_parameter_set_text. The last case shows that a refused load applies nothing: the set
// holds gamma 150, yet the mono camera stays at "6,100" because colour mode 1 is refused.
const StoredCase kStoredCases[] = {
    {"NoSet", "", 0, -1, "0,100", "-1: the camera holds no stored parameter set"},
    {"SetOfTheScenarioText", "stored_parameter_set_text = gamma = 150; color_mode = 1", 1, 0, "1,150", nullptr},
    {"SetOfTheScenarioFile", "stored_parameter_set = %FILE%", 1, 0, "1,150", nullptr},
    {"SetTheCameraRefuses", "color = mono\nstored_parameter_set_text = gamma = 150; color_mode = 1", 1, 125, "6,100",
     "125: the camera's stored parameter set: color_mode: colour mode 1 is not available on this monochrome sensor"},
};

class StoredParameterSet : public SimulatorTest, public ::testing::WithParamInterface<StoredCase> {};

// Opens a camera with the case's keys, loads the stored set once and checks the status, the
// resulting state, the error text and the call log.
TEST_P(StoredParameterSet, LoadsWhatTheScenarioGaveTheCamera) {
  const StoredCase& c = GetParam();
  TempDirectory directory;
  std::string keys = c.keys;
  // Cases without the marker get npos here, so their keys stay as written and no file is created.
  // The 6 in the replacement is the length of "%FILE%".
  const size_t marker = keys.find("%FILE%");
  if (marker != std::string::npos)
    keys.replace(marker, 6, Utf8(directory.Write(L"stored.ini", "gamma = 150\r\ncolor_mode = 1\r\n")));
  Open(OneCamera(keys));
  // Read before the load, so the set must come from the scenario alone. It is 1 even for the set
  // that the load then refuses: whether a set fits the sensor is decided on loading.
  EXPECT_EQ(StateOf(1).storedParameterSet, c.stored);
  EXPECT_EQ(ParameterSet(*camera, kLoadStored), c.status);
  EXPECT_EQ(ColorModeAndGamma(StateOf(1)), c.after);
  if (c.error != nullptr) {
    // The whole text is compared, including the status in front, so a new case needs the complete
    // message. A null error skips the check.
    EXPECT_EQ(LastError(camera->Handle()), c.error);
  }
  // Expects exactly one logged call, with its status, so a refused load must be logged too: the
  // mono case ends in "1, null, 0) -> 125".
  EXPECT_EQ(testing_support::CallsOf("tn_ParameterSet"),
            std::vector<std::string>{"tn_ParameterSet(" + Str(static_cast<int>(camera->Handle())) +
                                     ", 1, null, 0) -> " + Str(c.status)});
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredParameterSet, ::testing::ValuesIn(kStoredCases),
                         [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// Stores a changed configuration, closes and reopens the same camera, moves the settings away from
// it and then expects the load to restore the state byte for byte.
TEST_F(SimulatorTest, TheStoredSetBelongsToTheCameraAcrossClosingAndOpening) {
  Open();
  ASSERT_EQ(camera->SetColorMode(1), 0);
  ASSERT_EQ(camera->SetImageAOI(16, 8, 640, 480), 0);
  ASSERT_EQ(camera->SetGamma(160), 0);
  // Taken before the store, so its storedParameterSet does not count the set that is about to be
  // stored. The expected state below corrects that one field.
  const SimCameraState stored = StateOf(1);
  ASSERT_EQ(ParameterSet(*camera, kStore), 0);
  EXPECT_EQ(StateOf(1).storedParameterSet, 1);

  ASSERT_EQ(camera->ExitCamera(), 0);
  ASSERT_EQ(camera->InitCamera(1, nullptr), 0);
  // Each value differs from the stored one (mode 0 against 1, 320x240 against 640x480, gamma 100
  // against 160). Without these changes a load that did nothing could pass.
  ASSERT_EQ(camera->SetColorMode(0), 0);
  ASSERT_EQ(camera->SetImageAOI(0, 0, 320, 240), 0);
  ASSERT_EQ(camera->SetGamma(100), 0);
  EXPECT_EQ(StateOf(1).storedParameterSet, 1);
  ASSERT_EQ(ParameterSet(*camera, kLoadStored), 0) << LastError(camera->Handle());
  SimCameraState expected = stored;
  expected.storedParameterSet = 1;
  const SimCameraState loaded = StateOf(1);
  // Comes before the byte comparison because a mismatch here prints readable values, which memcmp
  // cannot.
  EXPECT_EQ(Str(loaded.imageAoi), "16,8,640,480");
  // memcmp covers the complete struct, including fields this test never sets, so a load that
  // disturbs another setting fails as well.
  EXPECT_EQ(std::memcmp(&loaded, &expected, sizeof(expected)), 0) << "the load did not give back the stored set";
}

// A scenario reset gives the camera the scenario's stored set back, whatever was stored since.
TEST_F(SimulatorTest, AScenarioResetGivesBackTheScenariosStoredSet) {
  TempDirectory directory;
  const std::wstring scenario = directory.Write(L"scenario.txt", OneCamera("stored_parameter_set_text = gamma = 150"));
  // simctl_ResetScenario takes the scenario from the file this variable names, so it must be set
  // before the first reset and still be set at the second. The object's scope covers both.
  testing_support::ScopedEnvironment variable(L"TARN_SIM_SCENARIO", scenario);
  ASSERT_EQ(simctl_ResetScenario(), 0) << simctl_GetLastError();
  Open();
  // Replaces the scenario's stored gamma of 150 with 120. If the second reset kept the camera's
  // own set, the load at the end would give 120.
  ASSERT_EQ(camera->SetGamma(120), 0);
  ASSERT_EQ(ParameterSet(*camera, kStore), 0);
  ASSERT_EQ(camera->ExitCamera(), 0);

  ASSERT_EQ(simctl_ResetScenario(), 0) << simctl_GetLastError();
  // Opened without keys, so that the camera comes from the scenario just reset and not from a
  // newly loaded one.
  Open();
  ASSERT_EQ(ParameterSet(*camera, kLoadStored), 0) << LastError(camera->Handle());
  EXPECT_EQ(StateOf(1).gamma, 150);
}

// The counterpart of the test above: with no set in the scenario, the reset must remove the one
// the client stored. The camera stays open during the reset here.
TEST_F(SimulatorTest, AScenarioResetLeavesACameraWithoutAStoredSetWithoutOne) {
  Open();
  ASSERT_EQ(ParameterSet(*camera, kStore), 0);
  ASSERT_EQ(StateOf(1).storedParameterSet, 1);
  ASSERT_EQ(simctl_ResetScenario(), 0);
  EXPECT_EQ(StateOf(1).storedParameterSet, 0);
}

TEST_F(SimulatorTest, OtherParameterSetCommandsAreNotSimulated) {
  Open();
  // The error text names the command in decimal, so command 5 must give "155: parameter set
  // command 5 is not simulated".
  for (UINT command : {0u, 5u, 6u, 0x8000u}) {
    EXPECT_EQ(ParameterSet(*camera, command), 155) << command;
    EXPECT_EQ(LastError(camera->Handle()),
              "155: parameter set command " + Str(static_cast<int>(command)) + " is not simulated");
  }
  // None of the refused commands may have stored a set as a side effect.
  EXPECT_EQ(StateOf(1).storedParameterSet, 0);
}

struct RefusedKeys {
  const char* name;
  const char* keys;
  const char* error;  // part of the scenario's refusal
};

void PrintTo(const RefusedKeys& c, std::ostream* os) { *os << c.name; }

const RefusedKeys kRefusedKeys[] = {
    {"UnknownKeyInTheText", "stored_parameter_set_text = gamma = 150; colour = 1",
     "stored_parameter_set_text: line 2: unknown key colour"},
    {"EmptyText", "stored_parameter_set_text =", "stored_parameter_set_text: no parameters"},
    {"MissingFile", "stored_parameter_set = C:\\no such directory\\stored.ini",
     "stored_parameter_set: parameter file C:\\no such directory\\stored.ini: cannot open"},
    {"FileAndText", "stored_parameter_set = C:\\stored.ini\nstored_parameter_set_text = gamma = 150",
     "stored_parameter_set and stored_parameter_set_text exclude each other"},
    {"EmptyDefaultFile", "parameter_file =", "parameter_file needs a file name"},
};

class RefusedParameterSetKeys : public SimulatorTest, public ::testing::WithParamInterface<RefusedKeys> {};

// Loads each scenario directly, without opening a camera, because the refusal must come from
// reading the scenario.
TEST_P(RefusedParameterSetKeys, RefuseTheScenario) {
  const RefusedKeys& c = GetParam();
  EXPECT_EQ(simctl_LoadScenario(OneCamera(c.keys).c_str()), -1);
  EXPECT_NE(std::string(simctl_GetLastError()).find(c.error), std::string::npos) << simctl_GetLastError();
  // Two is the camera count of the scenario in force before the load, which a refused scenario
  // must leave in place.
  EXPECT_EQ(simctl_GetCameraCount(), 2) << "a refused scenario replaced the cameras";
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedParameterSetKeys, ::testing::ValuesIn(kRefusedKeys),
                         [](const ::testing::TestParamInfo<RefusedKeys>& info) { return info.param.name; });

}  // namespace
}  // namespace simulator_test
