// Opening, identification and the camera list.
#include <cstring>

#include "sim/acquisition.h"
#include "sim/model_table.h"
#include "sim/sim_camera.h"

namespace sim {
namespace {

constexpr DWORD kDeviceIdFlag = 0x8000;
constexpr DWORD kOpenFlags = 0x10000;  // the opener's retry flag; the simulator accepts it

HCAM FreeHandle() {
  for (HCAM handle = 1; handle < 255; ++handle)
    if (FindByHandle(handle) == nullptr) return handle;
  return 0;
}

// Camera id 0 asks for the first camera that is not open yet.
SimCamera* FindForOpening(DWORD id) {
  id &= ~kOpenFlags;
  if (id & kDeviceIdFlag) return FindByDeviceId(id & ~kDeviceIdFlag);
  if (id != 0) return FindByCameraId(id);
  for (auto& camera : Lib().cameras)
    if (camera->handle == 0 && camera->plugged) return camera.get();
  return nullptr;
}

// Copies one of an open camera's information records.
template <class Record>
INT CopyRecord(HCAM hCam, Record* out, Record SimCamera::*record) {
  if (out == nullptr) return kInvalidParameter;
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT status = kSuccess;
  SimCamera* camera = OpenCamera(hCam, &status);
  if (camera == nullptr) return status;
  *out = camera->*record;
  return kSuccess;
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_GetDLLVersion, (void)) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  return static_cast<INT>(Lib().version);
}

SIM_MODEL(tn_GetNumberOfCameras, (INT * pnNumCams)) {
  if (pnNumCams == nullptr) return kInvalidParameter;
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT count = 0;
  for (auto& camera : Lib().cameras)
    if (camera->plugged) ++count;
  *pnNumCams = count;
  return kSuccess;
}

// The caller sets the count to the number of entries its buffer holds; with a count of 0 the
// library only writes the number of connected cameras.
SIM_MODEL(tn_GetCameraList, (TN_CAMERA_LIST * pList)) {
  if (pList == nullptr) return kInvalidParameter;
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  DWORD room = pList->dwCount;
  DWORD connected = 0;
  for (auto& camera : Lib().cameras) {
    if (!camera->plugged) continue;
    if (connected < room) {
      TN_CAMERA_INFO& entry = pList->uci[connected];
      std::memset(&entry, 0, sizeof(entry));
      entry.dwCameraID = camera->cameraId;
      entry.dwDeviceID = camera->deviceId;
      entry.dwSensorID = camera->sensorInfo.SensorID;
      entry.dwInUse = camera->handle != 0;
      std::strncpy(entry.SerNo, camera->serial.c_str(), sizeof(entry.SerNo) - 1);
      std::strncpy(entry.Model, camera->model.c_str(), sizeof(entry.Model) - 1);
    }
    ++connected;
  }
  if (room != 0 && room != connected) return kInvalidParameter;
  pList->dwCount = connected;
  return kSuccess;
}

SIM_MODEL(tn_InitCamera, (HCAM * phCam, HWND hWnd)) {
  if (phCam == nullptr) return kInvalidParameter;
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  SimCamera* camera = FindForOpening(*phCam);
  if (camera == nullptr || !camera->plugged) return kCantOpenDevice;
  if (camera->handle != 0) return kDeviceAlreadyOpen;
  HCAM handle = FreeHandle();
  if (handle == 0) return kCantOpenDevice;
  camera->handle = handle;
  camera->lastError = 0;
  camera->lastErrorText.clear();
  *phCam = handle;
  return kSuccess;
}

// Closing ends live capture and frees the camera's image memories and events.
SIM_MODEL(tn_ExitCamera, (HCAM hCam)) {
  LiveStop stopping;  // the frame thread is joined once the lock is released
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  SimCamera* camera = FindByHandle(hCam);
  if (camera == nullptr) return kInvalidHandle;
  stopping = ReleaseAcquisition(*camera);
  camera->handle = 0;
  return kSuccess;
}

SIM_MODEL(tn_GetSensorInfo, (HCAM hCam, TN_SENSORINFO* pInfo)) {
  return CopyRecord(hCam, pInfo, &SimCamera::sensorInfo);
}

SIM_MODEL(tn_GetCameraInfo, (HCAM hCam, TN_CAMINFO* pInfo)) { return CopyRecord(hCam, pInfo, &SimCamera::cameraInfo); }

// The text stays valid until the camera's next error: the library owns it.
SIM_MODEL(tn_GetError, (HCAM hCam, INT* pnError, char** ppszError)) {
  if (pnError == nullptr || ppszError == nullptr) return kInvalidParameter;
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  SimCamera* camera = FindByHandle(hCam);
  if (camera == nullptr) return kInvalidHandle;
  *pnError = camera->lastError;
  *ppszError = const_cast<char*>(camera->lastErrorText.c_str());
  return kSuccess;
}

SIM_MODEL(tn_SetDisplayMode, (HCAM hCam, INT nMode)) {
  std::lock_guard<std::recursive_mutex> guard(Lib().lock);
  INT status = kSuccess;
  SimCamera* camera = OpenCamera(hCam, &status);
  if (camera == nullptr) return status;
  // Only the display-less mode that a capture driver uses; 0x8000 asks for the current mode.
  constexpr INT kDibMode = 1;
  if (nMode == 0x8000) return kDibMode;
  return nMode == kDibMode ? kSuccess : Fail(*camera, kNotSupported, "only DIB display mode is simulated");
}
