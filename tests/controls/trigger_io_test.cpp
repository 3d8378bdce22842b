// Trigger, flash and digital input/output through the simulator.
#include <string>
#include <vector>

#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

// Checks trigger, flash and digital input and output calls of the camera object against a
// simulated camera. Table rows each make one call on a camera described by configuration keys and
// name the expected result. The longer tests open a camera, set a value, try a refused one and
// read the first back, or compare the log of library calls. Most limits and supported modes come
// from the camera, so a test that needs others passes keys to Open.
#define OP(expression) [](CTarn& c) -> int { return expression; }

// Two ports, 0x100 and 0x200. Port 0x400 is outside the mask and serves as the missing one.
const char kPorts[] = "flash_gpio_ports = 0x300";
const char kSensor50[] = "sensor_id = 50";

// The value is a copy, so whatever a reading command such as 3 writes into it is lost; command 4
// takes the new size from it.
int Burst(CTarn& c, UINT command, UINT value) { return c.Trigger(command, &value, sizeof(value)); }
// Returns the status alone; separate rows check the delay 5120 and the duration 4880.
int GlobalDelays(CTarn& c) {
  ULONG delay = 0, duration = 0;
  return c.GetGlobalFlashDelays(&delay, &duration);
}
// Returns the status and not the mask, which FlashGpioPortsJoinTheStrobeMode checks.
int FlashPorts(CTarn& c) {
  INT mask = 0;
  return c.GetSupportedFlashGpioPorts(&mask);
}

