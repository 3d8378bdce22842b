// The camera state record of simctl_GetCameraState: what it reports after the camera object's
// calls, and that reading it changes nothing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "tests/simulator/simulator_fixture.h"

namespace simulator_test {
namespace {

// Each table row pairs a change made through the camera object with a function that turns the
// affected state fields into text and the text expected afterwards. One parameterized test
// compares that text before and after the change, so a row shows that the state follows the call
// and did not hold the value already. The other tests follow the open and live flags from opening
// to closing, check that reading leaves the state and the call log alone, and check how the size a
// caller puts in the record limits what is written into it.
struct StateCase {
  const char* name;
  int (*change)(CTarn& camera);  // a status
  std::string (*field)(const SimCameraState& state);
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StateCase; without it a failing row would be printed as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// The camera object has no call that chooses the active memory: the library's entry point does.
int SetImageMem(CTarn& c, char* address, INT id) {
  return CallEntry<PFN_tn_SetImageMem>("tn_SetImageMem", c.Handle(), address, id);
}

// Two memories are allocated, the first is put in the sequence and locked, and the second is made
// active. The counts and the id then read 2,1,1,2. Any step that fails gives a non-zero status,
// which the test's check for 0 catches.
int Memories(CTarn& c) {
  char* address[2] = {};
  INT id[2] = {};
  for (int i = 0; i < 2; ++i)
    if (c.AllocImageMem(64, 48, 32, &address[i], &id[i]) != 0) return -1;
  // These two calls answer true on success, whereas the allocation above answers 0.
  if (!c.AddToSequence(static_cast<UINT>(id[0]), address[0]) || !c.LockSeqBuf(static_cast<UINT>(id[0]), address[0]))
    return -1;
  return SetImageMem(c, address[1], id[1]);
}

// The statuses of several calls are joined with a bitwise OR, which is 0 only if every one of them
// is 0. C++ does not fix the order in which the operands run, so calls joined this way must not
// depend on each other. Expected texts are decimal: trigger mode 0x1008 reads 4104.
const StateCase kStateCases[] = {
    {"ColorMode", [](CTarn& c) { return c.SetColorMode(1); }, [](const SimCameraState& s) { return Str(s.colorMode); },
     "1"},
    {"ImageAoi", [](CTarn& c) { return c.SetImageAOI(16, 8, 640, 480); },
     [](const SimCameraState& s) { return Str(s.imageAoi); }, "16,8,640,480"},
    {"FrameRate", [](CTarn& c) { return SetFrameRate(c, 12.5); },
     [](const SimCameraState& s) { return Str(s.frameRate); }, "12.5"},
    {"Exposure", [](CTarn& c) { return SetExposure(c, 5.0); },
     [](const SimCameraState& s) { return Str(s.exposureMs); }, "5"},
    {"PixelClock", [](CTarn& c) { return c.SetPixelClock(30); },
     [](const SimCameraState& s) { return Str(s.pixelClock); }, "30"},
    {"AutoBrightnessAoi", [](CTarn& c) { return c.SetAutoBrightnessAoi(0, 0, 320, 240); },
     [](const SimCameraState& s) { return Str(s.autoBrightnessAoi); }, "0,0,320,240"},
    {"AutoWhiteBalanceAoi", [](CTarn& c) { return c.SetAutoWbAoi(64, 32, 256, 128); },
     [](const SimCameraState& s) { return Str(s.autoWbAoi); }, "64,32,256,128"},
    {"TriggerMode", [](CTarn& c) { return c.SetExternalTrigger(0x1008); },
     [](const SimCameraState& s) { return Str(s.triggerMode); }, "4104"},
    {"RopEffects", [](CTarn& c) { return c.SetRopEffect(8, 1); },
     [](const SimCameraState& s) { return Str(s.ropEffects); }, "8"},
    {"Gains", [](CTarn& c) { return c.SetGains(50, 10, 20, 30); },
     [](const SimCameraState& s) { return Str(s.masterGain, s.redGain) + "," + Str(s.greenGain, s.blueGain); },
     "50,10,20,30"},
    {"BlackLevel", [](CTarn& c) { return c.SetBlackLevel(0, 12); },
     [](const SimCameraState& s) { return Str(s.blackLevelMode, s.blackLevelOffset); }, "0,12"},
    {"Resampling", [](CTarn& c) { return c.SetSubsampling(0x3) != 0 ? -1 : c.SetBinning(0x3); },
     [](const SimCameraState& s) { return Str(s.subsampling, s.binning); }, "3,3"},
    {"Memories", Memories,
     [](const SimCameraState& s) {
       return Str(s.imageMemoryCount, s.sequenceCount) + "," + Str(s.lockedMemoryCount, s.activeMemoryId);
     },
     "2,1,1,2"},
    {"GainBoost", [](CTarn& c) { return c.SetGainBoost(1); }, [](const SimCameraState& s) { return Str(s.gainBoost); },
     "1"},
    {"SensorAutomatics",
     [](CTarn& c) { return c.SetSensorAutoGainEnabled(true) | c.SetSensorAutoFramerateEnabled(true); },
     [](const SimCameraState& s) {
       // The 0 in the middle of 1,0,1 shows that switching on the sensor's gain and frame rate
       // automatics leaves its shutter automatic off.
       return Str(s.sensorAutoGain, s.sensorAutoShutter) + "," + Str(s.sensorAutoFrameRate);
     },
     "1,0,1"},
    {"PhotometryModes", [](CTarn& c) { return c.SetAutoGainPhotometryMode(2) | c.SetAutoShutterPhotometryMode(4); },
     [](const SimCameraState& s) { return Str(s.gainPhotometryMode, s.shutterPhotometryMode); }, "2,4"},
    {"BrightnessParameters",
     [](CTarn& c) {
       return c.SetAutoBrightnessReference(90) | c.SetAutoBrightnessMaxGain(60) | c.SetAutoBrightnessSpeed(5) |
              c.SetAutoBrightnessMaxExposure(12.5);
     },
     [](const SimCameraState& s) {
       return Str(s.autoBrightnessReference, s.autoBrightnessMaxGain) + "," + Str(s.autoBrightnessSpeed) + "," +
              Str(s.autoBrightnessMaxExposureMs);
     },
     "90,60,5,12.5"},
    {"WhiteBalanceParameters",
     [](CTarn& c) { return c.SetAutoWbGainOffsets(-12, 7) | c.SetAutoWbGainRange(20, 70) | c.SetAutoWbSpeed(80); },
     [](const SimCameraState& s) {
       // The first offset given belongs to red and the second to blue, and a negative one keeps
       // its sign.
       return Str(s.autoWbOffsetRed, s.autoWbOffsetBlue) + "," + Str(s.autoWbRangeMin, s.autoWbRangeMax) + "," +
              Str(s.autoWbSpeed);
     },
     "-12,7,20,70,80"},
};

class CameraState : public SimulatorTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CameraState, FollowsTheCameraObjectsCalls) {
  const StateCase& c = GetParam();
  Open();
  // The field function returns a std::string, so both comparisons go by content although the
  // expected text is a char pointer. The row's value must differ from what a freshly opened camera
  // holds.
  ASSERT_NE(c.field(StateOf(1)), c.expected) << "the change would show nothing";
  ASSERT_EQ(c.change(*camera), 0);
  EXPECT_EQ(c.field(StateOf(1)), c.expected);
}

// The row's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CameraState, ::testing::ValuesIn(kStateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST_F(SimulatorTest, CameraStateShowsOpenAndLiveFromOpeningToClosing) {
  auto flags = [] {
    SimCameraState state = StateOf(1);
    return Str(state.open, state.live);
  };
  // The state can be read by camera id before the camera is opened and again after it is closed;
  // both flags are 0 then.
  EXPECT_EQ(flags(), "0,0");
  OpenWithRing();
  EXPECT_EQ(flags(), "1,0");
  StartLive();
  EXPECT_EQ(flags(), "1,1");
  EXPECT_EQ(camera->StopLiveVideo(0), 0);
  EXPECT_EQ(flags(), "1,0");
  EXPECT_EQ(camera->ExitCamera(), 0);
  EXPECT_EQ(flags(), "0,0");
}

TEST_F(SimulatorTest, ReadingTheCameraStateChangesNothingAndIsNotLogged) {
  OpenWithRing();
  StartLive();
  ASSERT_EQ(camera->StopLiveVideo(0), 0);
  // Clearing after the setup calls means that anything in the log below can only come from the two
  // reads.
  simctl_ClearCallLog();
  SimCameraState first = StateOf(1);
  SimCameraState second = StateOf(1);
  // This compares any padding bytes too, so it relies on StateOf giving both records the same
  // starting content.
  EXPECT_EQ(std::memcmp(&first, &second, sizeof(first)), 0);
  EXPECT_TRUE(testing_support::CallLog().empty());
  // Three memories and a 64 by 48 image, as the ring setup left them, show that the two equal
  // records are not merely both blank.
  EXPECT_EQ(first.sequenceCount, 3);
  EXPECT_EQ(Str(first.imageAoi), "0,0,64,48");
}

// The record as a caller built against an earlier version gets it: `size` bytes asked for, the
// rest as the caller left it (0x5A in every byte).
SimCameraState StateOfSize(DWORD size) {
  SimCameraState state;
  std::memset(&state, 0x5A, sizeof(state));
  // Written after the fill, which would otherwise overwrite it; the size tells the simulator how
  // far into the record it may write.
  state.size = size;
  EXPECT_EQ(simctl_GetCameraState(1, &state), 0) << simctl_GetLastError();
  return state;
}

// A caller built against the first version of the record passes its 144 bytes and gets no more.
TEST_F(SimulatorTest, ARecordOfTheFirstVersionGetsItsFieldsOnly) {
  Open();
  ASSERT_EQ(camera->SetGamma(150), 0);
  // Pins the layout: a field inserted ahead of gamma would move this offset away from 144 and
  // shift what older callers read.
  ASSERT_EQ(offsetof(SimCameraState, gamma), 144u);
  const SimCameraState state = StateOfSize(offsetof(SimCameraState, gamma));
  EXPECT_EQ(state.size, 144u);
  EXPECT_EQ(Str(state.open, state.colorMode), "1,0");
  EXPECT_EQ(Str(state.imageAoi), "0,0,1280,1024");
  EXPECT_EQ(state.gamma, 0x5A5A5A5A) << "a field the record does not have was written";
  EXPECT_EQ(state.storedParameterSet, 0x5A5A5A5A);
  // A read with the full size shows the 150, so the filler seen above does not come from a gamma
  // that was never set.
  EXPECT_EQ(StateOf(1).gamma, 150);
}

// The second version's 168 bytes end with the stored parameter set.
TEST_F(SimulatorTest, ARecordOfTheSecondVersionGetsItsFieldsOnly) {
  Open();
  ASSERT_EQ(camera->SetGainBoost(1), 0);
  ASSERT_EQ(offsetof(SimCameraState, autoBrightnessMaxExposureMs), 168u);
  const SimCameraState state = StateOfSize(offsetof(SimCameraState, autoBrightnessMaxExposureMs));
  // Both fields lie between byte 144 and byte 168, so this size gets them where the first
  // version's did not.
  EXPECT_EQ(Str(state.gamma, state.storedParameterSet), "100,0");
  EXPECT_EQ(state.gainBoost, 0x5A5A5A5A) << "a field the record does not have was written";
  EXPECT_EQ(StateOf(1).gainBoost, 1);
}

TEST_F(SimulatorTest, CameraStateRefusesAnUnknownCameraAndAShortRecord) {
  SimCameraState state = {};
  state.size = sizeof(state);
  EXPECT_EQ(simctl_GetCameraState(7, &state), -1);
  EXPECT_NE(std::string(simctl_GetLastError()).find("camera id 7"), std::string::npos) << simctl_GetLastError();
  // Four bytes less than the whole record is refused although 144 and 168 are accepted, so a size
  // that fits no version is not rounded down to one that does.
  state.size = sizeof(state) - 4;
  EXPECT_EQ(simctl_GetCameraState(1, &state), -1);
  EXPECT_EQ(simctl_GetCameraState(1, nullptr), -1);
}

}  // namespace
}  // namespace simulator_test
