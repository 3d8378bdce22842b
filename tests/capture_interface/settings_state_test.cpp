// The settings methods of ITarnCaptureEx in a real graph: while it is paused or runs, loading
// settings or a parameter set and resetting to defaults are refused before the camera is touched,
// so the stream never changes under the connected format.
#include <vfwmsgs.h>

#include <algorithm>
#include <functional>
#include <string>

#include "TarnCapture.h"
#include "tests/support/live_graph.h"

namespace capture_interface_test {
namespace {

class SettingsStateTest : public live_test::LiveGraphTest {
 protected:
  void TearDown() override {
    capture.Reset();
    LiveGraphTest::TearDown();
  }
  ComPtr<ITarnCaptureEx> capture;
};

// What the camera produces and how; the streaming threads' own queries do not change it.
struct Produced {
  INT colorMode, width, height, subsampling, binning, gains[4];
  double frameRate, exposureMs;
  bool operator==(const Produced& o) const {
    return colorMode == o.colorMode && width == o.width && height == o.height && subsampling == o.subsampling &&
           binning == o.binning && std::equal(gains, gains + 4, o.gains) && frameRate == o.frameRate &&
           exposureMs == o.exposureMs;
  }
};

Produced ProducedNow() {
  SimCameraState state = {};
  state.size = sizeof(state);
  EXPECT_EQ(simctl_GetCameraState(1, &state), 0);
  return {state.colorMode,   state.imageAoi.width, state.imageAoi.height,
          state.subsampling, state.binning,        {state.masterGain, state.redGain, state.greenGain, state.blueGain},
          state.frameRate,   state.exposureMs};
}

TEST_F(SettingsStateTest, LoadingAndResettingAreRefusedWhilePausedOrRunning) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ASSERT_EQ(source.As(&capture), S_OK);
  struct Call {
    const char* name;
    std::function<HRESULT(ITarnCaptureEx*)> invoke;
  };
  const Call calls[] = {
      {"LoadSettings", [](ITarnCaptureEx* c) { return c->LoadSettings(); }},
      {"ResetDefaults", [](ITarnCaptureEx* c) { return c->ResetDefaults(); }},
      {"LoadParameters registry", [](ITarnCaptureEx* c) { return c->LoadParameters("/host/registry1"); }},
      {"LoadParameters camera set", [](ITarnCaptureEx* c) { return c->LoadParameters("/cam/set"); }},
      {"LoadParameters library's file", [](ITarnCaptureEx* c) { return c->LoadParameters(""); }},
      {"LoadParameters file", [](ITarnCaptureEx* c) { return c->LoadParameters("C:\\settings.ini"); }},
  };
  struct State {
    const char* name;
    std::function<HRESULT(IMediaControl*)> enter;
  };
  const State states[] = {{"paused", [](IMediaControl* m) { return m->Pause(); }},
                          {"running", [](IMediaControl* m) { return m->Run(); }}};
  for (const State& state : states) {
    ASSERT_TRUE(SUCCEEDED(state.enter(media.Get()))) << state.name;
    if (std::string(state.name) == "running") ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
    simctl_ClearCallLog();
    const Produced before = ProducedNow();
    for (const Call& call : calls)
      EXPECT_EQ(call.invoke(capture.Get()), VFW_E_NOT_STOPPED) << call.name << " while " << state.name;
    // The streaming threads query the colour mode and resampling through their setters' entry
    // points: the camera's state, not those entry points, shows that nothing was set.
    for (const char* entry : {"tn_ParameterSet", "tn_ResetToDefault"})
      EXPECT_TRUE(testing_support::CallsOf(entry).empty()) << entry << " while " << state.name;
    EXPECT_TRUE(ProducedNow() == before) << "the camera kept its configuration while " << state.name;
  }
  ASSERT_TRUE(SUCCEEDED(media->Stop()));
  EXPECT_EQ(capture->ResetDefaults(), S_OK) << "stopped, the same call goes through";
}

}  // namespace
}  // namespace capture_interface_test