// The number after each call is the result expected from it. A known trigger mode the camera lacks
// gives 155, an unknown one such as 0x4 gives 125. Trigger masks must match in full: 0x1002 shares
// bit 0x1000 with the falling edge mode 0x1001 but lacks bit 0x1, so FallingEdgeHalfPair expects
// 0. The single bits 0x10 and 0x20 count for the edges only when the argument is true. Sensors 50
// and 51 have GPIO even when no lines are reported.
const std::vector<ShapeCase> kTriggerIoRows = {
    {"GetExternalTrigger", OP(c.GetExternalTrigger()), 0, -1, "tn_SetExternalTrigger", -1, -1},
    {"SetExternalTrigger", OP(c.SetExternalTrigger(0x1008)), 0, 1, "tn_SetExternalTrigger", 125, 125},
    {"SetExternalTriggerUnsupported", OP(c.SetExternalTrigger(0x1008)), 155, 1, "tn_SetExternalTrigger", 0, 0,
     "trigger_modes = 0x1003"},
    {"SetExternalTriggerUnknown", OP(c.SetExternalTrigger(0x4)), 125, 1, "tn_SetExternalTrigger", 0, 0},
    {"TriggerInputStatus", OP(c.SetExternalTrigger(0x8001)), 1, 1, "tn_SetExternalTrigger", -1, -1,
     "trigger_input = 1"},
    {"GetTriggerInputStatus", OP(c.GetTriggerInputStatus()), 1, -1, "tn_SetExternalTrigger", -1, -1,
     "trigger_input = 1"},
    {"FallingEdge", OP(c.IsFallingEdgeTriggerSupported(false)), 1, 0, "tn_SetExternalTrigger", -1, 0},
    {"FallingEdgeMask0x10Alt", OP(c.IsFallingEdgeTriggerSupported(true)), 1, 0, "tn_SetExternalTrigger", 0x20, 0,
     "trigger_modes = 0x10"},
    {"FallingEdgeMask0x10NoAlt", OP(c.IsFallingEdgeTriggerSupported(false)), 0, 0, "tn_SetExternalTrigger", 0x1001, 1,
     "trigger_modes = 0x10"},
    {"FallingEdgeHalfPair", OP(c.IsFallingEdgeTriggerSupported(true)), 0, 0, "tn_SetExternalTrigger", 0x11, 1,
     "trigger_modes = 0x1002"},
    {"RisingEdgeMask0x20Alt", OP(c.IsRisingEdgeTriggerSupported(true)), 1, 0, "tn_SetExternalTrigger", 0x10, 0,
     "trigger_modes = 0x20"},
    {"RisingEdgeMask0x20NoAlt", OP(c.IsRisingEdgeTriggerSupported(false)), 0, 0, "tn_SetExternalTrigger", 0x1002, 1,
     "trigger_modes = 0x20"},
    {"SoftwareTrigger", OP(c.IsSoftwareTriggerSupported()), 1, 0, "tn_SetExternalTrigger", -1, 0},
    {"SoftwareTriggerSingleBit", OP(c.IsSoftwareTriggerSupported()), 1, 0, "tn_SetExternalTrigger", 0x1003, 0,
     "trigger_modes = 0x8"},
    {"SoftwareTriggerMissing", OP(c.IsSoftwareTriggerSupported()), 0, 0, "tn_SetExternalTrigger", 0x1008, 1,
     "trigger_modes = 0x1003"},
    {"TriggerBurst", OP(Burst(c, 3, 0)), 0, -1, "tn_Trigger", 155, 155},
    {"TriggerBurstOutOfRange", OP(Burst(c, 4, 300)), 125, -1, "tn_Trigger", 0, 0},
    {"GetFlashStrobe", OP(c.GetFlashStrobe()), 0, -1, "tn_SetFlashStrobe", -1, -1},
    {"SetFlashStrobe", OP(c.SetFlashStrobe(2, 0)), 0, 1, "tn_SetFlashStrobe", 125, 125},
    {"SetFlashStrobeUnknownMode", OP(c.SetFlashStrobe(7, 0)), 125, 1, "tn_SetFlashStrobe", 0, 0},
    {"SetFlashStrobeOnMissingPort", OP(c.SetFlashStrobe(0x102, 0)), 125, 1, "tn_SetFlashStrobe", 0, 0},
    {"SetFlashDelay", OP(c.SetFlashDelay(100, 200)), 0, 1, "tn_SetFlashDelay", 125, 125},
    {"SetFlashDelayOutOfRange", OP(c.SetFlashDelay(1000001, 0)), 125, 1, "tn_SetFlashDelay", 0, 0},
    {"GetFlashDelayMin", OP(c.GetFlashDelayMin()), 0, -1, "tn_SetFlashDelay", -1, -1},
    {"GetFlashDelayMax", OP(c.GetFlashDelayMax()), 1000000, 0, "tn_SetFlashDelay", -1, -1},
    {"GetFlashDelayInc", OP(c.GetFlashDelayInc()), 1, 0, "tn_SetFlashDelay", -1, -1},
    {"GetFlashDurationMin", OP(c.GetFlashDurationMin()), 0, -1, "tn_SetFlashDelay", -1, -1},
    {"GetFlashDurationMax", OP(c.GetFlashDurationMax()), 1000000, 0, "tn_SetFlashDelay", -1, -1},
    {"GetFlashDurationInc", OP(c.GetFlashDurationInc()), 1, 0, "tn_SetFlashDelay", -1, -1},
    {"GetFlashDelay", OP(c.GetFlashDelay(false)), 0, -1, "tn_SetFlashDelay", -1, -1, "", "", false},
    {"GetFlashDuration", OP(c.GetFlashDuration(false)), 0, -1, "tn_SetFlashDelay", -1, -1, "", "", false},
    {"GetGlobalFlashDelay", OP(c.GetFlashDelay(true)), 5120, -1, "tn_GetGlobalFlashDelays", 125, -1},
    {"GetGlobalFlashDuration", OP(c.GetFlashDuration(true)), 4880, -1, "tn_GetGlobalFlashDelays", 125, -1},
    {"GetGlobalFlashDelays", OP(GlobalDelays(c)), 0, -1, "tn_GetGlobalFlashDelays", 125, 125},
    {"GetSupportedFlashGpioPorts", OP(FlashPorts(c)), 0, -1, "tn_SetFlashStrobe", -1, -1, kPorts},
    {"EnableFlashGpioPort", OP(c.EnableFlashGpioPort(0x100)), 0, -1, "tn_SetFlashStrobe", -1, -1, kPorts},
    {"EnableMissingFlashGpioPort", OP(c.EnableFlashGpioPort(0x400)), 125, -1, "tn_SetFlashStrobe", -1, -1, kPorts},
    {"GetIoMask", OP(c.GetIoMask()), 0, 0, "tn_SetIOMask", -1, -1},
    {"SetIoMask", OP(c.SetIoMask(0x1)), 0, 1, "tn_SetIOMask", 125, 125, "io_outputs = 0x3"},
    {"SetIoMaskOnAnInputOnlyLine", OP(c.SetIoMask(0x4)), 125, 1, "tn_SetIOMask", 0, 0, "io_outputs = 0x3"},
    {"IoInputsSupported", OP(c.SetIoMask(0x8001)), 0x3, 1, "tn_SetIOMask", -1, -1, "io_inputs = 0x3"},
    {"GetIoInputsSupported", OP(c.GetIoInputsSupported()), 0x3, -1, "tn_SetIOMask", -1, -1, "io_inputs = 0x3"},
    {"GetIoOutputsSupported", OP(c.GetIoOutputsSupported()), 0x4, -1, "tn_SetIOMask", -1, -1, "io_outputs = 0x4"},
    {"IsGpioSupportedByInputs", OP(c.IsGpioSupported()), 1, 0, "tn_SetIOMask", -1, 0, "io_inputs = 0x3"},
    {"IsGpioSupportedByOutputs", OP(c.IsGpioSupported()), 1, 0, "tn_SetIOMask", -1, 1, "io_outputs = 0x4"},
    {"IsGpioSupportedBySensor50", OP(c.IsGpioSupported()), 1, 0, "tn_SetIOMask", -1, 1, kSensor50},
    {"IsGpioSupportedBySensor51", OP(c.IsGpioSupported()), 1, 0, "tn_SetIOMask", -1, 1, "sensor_id = 51"},
    {"IsGpioSupportedWithoutLines", OP(c.IsGpioSupported()), 0, 0, "tn_SetIOMask", 1, 1},
    {"GetGpio", OP(c.GetGpio()), 0, -1, "tn_SetIO", -1, -1, kSensor50},
    {"GetGpioWithoutLines", OP(c.GetGpio()), -1, -1, "tn_SetIOMask", 1, -1},
    {"SetGpio", OP(c.SetGpio(1)), 0, 1, "tn_SetIO", 125, 125, kSensor50},
    {"SetGpioOnAMissingLine", OP(c.SetGpio(4)), 125, 1, "tn_SetIO", 0, 0, kSensor50},
    {"SetGpioWithoutLines", OP(c.SetGpio(1)), 155, 1, "tn_SetIOMask", 1, 155},
};
CONTROLS_SHAPE_TABLE(TriggerIo, kTriggerIoRows);

