// GetCaps, GetMode and SetMode of a stopped filter over the camera's trigger kinds and mirror
// effects: what each asks of the camera, read back from the simulator's state.
#include <string>

#include "tests/video_control/video_control_fixture.h"

namespace video_control_test {
namespace {

constexpr long kFlips = kFlipHorizontal | kFlipVertical;

struct TriggerKind {
  const char* name;
  const char* supportedModes;  // the camera's trigger mode mask
  long caps;
  INT enabledMode;  // what SetMode(trigger) switches the camera to
};

const TriggerKind kTriggerKinds[] = {
    {"None", "0", kFlips, kFreeRunning},
    {"FallingEdgeOnly", "0x1001", kFlips | kTriggerEnable, kFallingEdge},
    {"RisingEdgeOnly", "0x1002", kFlips | kTriggerEnable, kRisingEdge},
    {"SoftwareOnly", "0x1008", kFlips | kTriggerEnable | kReleaseImage, kSoftwareTrigger},
    // The falling edge is the filter's stored trigger mode.
    {"All", "0x103B", kFlips | kTriggerEnable | kReleaseImage, kFallingEdge},
};

class TriggerKindTest : public VideoControlTest, public ::testing::WithParamInterface<TriggerKind> {
 protected:
  void CreateFilterOfKind() { CreateFilterWith(std::string("trigger_modes = ") + GetParam().supportedModes + "\n"); }
};

TEST_P(TriggerKindTest, CapsNameTheMirrorsAndTheTriggerKinds) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOfKind());
  EXPECT_EQ(Caps(), GetParam().caps);
}

TEST_P(TriggerKindTest, TriggerOnSwitchesTheCameraToItsKindAndOffAgain) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOfKind());
  const bool hasTrigger = GetParam().enabledMode != kFreeRunning;

  EXPECT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
  SimCameraState state = CameraState();
  EXPECT_EQ(state.triggerMode, GetParam().enabledMode);
  EXPECT_EQ(state.ropEffects, 0);
  EXPECT_EQ(Mode(), hasTrigger ? kTriggerEnable : 0);

  EXPECT_EQ(control->SetMode(pin.Get(), 0), S_OK);
  state = CameraState();
  EXPECT_EQ(state.triggerMode, kFreeRunning);
  EXPECT_EQ(Mode(), 0);
  EXPECT_EQ(state.live, 0);
  EXPECT_EQ(LiveVideoStarts(), 0) << "a stopped filter has nothing to capture into";
}

// Releasing an image needs a trigger in force: without one the request fails and the camera is
// asked for no frame.
TEST_P(TriggerKindTest, AReleaseWithoutATriggerInForceFailsAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOfKind());
  const SimCameraState before = CameraState();
  const long long frames = simctl_GetFrameCount(1);

  EXPECT_EQ(control->SetMode(pin.Get(), kReleaseImage), E_FAIL);
  const SimCameraState after = CameraState();
  EXPECT_EQ(after.triggerMode, before.triggerMode);
  EXPECT_EQ(after.ropEffects, before.ropEffects);
  EXPECT_EQ(after.live, 0);
  EXPECT_EQ(simctl_GetFrameCount(1), frames);
  EXPECT_EQ(simctl_GetCallCount("tn_FreezeVideo"), 0);
  EXPECT_EQ(simctl_GetCallCount("tn_ForceTrigger"), 0);
  EXPECT_EQ(Mode(), 0);
}

// A stopped filter has no capture for the camera to fill: no mode, however it ends, starts live
// video.
TEST_P(TriggerKindTest, SetModeWhileStoppedNeverStartsLiveVideo) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterOfKind());
  const long modes[] = {
      kFlipHorizontal, kTriggerEnable, kTriggerEnable | kReleaseImage, kFlips | kTriggerEnable | kReleaseImage, 0,
      kReleaseImage,   kFlips};
  for (long mode : modes) {
    control->SetMode(pin.Get(), mode);
    EXPECT_EQ(CameraState().live, 0) << "mode " << mode;
    EXPECT_EQ(simctl_GetLiveCameraCount(), 0) << "mode " << mode;
  }
  EXPECT_EQ(LiveVideoStarts(), 0);
  char violation[256] = "";
  EXPECT_EQ(simctl_GetProtocolViolations(1, violation, sizeof(violation)), 0) << violation;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerKindTest, ::testing::ValuesIn(kTriggerKinds),
                         [](const ::testing::TestParamInfo<TriggerKind>& info) { return info.param.name; });

