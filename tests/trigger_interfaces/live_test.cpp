// The five interfaces beside a real graph (slot 1's filter -> Sample Grabber -> Null Renderer):
// the trigger mode chosen through ITarnTrigger reaching the camera, one frame per software
// trigger, the filter's own events kept from applications, and every getter called on another
// thread while frames flow.
#include <algorithm>
#include <vector>

#include "TarnCapture.h"
#include "tests/support/getters_beside_stream.h"
#include "tests/support/wait.h"

namespace trigger_interfaces_test {
namespace {

// These flags are IAMVideoControl's. SetMode takes the whole set each time, so passing 0 switches
// the camera back to running free.
constexpr long kTriggerEnable = VideoControlFlag_ExternalTriggerEnable;
// Ored with kTriggerEnable when a frame is released, so the camera stays in trigger mode through
// the call.
constexpr long kRelease = VideoControlFlag_Trigger;

class LiveTest : public live_test::LiveGraphTest {
 protected:
  // Each pointer holds a reference on the filter, so all three are dropped before the base class
  // takes the graph and the filter down.
  void TearDown() override {
    trigger.Reset();
    event.Reset();
    control.Reset();
    LiveGraphTest::TearDown();
  }
  // An ASSERT returns only from this function, not from the test, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE. The camera has to be set up before, since the filter is created here.
  void CreateWithInterfaces() {
    ASSERT_NO_FATAL_FAILURE(CreateFilter());
    ASSERT_EQ(source.As(&trigger), S_OK);
    ASSERT_EQ(source.As(&event), S_OK);
    ASSERT_EQ(source.As(&control), S_OK);
  }
  // Looks for the exact frame number among the recorded samples, so frames that came earlier while
  // the camera ran free do not count.
  bool Delivered(unsigned long long frameNumber) {
    for (const live_test::Delivered& sample : recorder.Samples())
      if (sample.frameNumber == frameNumber) return true;
    return false;
  }
  // The next EC_DEVICE_LOST of the graph within the time; other events are passed over.
  bool DeviceLostArrives(LONG_PTR* state) {
    ComPtr<IMediaEvent> events;
    if (FAILED(graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(events.GetAddressOf())))) return false;
    const ULONGLONG deadline = GetTickCount64() + testing_support::kHangTimeoutMs;
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      // Has to come before the subtraction below: both values are unsigned, and a passed deadline
      // would wrap to a huge wait.
      if (now >= deadline) return false;
      long code = 0;
      LONG_PTR first = 0, second = 0;
      // Wine answers E_ABORT at once right after the queue was emptied: wait again.
      if (events->GetEvent(&code, &first, &second, static_cast<long>(deadline - now)) != S_OK) continue;
      // Each event fetched is freed, also those passed over, because its parameters can hold
      // references. For EC_DEVICE_LOST the second parameter is a plain number and stays usable
      // afterwards.
      events->FreeEventParams(code, first, second);
      if (code == EC_DEVICE_LOST) {
        *state = second;
        return true;
      }
    }
  }

  ComPtr<ITarnTrigger> trigger;
  ComPtr<ITarnEvent> event;
  ComPtr<IAMVideoControl> control;
};

TEST_F(LiveTest, TheChosenRisingEdgeIsTheModeTheCameraIsSwitchedTo) {
  UseSmallCamera(0);
  ASSERT_NO_FATAL_FAILURE(CreateWithInterfaces());
  ComPtr<IPin> pin = SourcePin();
  ASSERT_EQ(trigger->Trigger_SetTriggerMode(TARN_TRIGGER_RISING_EDGE), S_OK);
  // Leaves in the log only what SetMode causes, without the calls made by choosing the mode.
  simctl_ClearCallLog();
  ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
  const std::vector<std::string> log = testing_support::CallLog();
  // rfind from position 0 compares the start of the line only, so whatever the log adds after the
  // call does not matter. 4098 is 0x1002, the rising edge mode.
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& line) { return line.rfind("tn_SetExternalTrigger(1, 4098)", 0) == 0; }),
            log.end());
  EXPECT_EQ(testing_support::CameraState().triggerMode, TARN_TRIGGER_RISING_EDGE);
  // A refused choice keeps the earlier one.
  EXPECT_EQ(trigger->Trigger_SetTriggerMode(0x4), E_FAIL);
  // Switching off and on makes the filter apply its remembered choice again. Without this the
  // camera would merely still be in the old mode, and a refused 0x4 that had been stored would go
  // unnoticed.
  ASSERT_EQ(control->SetMode(pin.Get(), 0), S_OK);
  ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
  EXPECT_EQ(testing_support::CameraState().triggerMode, TARN_TRIGGER_RISING_EDGE);
}

