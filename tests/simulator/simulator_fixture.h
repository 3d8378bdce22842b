// Fixture of the tests of the simulator's control interface: camera 1 opened through the camera
// object, and a small live capture into a ring of three memories.
#pragma once

#include <string>
#include <vector>

#include "camera/tarn.h"
#include "tests/support/camera_fixture.h"
#include "tests/support/wait.h"

namespace simulator_test {

struct Memory {
  char* address = nullptr;
  INT id = 0;
};

// The state record of a camera as simctl_GetCameraState fills it; fails the test when it cannot.
SimCameraState StateOf(DWORD cameraId);
// Values as short texts, so that one table row can state what a field holds: "x,y,width,height"
// for a rectangle, "a,b" for a pair.
std::string Str(const SimRect& rect);
std::string Str(int value);
std::string Str(double value);
std::string Str(int first, int second);

// Calls an entry point of the simulator's library as a client does, through the address it
// exports, for entry points the camera object has no call for; fails the test when there is none.
template <class Pfn, class... Args>
int CallEntry(const char* name, Args... args) {
  auto entry =
      reinterpret_cast<Pfn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"Tarn_api_64.dll"), name)));
  if (entry == nullptr) ADD_FAILURE() << "the library exports no " << name;
  return entry != nullptr ? entry(args...) : -1;
}

// The camera's last error as tn_GetError reports it: "code: text".
std::string LastError(HCAM handle);

// The camera object's frame rate and exposure sets (and queries, with 32768.0) for their status.
int SetFrameRate(CTarn& camera, double fps);
int SetExposure(CTarn& camera, double ms);

class SimulatorTest : public testing_support::CameraTest {
 protected:
  // Opens camera 1 of a one-camera scenario with these camera keys, at kWidth x kHeight RGB32,
  // with a ring of three such memories as its sequence.
  void OpenWithRing(const std::string& cameraKeys = std::string());
  // Starts live capture and waits for its first frame.
  void StartLive();

  static constexpr int kWidth = 64;
  static constexpr int kHeight = 48;
  std::vector<Memory> ring;
};

}  // namespace simulator_test
