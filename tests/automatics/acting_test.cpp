// The automatics at work: while they are on, every frame moves the live configuration they
// control toward its target, as a real camera's regulation does.
#include <gtest/gtest.h>

#include "tests/automatics/automatics_fixture.h"
#include "tests/support/wait.h"

namespace automatics_tests {
namespace {

using automatics_tests::operator<<;

// channel: -1 exposure (ms), -2 frame rate, 0 to 3 the gains (master, red, green, blue).
double Live(int channel) {
  double exposure = 0.0, frameRate = 0.0;
  int gain = 0;
  // One library call returns exposure and frame rate together, so both negative channels share it:
  // -1 picks the exposure, another negative value the frame rate. The status is checked with
  // EXPECT because googletest's ASSERT macros need a function that returns void.
  if (channel < 0) {
    EXPECT_EQ(simctl_GetLiveExposure(1, &exposure, &frameRate), 0);
    return channel == -1 ? exposure : frameRate;
  }
  EXPECT_EQ(simctl_GetLiveGain(1, channel, &gain), 0);
  return gain;
}

// One row of the table: `enable` switches an automatic on, and `channel` tells Live which value to
// watch on its way to `target`.
struct ActingCase {
  const char* name;
  void (*enable)(const CTarn&);
  int channel;
  double target;  // where it settles
};

class Acting : public CameraTest, public ::testing::WithParamInterface<ActingCase> {};

TEST_P(Acting, MovesTheValueStepByStepUntilItSettlesOnTheTarget) {
  const ActingCase& c = GetParam();
  // One scenario serves all rows, so a row differs only in what it switches on and which value it
  // watches. The three white balance targets are those of red, green and blue, in that order.
  Open(
      "automatics = all\nauto_target_exposure = 20\nauto_target_gain = 40\nauto_target_framerate = 12.5\n"
      "auto_target_white_balance = 60, 30, 50");
  const double start = Live(c.channel);
  // A start equal to the target would make the direction check below meaningless.
  ASSERT_NE(start, c.target);
  ASSERT_EQ(simctl_StepAutomatics(1, 1), 0);
  ASSERT_EQ(Live(c.channel), start) << "nothing moves while the automatic is off";
  c.enable(*camera);
  ASSERT_EQ(simctl_StepAutomatics(1, 1), 0);
  const double first = Live(c.channel);
  // The product is positive only if both differences have the same sign, so the check works for
  // rising and falling values. From 10 toward 20, a first value of 12 gives 2 * 10 = 20.
  EXPECT_GT((first - start) * (c.target - start), 0.0) << "one frame moves toward the target";
  // This limits overshoot, which the sign check lets through: from 10 toward 20, a first value of
  // 35 has the right sign but lies 15 away instead of 10.
  EXPECT_LT(std::abs(c.target - first), std::abs(c.target - start));
  ASSERT_EQ(simctl_StepAutomatics(1, 300), 0);
  EXPECT_NEAR(Live(c.channel), c.target, 1e-9);
}

void AutoShutter(const CTarn& t) { ASSERT_EQ(t.SetAutoShutterEnabled(true), 0); }
// The scenario's target is 20 ms, so settling at 15 shows that the maximum wins over the target.
void SensorShutterCappedAt15ms(const CTarn& t) {
  ASSERT_EQ(t.SetAutoBrightnessMaxExposure(15.0), 0);
  ASSERT_EQ(t.SetSensorAutoShutterEnabled(true), 0);
}
void AutoGain(const CTarn& t) { ASSERT_EQ(t.SetAutoGainEnabled(true), 0); }
// The gain target of 40 lies above this maximum, so the gain must stop at 25.
void SensorGainCappedAt25(const CTarn& t) {
  ASSERT_EQ(t.SetAutoBrightnessMaxGain(25), 0);
  ASSERT_EQ(t.SetSensorAutoGainEnabled(true), 0);
}
// One switch regulates two values, hence two rows in the table: one watches the exposure, the
// other the master gain.
void CombinedGainShutter(const CTarn& t) { ASSERT_EQ(t.SetSensorAutoGainShutterEnabled(true), 0); }
void WhiteBalance(const CTarn& t) { ASSERT_EQ(t.SetAutoWhiteBalance(true), 0); }
// Offsets are added before the range clips. Red aims at 60 - 20 = 40, inside the range; blue aims
// at 50 + 10 = 60 and is cut to 55. Clipping first would leave blue at 60.
void WhiteBalanceWithOffsetAndRange(const CTarn& t) {
  ASSERT_EQ(t.SetAutoWbGainOffsets(-20, 10), 0);
  ASSERT_EQ(t.SetAutoWbGainRange(-1, 55), 0);
  ASSERT_EQ(t.SetSensorAwbEnabled(true), 0);
}
void AutoFramerate(const CTarn& t) { ASSERT_EQ(t.SetAutoFramerateEnabled(true), 0); }
void SensorFramerate(const CTarn& t) { ASSERT_EQ(t.SetSensorAutoFramerateEnabled(true), 0); }

// The row's name becomes the end of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Automatics, Acting,
    ::testing::Values(ActingCase{"AutoShutterExposure", AutoShutter, -1, 20.0},
                      ActingCase{"SensorShutterStopsAtTheMaximumExposure", SensorShutterCappedAt15ms, -1, 15.0},
                      ActingCase{"AutoGainMaster", AutoGain, 0, 40.0},
                      ActingCase{"SensorGainStopsAtTheMaximumGain", SensorGainCappedAt25, 0, 25.0},
                      ActingCase{"CombinedMovesTheExposure", CombinedGainShutter, -1, 20.0},
                      ActingCase{"CombinedMovesTheGain", CombinedGainShutter, 0, 40.0},
                      ActingCase{"WhiteBalanceRed", WhiteBalance, 1, 60.0},
                      ActingCase{"WhiteBalanceGreen", WhiteBalance, 2, 30.0},
                      ActingCase{"WhiteBalanceBlue", WhiteBalance, 3, 50.0},
                      ActingCase{"SensorAwbRedWithOffset", WhiteBalanceWithOffsetAndRange, 1, 40.0},
                      ActingCase{"SensorAwbBlueClippedToTheRange", WhiteBalanceWithOffsetAndRange, 3, 55.0},
                      ActingCase{"AutoFramerate", AutoFramerate, -2, 12.5},
                      ActingCase{"SensorFramerate", SensorFramerate, -2, 12.5}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CameraTest, SwitchingOffStopsTheRegulationWhereItIs) {
  Open("automatics = all");
  ASSERT_EQ(camera->SetAutoGainEnabled(true), 0);
  ASSERT_EQ(simctl_StepAutomatics(1, 3), 0);
  const double reached = Live(0);
  ASSERT_EQ(camera->SetAutoGainEnabled(false), 0);
  ASSERT_EQ(simctl_StepAutomatics(1, 50), 0);
  EXPECT_EQ(Live(0), reached);
  // A gain still at 0 would also have stayed put, so the equality above needs this to mean
  // something.
  EXPECT_GT(reached, 0.0);
}

TEST_F(CameraTest, ASlowerSpeedTakesSmallerSteps) {
  double steps[2] = {0.0, 0.0};
  const int speeds[2] = {10, 90};
  for (int i = 0; i < 2; ++i) {
    // The camera is opened anew for each speed, and each step is measured from its own start.
    Open("automatics = all\nauto_target_exposure = 30");
    ASSERT_EQ(camera->SetAutoBrightnessSpeed(speeds[i]), 0);
    ASSERT_EQ(camera->SetAutoShutterEnabled(true), 0);
    const double start = Live(-1);
    ASSERT_EQ(simctl_StepAutomatics(1, 1), 0);
    steps[i] = Live(-1) - start;
  }
  EXPECT_GT(steps[0], 0.0);
  // The second speed is nine times the first; asking for more than five times the step leaves room
  // for steps that are not strictly proportional.
  EXPECT_GT(steps[1], steps[0] * 5);
}

// The same regulation runs on its own while the camera captures live.
TEST_F(CameraTest, LiveFramesMoveTheGainWhileAutoGainIsOn) {
  Open("automatics = all\nauto_target_gain = 40");
  // At 200 frames per second a frame is due every 5 ms, so the regulation needs little real time.
  // The size must agree with the memories allocated below.
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 64, 48, 200.0, 0), 0) << simctl_GetLastError();
  struct Memory {
    char* address = nullptr;
    INT id = 0;
  } ring[3];
  ASSERT_TRUE(camera->ClearSequence());
  for (Memory& memory : ring) {
    ASSERT_EQ(camera->AllocImageMem(64, 48, 32, &memory.address, &memory.id), 0);
    ASSERT_TRUE(camera->AddToSequence(memory.id, memory.address));
  }
  // The automatic is on before the capture starts, so the first live frame can already move the
  // gain.
  ASSERT_EQ(camera->SetAutoGainEnabled(true), 0);
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  // Each live frame moves the gain a step toward the target; it gets there after a few frames.
  EXPECT_TRUE(testing_support::WaitUntil([&] { return Live(0) >= 40.0; }));
  // Capture stops before the ring is freed, because live frames use these memories.
  EXPECT_EQ(camera->StopLiveVideo(0x4000), 0);
  for (Memory& memory : ring) EXPECT_EQ(camera->FreeImageMem(memory.address, memory.id), 0);
  // The wait accepts 40 or more; this exact check after the stop would reveal an overshoot.
  EXPECT_EQ(Live(0), 40.0);
  EXPECT_GT(simctl_GetFrameCount(1), 1);
}

// Two separate refusals: a camera number that is not in the scenario, and a negative step count
// for a camera that is.
TEST_F(CameraTest, StepAutomaticsRefusesAnUnknownCamera) {
  Open("");
  EXPECT_EQ(simctl_StepAutomatics(9, 1), -1);
  EXPECT_EQ(simctl_StepAutomatics(1, -1), -1);
}

}  // namespace
}  // namespace automatics_tests