TEST_F(LiveTest, ASoftwareTriggerChosenThroughTheInterfaceDeliversOneFramePerRelease) {
  UseSmallCamera(0);
  ASSERT_NO_FATAL_FAILURE(CreateWithInterfaces());
  ConnectGrabberChain();
  ComPtr<IPin> pin = SourcePin();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(1)) << "free-running frames flow";

  // The choice comes first: by itself it does not touch the camera, and the SetMode that follows
  // applies it.
  ASSERT_EQ(trigger->Trigger_SetTriggerMode(TARN_TRIGGER_SOFTWARE), S_OK);
  ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable), S_OK);
  EXPECT_EQ(testing_support::CameraState().triggerMode, TARN_TRIGGER_SOFTWARE);
  for (int release = 0; release < 3; ++release) {
    // Read before the release, as the expected frame number is derived from it. With a count of 7,
    // the release must produce frame 8: the camera's count reaches 8, then a sample numbered 8
    // arrives at the grabber, and the count is still 8 at the end.
    const long long before = simctl_GetFrameCount(1);
    ASSERT_EQ(control->SetMode(pin.Get(), kTriggerEnable | kRelease), S_OK) << "release " << release;
    ASSERT_EQ(simctl_WaitForFrames(1, before + 1, testing_support::kHangTimeoutMs), 0);
    const unsigned long long released = static_cast<unsigned long long>(before + 1);
    // The camera having made the frame does not mean that it has passed through the graph, so its
    // arrival is waited for separately.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return Delivered(released); })) << "frame " << released;
    EXPECT_EQ(simctl_GetFrameCount(1), before + 1) << "one frame per release";
  }
  EXPECT_EQ(media->Stop(), S_OK);
}

TEST_F(LiveTest, AnApplicationCannotTakeTheFramesOrTheDeviceEventsOfTheFilter) {
  UseSmallCamera(0);
  ASSERT_NO_FATAL_FAILURE(CreateWithInterfaces());
  ConnectGrabberChain();
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(1));

  const HANDLE own = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(own, nullptr);
  // These three kinds are the filter's own. Were a call accepted, frames or removal notices could
  // stop reaching the filter; the rest of the test checks that both still do.
  EXPECT_EQ(event->InitEvent(own, TARN_EVENT_FRAME), E_INVALIDARG);
  EXPECT_EQ(event->ExitEvent(TARN_EVENT_DEVICE_REMOVED), E_INVALIDARG);
  EXPECT_EQ(event->DisableEvent(TARN_EVENT_DEVICE_RECONNECTED), E_INVALIDARG);
  // A kind of the application's own is the library's to keep.
  EXPECT_EQ(event->InitEvent(own, 4), S_OK);
  // Frames recorded so far prove nothing about the calls above, so five more are asked for: with
  // 12 recorded, the wait ends at 17.
  const size_t before = recorder.Count();
  EXPECT_TRUE(recorder.WaitFor(before + 5)) << "frames keep coming";

  ASSERT_EQ(simctl_UnplugCamera(1), 0);
  // Starts at a value that is neither of the two states, so an event that never came cannot pass
  // for a removal.
  LONG_PTR state = -1;
  EXPECT_TRUE(DeviceLostArrives(&state)) << "the graph hears of the removal";
  // In EC_DEVICE_LOST, 0 says that the device was removed and 1 that it is available again.
  EXPECT_EQ(state, 0);
  media->Stop();
  CloseHandle(own);
}

