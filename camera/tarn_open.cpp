// Opening, identification and the camera list.
#include <cstdlib>
#include <cstring>
#include <new>

#include "camera/tarn.h"

namespace {

// Ties a CTarn object to the library and to at most one open camera. The constructor tries to load
// the library, InitCamera stores the handle, and ExitCamera or the destructor gives it back; a
// handle of 0 means no camera is open. Sensor and camera information is kept in the object, where
// a SensorID or Select of 0 marks it as still to be read. The camera list needs no open camera and
// lives in heap blocks that the caller frees.
constexpr WORD kSensor523 = 523;
constexpr BYTE kMonochromeKind = 1;

// One process-wide fallback text, allocated on first need and kept until the process ends.
const char* FallbackErrorText() {
  static const char* text = [] {
    static const char kMessage[] = "ERROR while calling error function. Probably not initialized!\n";
    static_assert(sizeof(kMessage) <= 64, "fits the 64-byte buffer");
    char* buffer = new (std::nothrow) char[64];
    // Without memory the static array itself is returned, so the result is never null. Callers
    // must not free it in either case.
    if (buffer == nullptr) return kMessage;
    std::memcpy(buffer, kMessage, sizeof(kMessage));
    return static_cast<const char*>(buffer);
  }();
  return text;
}

}  // namespace

CTarn::CTarn() : m_hCam(0), m_fastFormatFlag(0), m_rgbModelSetting(0) {
  std::memset(&m_sensorInfo, 0, sizeof(m_sensorInfo));
  std::memset(&m_cameraInfo, 0, sizeof(m_cameraInfo));
  // A failed load is not reported here; LoadApiLibrary or InitCamera can try again later.
  if (!IsLoaded()) LoadLibraryByName(kTarnApiLibraryName);
}

CTarn::~CTarn() {
  if (m_hCam != 0) {
    // The camera must be closed before the library is unloaded, since the exit call is itself a
    // library function.
    Invoke(&TnEntryPoints::tn_ExitCamera);
    m_hCam = 0;
  }
  if (IsLoaded()) UnloadLibrary();
}

int CTarn::LoadApiLibrary(const char* fileName) {
  // A library already loaded stays in use and fileName is ignored, so another file is taken only
  // if the constructor's own load failed.
  if (IsLoaded()) return 0;
  return LoadLibraryByName(fileName) ? 0 : -1;
}

int CTarn::InitCamera(DWORD id, HWND hWnd) {
  if (m_hCam != 0) {
    Invoke(&TnEntryPoints::tn_ExitCamera);
    m_hCam = 0;
  } else if (!IsLoaded()) {
    LoadLibraryByName(kTarnApiLibraryName);
  }
  m_hCam = 0;

  // The variable carries the camera id in and the handle out. Being a local copy, it leaves m_hCam
  // at 0 when opening fails.
  HCAM handleInOut = id;
  int status = InvokeFree(&TnEntryPoints::tn_InitCamera, &handleInOut, hWnd);
  if (status != 0) return status;
  m_hCam = handleInOut;

  // A failed information read is wiped rather than kept half filled, and it does not make
  // InitCamera fail.
  if (m_sensorInfo.SensorID == 0 && Invoke(&TnEntryPoints::tn_GetSensorInfo, &m_sensorInfo) != 0)
    std::memset(&m_sensorInfo, 0, sizeof(m_sensorInfo));
  GetCameraInfo();
  return 0;
}

int CTarn::ExitCamera() {
  if (m_hCam == 0) return 0;
  int status = Invoke(&TnEntryPoints::tn_ExitCamera);
  // Cleared even when the exit call fails, so the destructor does not close the same handle again.
  m_hCam = 0;
  return status;
}

const char* CTarn::GetLastErrorText() {
  if (m_hCam != 0) {
    INT code = 0;
    char* text = nullptr;
    if (Invoke(&TnEntryPoints::tn_GetError, &code, &text) == 0 && text != nullptr) return text;
  }
  return FallbackErrorText();
}

int CTarn::GetLastErrorCode() {
  if (m_hCam == 0) return -1;
  INT code = 0;
  char* text = nullptr;
  return Invoke(&TnEntryPoints::tn_GetError, &code, &text) == 0 ? code : -1;
}

int CTarn::GetNumberOfCameras() {
  INT count = 0;
  return InvokeFree(&TnEntryPoints::tn_GetNumberOfCameras, &count) == 0 ? count : -1;
}

TN_CAMERA_LIST* CTarn::AllocCameraList(DWORD count) {
  auto* list = static_cast<TN_CAMERA_LIST*>(std::calloc(1, CameraListBytes(count)));
  if (list != nullptr) list->dwCount = count;
  return list;
}

void CTarn::FreeCameraList(TN_CAMERA_LIST* list) { std::free(list); }