// The filter offers both mirrors whatever effects the camera takes; asking for one it lacks fails
// while the other is still set.
struct MirrorCase {
  const char* name;
  const char* supportedEffects;  // the camera's raster-operation effects
  INT supported;
};

const MirrorCase kMirrorCases[] = {
    {"Both", "0x48", 0x48},
    {"TopToBottomOnly", "0x8", 0x8},
    {"None", "0", 0},
};

INT EffectsOf(long mode) {
  return ((mode & kFlipHorizontal) != 0 ? 0x40 : 0) | ((mode & kFlipVertical) != 0 ? 0x8 : 0);
}

long ModeOf(INT effects) {
  return ((effects & 0x40) != 0 ? kFlipHorizontal : 0) | ((effects & 0x8) != 0 ? kFlipVertical : 0);
}

class MirrorTest : public VideoControlTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, EachMirrorModeReachesTheCameraAsFarAsItTakesIt) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(std::string("rop_effects = ") + GetParam().supportedEffects + "\n"));
  EXPECT_EQ(Caps() & kFlips, kFlips);
  // Every mirror switched on and off once, from every other combination.
  for (long mode : {kFlipHorizontal, kFlips, kFlipVertical, 0L, kFlips, 0L}) {
    const INT wanted = EffectsOf(mode);
    const INT reached = wanted & GetParam().supported;
    EXPECT_EQ(control->SetMode(pin.Get(), mode), reached == wanted ? S_OK : E_FAIL) << "mode " << mode;
    EXPECT_EQ(CameraState().ropEffects, reached) << "mode " << mode;
    EXPECT_EQ(Mode(), ModeOf(reached)) << "mode " << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(Effects, MirrorTest, ::testing::ValuesIn(kMirrorCases),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) { return info.param.name; });

// SetMode goes through every step even when one is refused, and then reports the failure.
struct RefusalCase {
  const char* name;
  const char* entryPoint;
  int firstArgument;  // the refused call's effect or mode; -1: every set
  INT effectsAfter;
  INT triggerAfter;
  long modeAfter;
};

const RefusalCase kRefusalCases[] = {
    {"LeftToRightMirror", "tn_SetRopEffect", 0x40, 0x8, kFallingEdge, kFlipVertical | kTriggerEnable},
    {"TopToBottomMirror", "tn_SetRopEffect", 0x8, 0x40, kFallingEdge, kFlipHorizontal | kTriggerEnable},
    {"Trigger", "tn_SetExternalTrigger", -1, 0x48, kFreeRunning, kFlips},
};

class RefusalTest : public VideoControlTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, ARefusedStepFailsSetModeAndTheOthersStillRun) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  const RefusalCase& refusal = GetParam();
  const int injected = refusal.firstArgument < 0
                           ? simctl_InjectStatusOnSet(refusal.entryPoint, 0, 1, 155)
                           : simctl_InjectStatusWhere(refusal.entryPoint, refusal.firstArgument, 0, 1, 155);
  ASSERT_EQ(injected, 0) << simctl_GetLastError();

  EXPECT_EQ(control->SetMode(pin.Get(), kFlips | kTriggerEnable), E_FAIL);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.ropEffects, refusal.effectsAfter);
  EXPECT_EQ(state.triggerMode, refusal.triggerAfter);
  EXPECT_EQ(Mode(), refusal.modeAfter);
  // The refusal was for one call only: the same request now succeeds whole.
  EXPECT_EQ(control->SetMode(pin.Get(), kFlips | kTriggerEnable), S_OK);
  EXPECT_EQ(Mode(), kFlips | kTriggerEnable);
}

INSTANTIATE_TEST_SUITE_P(Steps, RefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(VideoControlTest, GetModeFailsWhenTheMirrorsCannotBeRead) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  ASSERT_EQ(simctl_InjectStatusWhere("tn_SetRopEffect", 0x8000, 0, 1, -1), 0) << simctl_GetLastError();
  long mode = 0;
  EXPECT_EQ(control->GetMode(pin.Get(), &mode), E_FAIL);
  EXPECT_EQ(Mode(), 0) << "the next read succeeds";
}

TEST_F(VideoControlTest, NullOutputsAreRefused) {
  ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
  EXPECT_EQ(control->GetCaps(pin.Get(), nullptr), E_POINTER);
  EXPECT_EQ(control->GetMode(pin.Get(), nullptr), E_POINTER);
}

}  // namespace
}  // namespace video_control_test