// Owning references, kept in a local of the test rather than in the fixture, so they are gone
// before TearDown runs.
struct Getters {
  ComPtr<ITarnTrigger> trigger;
  ComPtr<ITarnTriggerDebounce> debounce;
  ComPtr<ITarnFlash> flash;
  ComPtr<ITarnIO> io;
};

// Every query and getter of the interfaces once (ITarnEvent has none); the calls that failed.
int CallEveryGetter(const Getters& g) {
  // Scratch outputs that several calls overwrite in turn: only the HRESULTs are looked at. Being
  // locals, they are not shared with the streaming thread.
  long v[3] = {};
  UINT u[3] = {};
  TarnBool flag = false;
  return live_test::FailedCalls({
      g.trigger->Trigger_IsFallingEdgeSupported(&flag),
      g.trigger->Trigger_IsRisingEdgeSupported(&flag),
      g.trigger->Trigger_IsSoftwareTriggerSupported(&flag),
      g.trigger->Trigger_GetTriggerMode(&v[0]),
      g.trigger->Trigger_GetTriggerStatus(&v[0]),
      g.trigger->Trigger_GetBurstSizeSupported(&u[0]),
      g.trigger->Trigger_GetBurstSizeRange(&u[0], &u[1], &u[2]),
      g.trigger->Trigger_GetBurstSize(&u[0]),
      g.debounce->TriggerDebounce_IsSupported(&flag),
      g.debounce->TriggerDebounce_GetMode(&u[0]),
      g.debounce->TriggerDebounce_GetDefaultMode(&u[0]),
      g.debounce->TriggerDebounce_GetSupportedModes(&u[0]),
      g.debounce->TriggerDebounce_GetDelay(&u[0]),
      g.debounce->TriggerDebounce_GetDefaultDelay(&u[0]),
      g.debounce->TriggerDebounce_GetDelayRange(&u[0], &u[1], &u[2]),
      g.flash->Flash_GetStrobeMode(&v[0]),
      g.flash->Flash_GetDuration(&v[0]),
      g.flash->Flash_GetDurationRange(&v[0], &v[1], &v[2]),
      g.flash->Flash_GetDelay(&v[0]),
      g.flash->Flash_GetDelayRange(&v[0], &v[1], &v[2]),
      g.flash->Flash_GetGlobalExposureWindow(&v[0], &v[1]),
      g.flash->Flash_GetSupportedGPIOPorts(&v[0]),
      g.io->IO_GetGPIO(&v[0]),
      g.io->IO_GetIOMask(&v[0]),
      g.io->IO_IOMaskInputSupported(&v[0]),
      g.io->IO_IOMaskOutputSupported(&v[0]),
  });
}

TEST_F(LiveTest, GettersOnAnotherThreadLeaveTheStreamFlowingAndTheStopComplete) {
  // Written out instead of UseSmallCamera because the scenario needs I/O lines as well: input 0x1
  // and output 0x2 for the ITarnIO getters to report.
  LoadScenario(std::string(live_test::kSmallCameraScenario) + "io_inputs = 0x1\nio_outputs = 0x2\n");
  ASSERT_EQ(simctl_ConfigureLive(1, 0, 320, 240, 25.0, 0), 0) << simctl_GetLastError();
  ASSERT_NO_FATAL_FAILURE(CreateFilter());
  ConnectGrabberChain();
  Getters g;
  ASSERT_EQ(source.As(&g.trigger), S_OK);
  ASSERT_EQ(source.As(&g.debounce), S_OK);
  ASSERT_EQ(source.As(&g.flash), S_OK);
  ASSERT_EQ(source.As(&g.io), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(1));

  live_test::ExpectGettersBesideStream(recorder, [&g] { return CallEveryGetter(g); });
  // Stopping after the getters have run beside the stream shows that none of them left something
  // behind that keeps the graph from ending.
  EXPECT_EQ(media->Stop(), S_OK);
}

}  // namespace
}  // namespace trigger_interfaces_test