int CTarn::GetCameraList(TN_CAMERA_LIST** list) {
  if (list == nullptr) return kTnNullList;
  // The caller's list holds at least the count; a missing one is replaced by an empty list.
  if (*list == nullptr && (*list = AllocCameraList(0)) == nullptr) return -1;
  (*list)->dwCount = 0;
  // With dwCount at 0 this call only asks how many cameras there are; the second call fills a list
  // of that size. For three cameras, the first sets dwCount to 3 and the second fills three
  // entries.
  int status = InvokeFree(&TnEntryPoints::tn_GetCameraList, *list);
  if (status != 0) return status;

  DWORD count = (*list)->dwCount;
  TN_CAMERA_LIST* fresh = AllocCameraList(count);
  if (fresh == nullptr) return -1;
  // The old list is released with free, so it must come from AllocCameraList, and other pointers
  // to it are dead afterwards. Earlier failures leave it with the caller.
  FreeCameraList(*list);
  *list = fresh;
  status = InvokeFree(&TnEntryPoints::tn_GetCameraList, fresh);
  if (status != 0) std::memset(fresh, 0, CameraListBytes(count));
  return status;
}

int CTarn::GetSerialNumberByDeviceId(DWORD deviceId, char* buffer) {
  INT count = 0;
  InvokeFree(&TnEntryPoints::tn_GetNumberOfCameras, &count);
  // A negative count would turn into a huge DWORD in the allocation below.
  if (count < 0) count = 0;
  TN_CAMERA_LIST* list = AllocCameraList(static_cast<DWORD>(count));
  if (list == nullptr) return 0;
  if (InvokeFree(&TnEntryPoints::tn_GetCameraList, list) == 0 && count > 0 && buffer != nullptr) {
    // The list may report more cameras than were counted: with room for 2 and a dwCount of 3, only
    // 2 entries are read.
    DWORD entries = list->dwCount < static_cast<DWORD>(count) ? list->dwCount : static_cast<DWORD>(count);
    for (DWORD i = 0; i < entries; ++i) {
      const TN_CAMERA_INFO& entry = list->uci[i];
      if (entry.dwDeviceID != deviceId) continue;
      // The library's text may fill its 16 bytes without a terminator: copy at most 15 characters.
      size_t length = strnlen(entry.SerNo, sizeof(entry.SerNo) - 1);
      std::memcpy(buffer, entry.SerNo, length);
      buffer[length] = '\0';
      break;
    }
  }
  FreeCameraList(list);
  // The result is 0 whether or not the device was found, and buffer is then left untouched, so
  // callers should preset it.
  return 0;
}

DWORD CTarn::GetDllVersion() const { return static_cast<DWORD>(InvokeFree(&TnEntryPoints::tn_GetDLLVersion)); }

TN_SENSORINFO CTarn::GetSensorInfo() {
  if (m_sensorInfo.SensorID == 0 && Invoke(&TnEntryPoints::tn_GetSensorInfo, &m_sensorInfo) != 0)
    std::memset(&m_sensorInfo, 0, sizeof(m_sensorInfo));
  return m_sensorInfo;
}

TN_CAMINFO CTarn::GetCameraInfo() {
  if (m_cameraInfo.Select == 0 && Invoke(&TnEntryPoints::tn_GetCameraInfo, &m_cameraInfo) != 0)
    std::memset(&m_cameraInfo, 0, sizeof(m_cameraInfo));
  return m_cameraInfo;
}

// A sensor marks a gain it has with any non-zero flag, not only with 1.
DWORD CTarn::IsMasterGainSupported() const { return m_hCam && m_sensorInfo.bMasterGain != 0 ? 1 : 0; }

DWORD CTarn::AreColorGainsSupported() const {
  return m_hCam && m_sensorInfo.bRGain != 0 && m_sensorInfo.bGGain != 0 && m_sensorInfo.bBGain != 0 ? 1 : 0;
}

bool CTarn::IsMonochromeSensor() const { return m_hCam && m_sensorInfo.nColorMode == kMonochromeKind; }

// Every mode but 1 counts as colour, 0 included; without a camera both tests are false.
bool CTarn::IsColorSensor() const { return m_hCam && m_sensorInfo.nColorMode != kMonochromeKind; }

// Goes through GetSensorInfo, so unlike the tests above it may query the camera.
bool CTarn::IsSensor523() { return GetSensorInfo().SensorID == kSensor523; }

int CTarn::ParameterSet(UINT command, void* parameter, UINT size) {
  return PassThrough(-1, &TnEntryPoints::tn_ParameterSet, command, parameter, size);
}

int CTarn::ResetToDefault() { return PassThrough(-1, &TnEntryPoints::tn_ResetToDefault); }

int CTarn::Configuration(UINT command, void* parameter, UINT size) {
  // Called through InvokeFree like the camera list, yet refused with -1 while no camera is open.
  return m_hCam ? InvokeFree(&TnEntryPoints::tn_Configuration, command, parameter, size) : -1;
}

int CTarn::SetDisplayMode(UINT mode) {
  return PassThrough(1, &TnEntryPoints::tn_SetDisplayMode, static_cast<INT>(mode));
}
