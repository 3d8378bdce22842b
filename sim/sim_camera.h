// The simulated cameras and the library's shared state.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "camera/tn_records.h"
#include "sim/model_acquisition.h"
#include "sim/model_automatics.h"
#include "sim/model_controls.h"
#include "sim/model_geometry.h"
#include "sim/model_parameter_set.h"

namespace sim {

// Status codes the simulated library answers with.
constexpr INT kSuccess = 0;
constexpr INT kNoSuccess = -1;
constexpr INT kInvalidHandle = 1;
constexpr INT kCantOpenDevice = 3;
constexpr INT kInvalidParameter = 125;
constexpr INT kNotSupported = 155;
constexpr INT kDeviceAlreadyOpen = 183;

// What a camera is set to: the configuration families that tn_ResetToDefault returns to the
// scenario's values and a parameter set saves and loads; not its identity, its handle, its memories,
// its events or its live capture. Under Lib().lock, like all of SimCamera.
struct CameraConfiguration {
  // Live configuration that several families read: what the next frame looks like.
  INT colorMode = 0;
  TN_RECT aoi = {};
  double frameRate = 25.0;
  double exposureMs = 10.0;
  INT pixelClock = 40;
  INT triggerMode = 0;
  INT gains[4] = {0, 0, 0, 0};  // master, red, green, blue, 0 to 100

  GeometryModel geometry;
  ControlsModel controls;
  AutomaticsModel automatics;
};

// Every field is under Lib().lock: the clients' threads and the camera's frame thread touch them.
struct SimCamera : CameraConfiguration {
  // Identity, as the camera list and the information records report it.
  DWORD cameraId = 0;
  DWORD deviceId = 0;
  std::string serial;
  std::string model;
  TN_SENSORINFO sensorInfo = {};
  TN_CAMINFO cameraInfo = {};

  HCAM handle = 0;  // 0 while the camera is not open
  bool plugged = true;

  INT lastError = 0;
  std::string lastErrorText;

  AcquisitionModel acquisition;
  // The configuration the scenario gave the camera, and its stored parameter set with the file a
  // parameter set command without a file name uses.
  CameraConfiguration defaults;
  ParameterSetModel parameterSets;
  CameraHotPixelLists hotPixelLists;

  bool IsColor() const { return sensorInfo.nColorMode != 1; }
  CameraConfiguration& Configuration() { return *this; }
  const CameraConfiguration& Configuration() const { return *this; }
};

// Protocol violations of clients (sim/protocol_violations.h): how many, and what the last was.
struct ViolationCount {
  int count = 0;
  std::string last;
};

struct Library {
  std::recursive_mutex lock;  // guards everything below
  DWORD version = 0x04000000;
  UINT startupParameterSet = 0;  // what tn_Configuration command 10 answers
  std::vector<std::unique_ptr<SimCamera>> cameras;
  std::string lastError;  // for simctl_GetLastError
  // Since the last simctl_ResetScenario, in all and by camera id: a camera removed or replaced by
  // a scenario keeps its count.
  ViolationCount violations;
  std::map<DWORD, ViolationCount> violationsByCamera;
};

Library& Lib();

// Lookups; call with Lib().lock held.
SimCamera* FindByHandle(HCAM handle);
SimCamera* FindByCameraId(DWORD cameraId);
SimCamera* FindByDeviceId(DWORD deviceId);

// The camera of an open handle that is plugged in, or null with the status to answer in *status.
SimCamera* OpenCamera(HCAM handle, INT* status);

// Called by the frame producer for every frame a live camera completes, with Lib().lock held, so
// families can let the camera change itself while it runs (automatic features, for example).
using FrameHook = void (*)(SimCamera& camera);
bool RegisterFrameHook(FrameHook hook);
void RunFrameHooks(SimCamera& camera);

// Records the camera's last error (for tn_GetError) and returns the status.
INT Fail(SimCamera& camera, INT status, const char* text);
inline INT Fail(SimCamera& camera, INT status, const std::string& text) { return Fail(camera, status, text.c_str()); }

// Records why a control function refused (for simctl_GetLastError) and returns -1.
int Refuse(const std::string& message);

// Copies as much of the text as fits into a control function's buffer of `size` bytes, with the
// terminating NUL; nothing for a null buffer or a size of 0.
void CopyText(const std::string& text, char* buffer, int size);

}  // namespace sim
