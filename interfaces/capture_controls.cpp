/*
 * Carries camera queries and commands from the COM interface to the camera object. Methods that
 * use the camera start from a Method made by Call and turn the library's answer into an HRESULT;
 * where support is tested, that happens between the check and the operation. The methods for
 * settings and named parameter sets leave this path and return the host's result. The class holds
 * no values between calls.
 */
#include "interfaces/capture_controls.h"

#include <cstring>

namespace {

constexpr controls::InterfaceTraits kTarnCapture = {"ITarnCapture", E_POINTER};

constexpr UINT kHotPixelMode = 0x8000;
// Either bit counts as correction being on: 0x2 | 0x4 is 0x6, so a mode of 0x4 reads as on and 0x1
// as off.
constexpr UINT kHotPixelCameraOrSoftwareCorrection = 0x2 | 0x4;
constexpr INT kBadPixelCorrectionOn = 2;
constexpr INT kBadPixelCorrectionOff = 0;
constexpr INT kKeepThreshold = 0;

// GetCameraInfo copies these records as bytes, so their fields must also agree in order and type;
// the assertions compare the total sizes alone.
static_assert(sizeof(TARN_SENSOR_INFO) == sizeof(TN_SENSORINFO), "the SDK's sensor record is the library's");
static_assert(sizeof(TARN_CAMERA_INFO) == sizeof(TN_CAMINFO), "the SDK's camera record is the library's");

// A camera library command with a parameter block: a block may be missing only when it is empty.
bool ParameterBlockValid(const void* parameter, UINT size) { return parameter != nullptr || size == 0; }

}  // namespace

CTarnCaptureControls::CTarnCaptureControls(ICaptureControlHost& host) : ControlInterface(host, kTarnCapture) {}

STDMETHODIMP CTarnCaptureControls::GetWhiteBalanceMultipliers(long* red, long* green, long* blue) {
  controls::Method method = Call("GetWhiteBalanceMultipliers");
  HRESULT hr = method.Check(red, green, blue);
  if (FAILED(hr)) return hr;
  // Camera() is used directly only after Check has succeeded, here and in the other methods below,
  // because a slot may have no camera object.
  if (method.Camera().AreColorGainsSupported() == 0) return CO_E_NOT_SUPPORTED;
  // The library writes INT while the outputs are long, so locals take the factors. The master
  // factor is read with the others but not handed out, and a nonzero status leaves the caller's
  // three values untouched.
  INT master = 0, r = 0, g = 0, b = 0;
  const int status = method.Camera().GetGainFactors(&master, &r, &g, &b);
  if (status != 0) return method.Failed(status, "retrieving hardware gain factors");
  *red = r;
  *green = g;
  *blue = b;
  return S_OK;
}

STDMETHODIMP CTarnCaptureControls::SetWhiteBalanceMultipliers(long red, long green, long blue) {
  controls::Method method = Call("SetWhiteBalanceMultipliers");
  HRESULT hr = method.Check();
  if (FAILED(hr)) return hr;
  if (method.Camera().AreColorGainsSupported() == 0) return CO_E_NOT_SUPPORTED;
  return method.Set([&](CTarn& c) { return c.SetGainFactors(-1, red, green, blue); }, "setting hardware gain factors");
}

STDMETHODIMP CTarnCaptureControls::GetNumberOfCameras(long* count) {
  // What the library call returns is the count itself, not a status with the value in an output
  // argument. The other methods that end in Raw follow the same pattern.
  return Call("GetNumberOfCameras").Exit("number of cameras").Raw(count, [](CTarn& c) {
    return c.GetNumberOfCameras();
  });
}

STDMETHODIMP CTarnCaptureControls::GetCameraInfo(TARN_SENSOR_INFO* sensorInfo, TARN_CAMERA_INFO* cameraInfo) {
  controls::Method method = Call("GetCameraInfo");
  HRESULT hr = method.Check(sensorInfo, cameraInfo);
  if (FAILED(hr)) return hr;
  const TN_SENSORINFO sensor = method.Camera().GetSensorInfo();
  const TN_CAMINFO camera = method.Camera().GetCameraInfo();
  // The length is that of the caller's record, which the assertions above tie to the size of the
  // source.
  std::memcpy(sensorInfo, &sensor, sizeof(*sensorInfo));
  std::memcpy(cameraInfo, &camera, sizeof(*cameraInfo));
  return S_OK;
}

STDMETHODIMP CTarnCaptureControls::GetDLLVersion(long* version) {
  return Call("GetDLLVersion").Raw(version, [](CTarn& c) { return static_cast<long>(c.GetDllVersion()); });
}

// Gives no object: a call that passes the check sets both outputs to null and still ends in
// E_OUTOFMEMORY. The third pointer is checked but not written.
STDMETHODIMP CTarnCaptureControls::ReservedQuery(void** first, void** second, void* third) {
  const HRESULT hr = Call("ReservedQuery").Check(first, second, third);
  if (FAILED(hr)) return hr;
  *first = nullptr;
  *second = nullptr;
  return E_OUTOFMEMORY;
}

