/*
 * Opens camera 1, fills its image ring and starts its capture for the simulator tests, and turns
 * states, values and errors into something a check can compare. OpenWithRing has to run before
 * StartLive, because it sets the colour mode and size and queues the ring's memories that the live
 * capture writes into. State and error reads go through the simulator's exported calls, rate and
 * exposure through the camera object.
 */
#include "tests/simulator/simulator_fixture.h"

#include <cstdio>

namespace simulator_test {

SimCameraState StateOf(DWORD cameraId) {
  SimCameraState state = {};
  state.size = sizeof(state);
  EXPECT_EQ(simctl_GetCameraState(cameraId, &state), 0) << simctl_GetLastError();
  return state;
}

std::string Str(const SimRect& rect) { return Str(rect.x, rect.y) + "," + Str(rect.width, rect.height); }

std::string Str(int value) { return std::to_string(value); }

std::string Str(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

std::string Str(int first, int second) { return Str(first) + "," + Str(second); }

std::string LastError(HCAM handle) {
  INT code = 0;
  char* text = nullptr;
  // A failed query and a null text both give "no error", so that answer alone does not prove the
  // camera had none.
  if (CallEntry<PFN_tn_GetError>("tn_GetError", handle, &code, &text) != 0 || text == nullptr) return "no error";
  return Str(code) + ": " + text;
}

int SetFrameRate(CTarn& camera, double fps) {
  double taken = 0.0;
  return camera.SetFrameRate(fps, &taken);
}

int SetExposure(CTarn& camera, double ms) {
  double taken = 0.0;
  return camera.SetExposure(ms, &taken);
}

void SimulatorTest::OpenWithRing(const std::string& cameraKeys) {
  ASSERT_NO_FATAL_FAILURE(Open(OneCamera(cameraKeys)));
  ASSERT_EQ(camera->SetColorMode(0), 0);
  ASSERT_EQ(camera->SetImageSize(kWidth, kHeight), 0);
  ring.assign(3, Memory());
  for (Memory& memory : ring) {
    ASSERT_EQ(camera->AllocImageMem(kWidth, kHeight, 32, &memory.address, &memory.id), 0);
    ASSERT_TRUE(camera->AddToSequence(static_cast<UINT>(memory.id), memory.address));
  }
}

void SimulatorTest::StartLive() {
  // Counted before the capture starts, so a frame that arrives at once still satisfies before + 1.
  long long before = simctl_GetFrameCount(1);
  ASSERT_EQ(camera->CaptureVideo(0), 0);
  ASSERT_EQ(simctl_WaitForFrames(1, before + 1, testing_support::kHangTimeoutMs), 0) << "no frame";
}

}  // namespace simulator_test
