/*
 * Passes the sensor scaler setting, its information record and the image size between the
 * application and the camera object. Scaler methods start from Call, image size methods from
 * CallImageSize, which differ in interface name and failure codes. The two methods that test an
 * argument themselves run Check first, so a failure from Check is returned ahead of their own.
 */
#include "interfaces/scaler_controls.h"

#include <climits>

namespace {

// A camera without a sensor scaler answers 155 to both of its entry points.
constexpr controls::InterfaceTraits kSensorScaler = {"ITarnCapture", E_POINTER, HRESULT_FROM_WIN32(ERROR_NOT_FOUND)};
constexpr controls::InterfaceTraits kImageSize = {"ITarnResample", E_INVALIDARG};

constexpr char kScalerErrorText[] = "SensorScaler to device";
constexpr char kWidthErrorText[] = "Retrieving image width";

}  // namespace

CTarnScalerControls::CTarnScalerControls(ICaptureControlHost& host) : ControlInterface(host, kSensorScaler) {}

// Builds the Method directly because Call is tied to the scaler traits given to the constructor.
controls::Method CTarnScalerControls::CallImageSize(const char* name) const { return {m_host, kImageSize, name}; }

STDMETHODIMP CTarnScalerControls::SetSensorScaler(UINT mode, double factor) {
  return Call(__func__).Geometry([&](CTarn& c) { return c.SetSensorScaler(mode, factor); }, kScalerErrorText);
}

// The record is the camera library's, written by it into the caller's memory.
STDMETHODIMP CTarnScalerControls::GetSensorScalerInfo(void* info, UINT size) {
  const controls::Method method = Call(__func__);
  const HRESULT hr = method.Check(info);
  if (FAILED(hr)) return hr;
  // The camera object takes the size as an int: 2147483647 still passes, while 2147483648 would
  // turn negative in the cast below.
  if (size > static_cast<UINT>(INT_MAX)) return method.Invalid("a record of %u bytes", size);
  return method.Set([&](CTarn& c) { return c.GetSensorScalerInfo(info, static_cast<int>(size)); }, kScalerErrorText);
}

STDMETHODIMP CTarnScalerControls::GetScalerImageWidth(long* width) {
  return CallImageSize(__func__).Value(
      width, [](CTarn& c) { return c.GetImageWidth(); }, kWidthErrorText);
}

STDMETHODIMP CTarnScalerControls::GetScalerImageHeight(long* height) {
  return CallImageSize(__func__).Value(
      height, [](CTarn& c) { return c.GetImageHeight(); }, "Retrieving image height");
}

STDMETHODIMP CTarnScalerControls::SetImageSize(long width, long height) {
  const controls::Method method = CallImageSize(__func__);
  const HRESULT hr = method.Check();
  if (FAILED(hr)) return hr;
  // Zero is refused as well: 0x480 stops here, while 1x1 goes on to the camera object.
  if (width <= 0 || height <= 0) return method.Invalid("an image size of %ldx%ld", width, height);
  return method.Geometry([&](CTarn& c) { return c.SetImageSize(width, height); }, "Setting image size %ldx%ld", width,
                         height);
}
