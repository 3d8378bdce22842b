// A software release that comes after Run but before the streaming thread has armed live video:
// held by the filter and fired once the camera is armed, one frame for it; dropped by a stop that
// comes first. The streaming thread is held at the camera call the release must not depend on.
#include <thread>
#include <vector>

#include "TarnCapture.h"
#include "tests/support/gate.h"
#include "tests/support/wait.h"
#include "tests/video_control/video_control_fixture.h"

namespace video_control_test {
namespace {

using testing_support::Gate;
using testing_support::kHangTimeoutMs;

// The simulator's gate at the start of one entry point, cleared and opened when it goes.
class CallGate {
 public:
  explicit CallGate(const char* entryPoint) : m_entryPoint(entryPoint) {
    EXPECT_EQ(simctl_SetCallGate(entryPoint, entered.Handle(), release.Handle()), 0) << entryPoint;
  }
  ~CallGate() {
    simctl_SetCallGate(m_entryPoint, nullptr, nullptr);
    release.Open();
  }
  CallGate(const CallGate&) = delete;
  CallGate& operator=(const CallGate&) = delete;

  const char* const m_entryPoint;
  Gate entered{false};
  Gate release{false};
};

class HeldReleaseTest : public VideoControlTest {
 protected:
  // The small camera in software-trigger mode, chosen as an application chooses it while the
  // filter is stopped and connected.
  void ConnectInSoftwareTriggerMode() {
    ASSERT_NO_FATAL_FAILURE(CreateFilterWith(""));
    ComPtr<ITarnTrigger> trigger;
    ASSERT_EQ(source.As(&trigger), S_OK);
    ASSERT_EQ(trigger->Trigger_SetTriggerMode(TARN_TRIGGER_SOFTWARE), S_OK);
    ASSERT_NO_FATAL_FAILURE(ConnectGrabberChain());
    ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
    ASSERT_EQ(CameraState().triggerMode, kSoftwareTrigger);
  }
  // Runs the graph and waits until its streaming thread reaches the gate.
  void RunUntilHeldAt(CallGate& gate) {
    ASSERT_TRUE(SUCCEEDED(media->Run()));
    ASSERT_TRUE(gate.entered.Wait(kHangTimeoutMs)) << "the streaming thread reaches " << gate.m_entryPoint;
    ASSERT_EQ(CameraState().live, 0);
  }
  // The software releases the camera got: in software-trigger mode each is a tn_FreezeVideo.
  static int CameraReleases() { return simctl_GetCallCount("tn_FreezeVideo"); }
};

// Where the streaming thread is held when the release comes: before it enables the camera's frame
// event (a frame released then would signal nothing), and after it, before live video starts (the
// camera would complete the frame outside the capture the streaming thread then starts).
struct ArmingStep {
  const char* name;
  const char* entryPoint;
};

const ArmingStep kArmingSteps[] = {
    {"BeforeTheFrameEventIsEnabled", "tn_EnableEvent"},
    {"BeforeLiveVideoStarts", "tn_CaptureVideo"},
};

class HeldReleaseStepTest : public HeldReleaseTest, public ::testing::WithParamInterface<ArmingStep> {};

TEST_P(HeldReleaseStepTest, AReleaseBeforeLiveVideoIsArmedDeliversOneFrameOnceItIs) {
  ASSERT_NO_FATAL_FAILURE(ConnectInSoftwareTriggerMode());
  {
    CallGate gate(GetParam().entryPoint);
    ASSERT_NO_FATAL_FAILURE(RunUntilHeldAt(gate));
    EXPECT_EQ(control->SetMode(pin.Get(), kTriggerEnable | kReleaseImage), S_OK) << "a held release succeeds";
    EXPECT_EQ(CameraReleases(), 0) << "held, not fired at a camera that is not armed";
    EXPECT_EQ(simctl_GetFrameCount(1), 0);
  }
  ASSERT_EQ(simctl_WaitForFrames(1, 1, kHangTimeoutMs), 0) << "the held release fires once live video is armed";
  ASSERT_TRUE(WaitForDeliveredFrame(1));
  EXPECT_EQ(CameraState().live, 1);

  // Armed, a release fires at once as before.
  EXPECT_EQ(ReleaseOneImage(), 2u);
  EXPECT_EQ(simctl_GetFrameCount(1), 2) << "one frame per release, none twice";
  EXPECT_EQ(CameraReleases(), 2);
  EXPECT_EQ(DeliveredFrames(), (std::vector<unsigned long long>{1, 2}));
  ASSERT_EQ(media->Stop(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Steps, HeldReleaseStepTest, ::testing::ValuesIn(kArmingSteps),
                         [](const ::testing::TestParamInfo<ArmingStep>& info) { return info.param.name; });

// Releases before arming stand for one frame as soon as the camera can take one: the second is
// answered like the first and adds nothing.
TEST_F(HeldReleaseTest, ReleasesBeforeArmingAreHeldAsOne) {
  ASSERT_NO_FATAL_FAILURE(ConnectInSoftwareTriggerMode());
  {
    CallGate gate("tn_CaptureVideo");
    ASSERT_NO_FATAL_FAILURE(RunUntilHeldAt(gate));
    EXPECT_EQ(control->SetMode(pin.Get(), kTriggerEnable | kReleaseImage), S_OK);
    EXPECT_EQ(control->SetMode(pin.Get(), kTriggerEnable | kReleaseImage), S_OK);
  }
  ASSERT_TRUE(WaitForDeliveredFrame(1));
  EXPECT_EQ(ReleaseOneImage(), 2u) << "the next frame is the next release's";
  EXPECT_EQ(CameraReleases(), 2);
  ASSERT_EQ(media->Stop(), S_OK);
}

// A stop that overtakes the held release drops it: the run after it fires nothing of its own.
TEST_F(HeldReleaseTest, AStopBeforeArmingDropsTheHeldRelease) {
  ASSERT_NO_FATAL_FAILURE(ConnectInSoftwareTriggerMode());
  {
    CallGate liveStart("tn_CaptureVideo");
    ASSERT_NO_FATAL_FAILURE(RunUntilHeldAt(liveStart));
    EXPECT_EQ(control->SetMode(pin.Get(), kTriggerEnable | kReleaseImage), S_OK);
    // The stop waits for the streaming thread, held at the gate: it runs on a thread of its own,
    // and its ending of the frame-event thread (which asks whether live video runs) tells that it
    // has passed the point where it drops the release.
    CallGate stopReached("tn_CaptureVideo");
    HRESULT stopped = E_FAIL;
    std::thread stopper([&] { stopped = media->Stop(); });
    const bool reached = stopReached.entered.Wait(kHangTimeoutMs);
    stopReached.release.Open();
    liveStart.release.Open();
    stopper.join();
    ASSERT_TRUE(reached);
    ASSERT_EQ(stopped, S_OK);
  }
  EXPECT_EQ(CameraReleases(), 0) << "dropped, never fired";
  EXPECT_EQ(CameraState().live, 0);

  recorder.Clear();
  const long long before = simctl_GetFrameCount(1);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
  const unsigned long long released = ReleaseOneImage();
  ASSERT_EQ(released, static_cast<unsigned long long>(before + 1));
  ASSERT_EQ(media->Stop(), S_OK);
  // The stop joined the streaming thread: whatever it fired is in the log by now.
  EXPECT_EQ(CameraReleases(), 1) << "only the release of this run";
  EXPECT_EQ(DeliveredFrames(), (std::vector<unsigned long long>{released}));
}

}  // namespace
}  // namespace video_control_test
