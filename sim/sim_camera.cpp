/*
 * Owns the one Library of the process and finds cameras in it. The first call of Lib loads the
 * start-up scenario, and the lookups and OpenCamera then search its camera list. Fail stores a
 * camera's last error, and the frame hooks let other code act on a camera without being named
 * here.
 */
#include "sim/sim_camera.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sim/scenario.h"

namespace sim {
namespace {

// The scenario named by TARN_SIM_SCENARIO, else the default one. A file that cannot be read or
// parsed leaves the library without cameras and says why on the debugger output.
void LoadStartupScenario(Library& library) {
  std::string text = DefaultScenarioText();
  char path[MAX_PATH];
  DWORD length = GetEnvironmentVariableA("TARN_SIM_SCENARIO", path, MAX_PATH);
  // The call returns 0 for an unset variable and the needed size for a path that does not fit;
  // both keep the default scenario.
  if (length > 0 && length < MAX_PATH) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    if (!file) {
      library.lastError = std::string("cannot read scenario file ") + path;
      OutputDebugStringA(("Tarn camera simulator: " + library.lastError + "\n").c_str());
      return;
    }
    text = content.str();
  }
  Scenario scenario;
  std::string error;
  if (!ParseScenario(text, &scenario, &error)) {
    library.lastError = "scenario refused: " + error;
    OutputDebugStringA(("Tarn camera simulator: " + library.lastError + "\n").c_str());
    return;
  }
  library.version = scenario.version;
  library.startupParameterSet = scenario.startupParameterSet;
  library.cameras = std::move(scenario.cameras);
}

}  // namespace

Library& Lib() {
  // The static is initialised once even if threads race. Loading gets the new object as an
  // argument because calling Lib again from in here would re-enter that initialisation; camera
  // initialisers must not do so either.
  static Library* library = [] {
    auto* created = new Library;  // lives until the process ends: library threads may still use it
    LoadStartupScenario(*created);
    return created;
  }();
  return *library;
}

SimCamera* FindByHandle(HCAM handle) {
  // Refused before the search, so a camera whose handle field is 0 cannot match.
  if (handle == 0) return nullptr;
  for (auto& camera : Lib().cameras)
    if (camera->handle == handle) return camera.get();
  return nullptr;
}

SimCamera* FindByCameraId(DWORD cameraId) {
  for (auto& camera : Lib().cameras)
    if (camera->cameraId == cameraId) return camera.get();
  return nullptr;
}

SimCamera* FindByDeviceId(DWORD deviceId) {
  for (auto& camera : Lib().cameras)
    if (camera->deviceId == deviceId) return camera.get();
  return nullptr;
}

SimCamera* OpenCamera(HCAM handle, INT* status) {
  SimCamera* camera = FindByHandle(handle);
  if (camera == nullptr) {
    *status = kInvalidHandle;
    return nullptr;
  }
  if (!camera->plugged) {
    *status = Fail(*camera, kNoSuccess, "the camera was removed");
    return nullptr;
  }
  *status = kSuccess;
  return camera;
}

namespace {
std::vector<FrameHook>& FrameHooks() {
  static std::vector<FrameHook> hooks;
  return hooks;
}
}  // namespace

bool RegisterFrameHook(FrameHook hook) {
  FrameHooks().push_back(hook);
  return true;
}

void RunFrameHooks(SimCamera& camera) {
  // Hooks run in registration order. None may register another from here, as growing the vector
  // would invalidate this loop.
  for (FrameHook hook : FrameHooks()) hook(camera);
}

// Returns the status it was given, so a caller can record and answer in one statement.
INT Fail(SimCamera& camera, INT status, const char* text) {
  camera.lastError = status;
  camera.lastErrorText = text;
  return status;
}

}  // namespace sim
