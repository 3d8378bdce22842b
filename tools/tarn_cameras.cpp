// tarncameras: lists the connected cameras through the camera object, with the camera library's
// version and each camera's sensor data.
#include <cstdio>
#include <memory>

#include "camera/tarn.h"

namespace {

// Splits the packed version number into its fields: the top byte, the next byte and the low 16
// bits, so 0x01020003 prints as 1.2.0003. The raw value follows in hex.
void PrintVersion(DWORD version) {
  std::printf("camera library %s: version %lu.%lu.%04lu (0x%08lx)\n", kTarnApiLibraryName, version >> 24,
              (version >> 16) & 0xFF, version & 0xFFFF, static_cast<unsigned long>(version));
}

// Opens one listed camera, prints its details and closes it again. A camera that cannot be opened
// is only reported here, so main goes on with the next entry and still returns 0.
void PrintCamera(CTarn& camera, const TN_CAMERA_INFO& entry) {
  std::printf("camera id %lu, device id %lu, serial %s, model %s\n", static_cast<unsigned long>(entry.dwCameraID),
              static_cast<unsigned long>(entry.dwDeviceID), entry.SerNo, entry.Model);
  int status = camera.InitCamera(entry.dwDeviceID | kTnDeviceIdFlag, nullptr);
  // Only this one status earns a second attempt, made once with the retry flag added; if that
  // fails too, whatever status it gives is reported below.
  if (status == kTnRetryOpen)
    status = camera.InitCamera(entry.dwDeviceID | kTnDeviceIdFlag | kTnOpenRetryFlag, nullptr);
  if (status != 0) {
    std::printf("  cannot open (status %d)\n", status);
    return;
  }
  TN_SENSORINFO sensor = camera.GetSensorInfo();
  TN_CAMINFO info = camera.GetCameraInfo();
  // The precision in %.32s, like %.20s below, bounds the read, so a fixed-size text without a
  // terminating zero is not read past that many characters.
  std::printf("  sensor 0x%04x %.32s, %s, %lu x %lu, gains:%s%s%s%s\n", sensor.SensorID, sensor.strSensorName,
              camera.IsMonochromeSensor() ? "monochrome" : "colour", static_cast<unsigned long>(sensor.nMaxWidth),
              static_cast<unsigned long>(sensor.nMaxHeight), sensor.bMasterGain ? " master" : "",
              sensor.bRGain ? " red" : "", sensor.bGGain ? " green" : "", sensor.bBGain ? " blue" : "");
  std::printf("  vendor %.20s\n", info.ID);
  // Reached only after a successful InitCamera, which it pairs with; the failure path above
  // returns without it.
  camera.ExitCamera();
}

}  // namespace

int main() {
  // Each camera is opened by a camera object of its own, as each filter does.
  auto lister = std::make_unique<CTarn>();
  if (!lister->IsLoaded()) {
    std::fprintf(stderr, "tarncameras: %s not found or incomplete\n", kTarnApiLibraryName);
    return 1;
  }
  PrintVersion(lister->GetDllVersion());
  TN_CAMERA_LIST* list = nullptr;
  int status = lister->GetCameraList(&list);
  if (status != 0) {
    std::fprintf(stderr, "tarncameras: camera list failed with status %d\n", status);
    // The list is handed back on this path too; the pointer is still null if the call stored
    // nothing in it.
    CTarn::FreeCameraList(list);
    return 1;
  }
  std::printf("%lu camera(s) connected\n", static_cast<unsigned long>(list->dwCount));
  for (DWORD i = 0; i < list->dwCount; ++i) {
    auto camera = std::make_unique<CTarn>();
    PrintCamera(*camera, list->uci[i]);
  }
  CTarn::FreeCameraList(list);
  return 0;
}