using TriggerIoTest = ControlsTest;

// 0x1009 covers modes 0x1001 and 0x1008 but not 0x1002, whose bit 0x2 is missing. The refusal must
// leave 0x1008 active and set an error text.
TEST_F(TriggerIoTest, TriggerModeIsKeptAndARefusedModeChangesNothing) {
  Open("trigger_modes = 0x1009");
  ASSERT_EQ(camera->SetExternalTrigger(0x1008), 0);
  EXPECT_EQ(camera->SetExternalTrigger(0x1002), 155);
  EXPECT_EQ(camera->GetExternalTrigger(), 0x1008);
  EXPECT_NE(std::string(camera->GetLastErrorText()).find("not supported"), std::string::npos);
  // Mode 0 switches the trigger off.
  ASSERT_EQ(camera->SetExternalTrigger(0), 0);
  EXPECT_EQ(camera->GetExternalTrigger(), 0);
}

// Command 2 reads the range, 4 writes the size and 3 reads it back.
TEST_F(TriggerIoTest, BurstSizeIsKeptWithinItsRange) {
  Open();
  UINT range[5] = {};
  ASSERT_EQ(camera->Trigger(2, range, sizeof(range)), 0);
  EXPECT_EQ(range[0], 1u);
  EXPECT_EQ(range[1], 255u);
  EXPECT_EQ(Burst(*camera, 4, 10), 0);
  // One below the lower limit 1, so it is refused and the size stays at 10.
  EXPECT_EQ(Burst(*camera, 4, 0), 125);
  UINT size = 0;
  ASSERT_EQ(camera->Trigger(3, &size, sizeof(size)), 0);
  EXPECT_EQ(size, 10u);
}

