// The camera's configuration as a whole: parameter sets stored in the camera or in files
// (tn_ParameterSet), and the reset to the scenario's defaults (tn_ResetToDefault).
#include <string>

#include "sim/configuration_change.h"
#include "sim/controls_access.h"
#include "sim/model_table.h"
#include "sim/parameter_file.h"
#include "sim/parameter_set.h"
#include "sim/wide_text.h"

namespace sim {
namespace {

constexpr UINT kLoadStored = 1, kLoadFile = 2, kStore = 3, kSaveFile = 4;
constexpr char kEntryPoint[] = "tn_ParameterSet";

std::string FileSource(const std::wstring& path) { return "parameter file " + Utf8Of(path); }

// The file of a file command: the wide name it passes, whose size (0, or bytes that hold the name
// and its NUL) bounds it, or for a null name the default file.
INT ChooseFile(SimCamera& camera, const void* name, UINT size, std::wstring* path) {
  if (name == nullptr) {
    if (DefaultParameterFile(camera, path)) return kSuccess;
    return Fail(camera, kNoSuccess,
                "no file name and no default parameter file (camera key parameter_file, environment variable "
                "TARN_SIM_PARAMETER_FILE)");
  }
  const size_t room = size == 0 ? kMaxWideName : size / sizeof(wchar_t);
  if (!ReadWideArgument(static_cast<const wchar_t*>(name), room, path))
    return Fail(
        camera, kInvalidParameter,
        size == 0 ? "the file name is longer than " + std::to_string(kMaxWideName) + " characters"
                  : "a size of " + std::to_string(size) + " bytes does not hold the file name and its terminating NUL");
  if (path->empty()) return Fail(camera, kInvalidParameter, "empty file name");
  return kSuccess;
}

INT LoadStored(SimCamera& camera) {
  if (!camera.parameterSets.stored) return Fail(camera, kNoSuccess, "the camera holds no stored parameter set");
  return LoadParameterSet(camera, *camera.parameterSets.stored, kEntryPoint, "the camera's stored parameter set");
}

INT Store(SimCamera& camera) {
  camera.parameterSets.stored = CaptureParameterSet(camera);
  return kSuccess;
}

// Files are read and written outside the library's lock, so a slow disk holds up no frame; the
// camera is looked up again for the result, and a camera closed meanwhile answers for its handle.
INT LoadFile(HCAM hCam, const void* name, UINT size) {
  std::wstring path;
  const INT chosen = WithCamera(hCam, false, [&](SimCamera& camera) { return ChooseFile(camera, name, size, &path); });
  if (chosen != kSuccess) return chosen;
  std::string text, why;
  ParameterValues values;
  const bool read = ReadParameterFile(path, &text, &why) && ParseParameterSet(text, &values, &why);
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (!read) return Fail(camera, kNoSuccess, FileSource(path) + ": " + why);
    return LoadParameterSet(camera, values, kEntryPoint, FileSource(path));
  });
}

INT SaveFile(HCAM hCam, const void* name, UINT size) {
  std::wstring path;
  std::string text;
  const INT chosen = WithCamera(hCam, false, [&](SimCamera& camera) {
    const INT status = ChooseFile(camera, name, size, &path);
    if (status == kSuccess)
      text = FormatParameterSet(CaptureParameterSet(camera),
                                "Tarn camera parameter set of " + camera.model + ", serial " + camera.serial);
    return status;
  });
  if (chosen != kSuccess) return chosen;
  std::string why;
  if (WriteParameterFile(path, text, &why)) return kSuccess;
  return WithCamera(hCam, false,
                    [&](SimCamera& camera) { return Fail(camera, kNoSuccess, FileSource(path) + ": " + why); });
}

}  // namespace
}  // namespace sim

using namespace sim;

// A file command's parameter is a NUL-terminated UTF-16 file name (null: the default file) and its
// size 0 or the bytes that hold it; the stored-set commands use neither.
SIM_MODEL(tn_ParameterSet, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  switch (nCommand) {
    case kLoadStored:
      return WithCamera(hCam, false, &LoadStored);
    case kLoadFile:
      return LoadFile(hCam, pParam, cbSizeOfParam);
    case kStore:
      return WithCamera(hCam, false, &Store);
    case kSaveFile:
      return SaveFile(hCam, pParam, cbSizeOfParam);
    default:
      return WithCamera(hCam, false, [&](SimCamera& camera) {
        return Fail(camera, kNotSupported, "parameter set command " + std::to_string(nCommand) + " is not simulated");
      });
  }
}

// The handle, the image memories, the capture sequence and the events stay as they are, and so does
// the stored parameter set: they are no part of the configuration.
SIM_MODEL(tn_ResetToDefault, (HCAM hCam)) {
  return WithCamera(hCam, false, [](SimCamera& camera) {
    const CameraConfiguration before = camera.Configuration();
    AssignConfiguration(camera, camera.defaults);
    return CommitConfiguration(camera, "tn_ResetToDefault", before);
  });
}