// The index is handed to Entry and used nowhere else; every value ends in E_UNEXPECTED.
STDMETHODIMP CTarnCaptureControls::ConnectToCamera(long lIndex) {
  Call("ConnectToCamera").Entry("lIndex", lIndex);
  return E_UNEXPECTED;
}

STDMETHODIMP CTarnCaptureControls::SetBadPixelCorrection(long enable) {
  controls::Method method = Call("SetBadPixelCorrection");
  method.Entry("enable", enable);
  HRESULT hr = method.Check();
  if (FAILED(hr)) return hr;
  if (method.Camera().IsHotPixelCorrectionSupported() != 0) return CO_E_NOT_SUPPORTED;
  // Only 1 switches correction on: 1 gives mode 2, while 0, 2 or -1 give mode 0.
  const INT mode = enable == 1 ? kBadPixelCorrectionOn : kBadPixelCorrectionOff;
  return method.Set([&](CTarn& c) { return c.SetBadPixelCorrection(mode, kKeepThreshold); },
                    "setting bad pixel correction to mode %d", mode);
}

STDMETHODIMP CTarnCaptureControls::GetBadPixelCorrection(long* enable) {
  controls::Method method = Call("GetBadPixelCorrection");
  method.Exit("enable");
  HRESULT hr = method.Check(enable);
  if (FAILED(hr)) return hr;
  if (method.Camera().IsHotPixelCorrectionSupported() != 0) return CO_E_NOT_SUPPORTED;
  return method.Get(
      enable,
      [](CTarn& c, long* on) {
        // The zero start matters because the bits are tested whatever the status is: a command
        // that fails without writing leaves 0, which tests as off, and its status is still
        // returned.
        UINT mode = 0;
        const int status = c.HotPixel(kHotPixelMode, &mode, sizeof(mode));
        *on = (mode & kHotPixelCameraOrSoftwareCorrection) != 0 ? 1 : 0;
        return status;
      },
      "reading the hot pixel correction mode");
}

STDMETHODIMP CTarnCaptureControls::HotPixelCommand(UINT command, void* parameter, UINT parameterSize) {
  controls::Method method = Call("HotPixelCommand");
  const HRESULT hr = method.Check();
  if (FAILED(hr)) return hr;
  // Tested after the method's own check, whose failure therefore wins. A null block of size 0 goes
  // on to the camera, while a null block of size 4 ends in E_POINTER.
  if (!ParameterBlockValid(parameter, parameterSize)) return E_POINTER;
  return method.Set([&](CTarn& c) { return c.HotPixel(command, parameter, parameterSize); }, nullptr);
}

// These three go straight to the host without a Call, so no check runs here and the host's HRESULT
// is returned as it is.
STDMETHODIMP CTarnCaptureControls::LoadSettings() { return m_host.ControlLoadSettings(); }
STDMETHODIMP CTarnCaptureControls::SaveSettings() { return m_host.ControlSaveSettings(); }
STDMETHODIMP CTarnCaptureControls::ResetDefaults() { return m_host.ControlResetDefaults(); }

STDMETHODIMP CTarnCaptureControls::SetGainBoost(long mode) {
  return Call("SetGainBoost").Entry("gain boost", mode).Set([&](CTarn& c) { return c.SetGainBoost(mode); }, nullptr);
}

STDMETHODIMP CTarnCaptureControls::GetGainBoost(long* mode) {
  return Call("GetGainBoost").Exit("gain boost").Raw(mode, [](CTarn& c) { return c.GetGainBoost(); });
}

STDMETHODIMP CTarnCaptureControls::SetHardwareGamma(long mode) {
  return Call("SetHardwareGamma")
      .Entry("hw gamma", mode)
      .Set([&](CTarn& c) { return c.SetHardwareGamma(mode); }, nullptr);
}

STDMETHODIMP CTarnCaptureControls::GetHardwareGamma(long* mode) {
  return Call("GetHardwareGamma").Exit("hw gamma").Raw(mode, [](CTarn& c) { return c.GetHardwareGamma(); });
}

STDMETHODIMP CTarnCaptureControls::ParameterSetCommand(UINT command, void* parameter, UINT parameterSize) {
  controls::Method method = Call("ParameterSetCommand");
  const HRESULT hr = method.Check();
  if (FAILED(hr)) return hr;
  // The same rule as in HotPixelCommand. The block and its size are passed on unchanged, so the
  // size must not exceed what the caller holds.
  if (!ParameterBlockValid(parameter, parameterSize)) return E_POINTER;
  return method.Set([&](CTarn& c) { return c.ParameterSet(command, parameter, parameterSize); }, nullptr);
}

// The name is passed on untested, null included, so the host has to deal with a missing one.
STDMETHODIMP CTarnCaptureControls::LoadParameters(const char* filename) {
  return m_host.ControlLoadParameters(filename);
}
STDMETHODIMP CTarnCaptureControls::SaveParameters(const char* filename) {
  return m_host.ControlSaveParameters(filename);
}