// The camera object has no trigger delay operation; the model is reached through the binding.
TEST_F(TriggerIoTest, TriggerDelayIsKeptWithinItsRange) {
  Open();
  // The function is called straight from the binding, so the handle has to be passed each time and
  // the raw return value is seen.
  PFN_tn_SetTriggerDelay setDelay = camera->EntryPoints().tn_SetTriggerDelay;
  HCAM handle = camera->Handle();
  ASSERT_EQ(setDelay(handle, 2500), 0);
  EXPECT_EQ(setDelay(handle, -1), 125);
  // With 0x8000 the return value is the delay itself, not a status. It is still 2500, so the
  // refused -1 was not stored.
  EXPECT_EQ(setDelay(handle, 0x8000), 2500);
  // Another query that answers in its return value: the upper limit of the delay.
  EXPECT_EQ(setDelay(handle, 0x8002), 4000000);
  EXPECT_EQ(setDelay(0, 0x8000), -1) << "a query without a camera fails with -1";
}

// The two times are set as a pair, and one bad value refuses both.
TEST_F(TriggerIoTest, FlashTimesAreKeptAndARefusedPairChangesNeither) {
  Open();
  ASSERT_EQ(camera->SetFlashDelay(100, 200), 0);
  // The delay 300 is valid and only the duration is too long, one above the limit 1000000. A delay
  // stored before the duration was checked would show up as 300 below.
  EXPECT_EQ(camera->SetFlashDelay(300, 1000001), 125);
  EXPECT_EQ(camera->GetFlashDelay(false), 100);
  EXPECT_EQ(camera->GetFlashDuration(false), 200);
}

// Enabling a port adds its bit to the current strobe mode, which must be read first so that it is
// not lost.
TEST_F(TriggerIoTest, FlashGpioPortsJoinTheStrobeMode) {
  Open(kPorts);
  INT ports = 0;
  ASSERT_EQ(camera->GetSupportedFlashGpioPorts(&ports), 0);
  EXPECT_EQ(ports, 0x300);
  // Gives the strobe a mode other than 0, so that there is something to keep.
  ASSERT_EQ(camera->SetFlashStrobe(2, 0), 0);
  simctl_ClearCallLog();
  EXPECT_EQ(camera->EnableFlashGpioPort(0x100), 0);
  // 32768 is 0x8000, the query for the mode, answered with 2. The write then sends 2 | 0x100 =
  // 0x102, which is 258.
  EXPECT_EQ(testing_support::CallLog(), (std::vector<std::string>{Call("tn_SetFlashStrobe", "32768, 0", 2),
                                                                  Call("tn_SetFlashStrobe", "258, 0", 0)}));
  EXPECT_EQ(camera->GetFlashStrobe(), 0x102);
}

// The taller sensor takes longer to read out, so no moment is left when all rows are exposed. That
// is reported as two zeros with status 0, not as an error.
TEST_F(TriggerIoTest, NoGlobalFlashWindowWhenTheReadOutOutlastsTheExposure) {
  Open("max_height = 4000");
  // Starting at 9 shows that the zeros are written by the call.
  ULONG delay = 9, duration = 9;
  ASSERT_EQ(camera->GetGlobalFlashDelays(&delay, &duration), 0);
  EXPECT_EQ(delay, 0u);
  EXPECT_EQ(duration, 0u);
  EXPECT_EQ(camera->GetGlobalFlashDelays(nullptr, &duration), 125);
}

// The camera names no output lines, yet values up to 3 are accepted on this sensor, which means
// bits 0x1 and 0x2. The value 4 needs a third line and is refused, leaving 3 in place.
TEST_F(TriggerIoTest, Sensor50DrivesItsUnreportedGpioLines) {
  Open(kSensor50);
  EXPECT_EQ(camera->SetIoMask(0x8002), 0) << "the camera reports no output lines";
  ASSERT_EQ(camera->SetGpio(3), 0);
  EXPECT_EQ(camera->GetGpio(), 3);
  EXPECT_EQ(camera->SetGpio(4), 125);
  EXPECT_EQ(camera->GetGpio(), 3);
}

// Both calls fail before tn_SetIO is reached. The getter answers -1, since 0 is a valid reading.
TEST_F(TriggerIoTest, NoGpioCallsReachACameraWithoutGpioLines) {
  Open();
  EXPECT_EQ(camera->SetGpio(1), 155);
  EXPECT_EQ(camera->GetGpio(), -1);
  EXPECT_EQ(simctl_GetCallCount("tn_SetIO"), 0);
}

}  // namespace
}  // namespace controls_test
