/*
 * Answers the digital zoom interface through the shapes of Method: Query for support, Read for
 * scalar values and Set for the change. The list of factors is the exception, because its length
 * must first be asked from the camera, so that method runs the checks and the copy itself.
 */
#include "interfaces/digital_zoom_controls.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr controls::InterfaceTraits kTarnDigitalZoom = {"ITarnDigitalZoom", E_INVALIDARG};

// Used by three reads; the method name in the trace tells them apart.
const char kFactorText[] = "Retrieving zoom factor of sensor's digital zoom feature";
const char kListText[] = "Retrieving supported zoom factors of sensor's digital zoom feature";

}  // namespace

CTarnDigitalZoomControls::CTarnDigitalZoomControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnDigitalZoom) {}

STDMETHODIMP CTarnDigitalZoomControls::DigitalZoom_IsSupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsDigitalZoomSupported(); });
}

STDMETHODIMP CTarnDigitalZoomControls::DigitalZoom_GetNumZoomFactors(UINT* count) {
  return Call(__func__).Read(&CTarn::GetNumZoomFactors,
                             "Retrieving number of zoom factors of sensor's digital zoom feature", count);
}

// size counts bytes, not elements, and a buffer too small is refused before any factor is read.
STDMETHODIMP CTarnDigitalZoomControls::DigitalZoom_GetZoomFactors(double* factors, UINT size) {
  const controls::Method method = Call(__func__);
  HRESULT hr = method.Check(factors);
  if (FAILED(hr)) return hr;
  INT count = 0;
  const int status = method.Camera().GetNumZoomFactors(&count);
  if (status != 0) return method.Failed(status, kListText);
  // A negative count would turn into a huge unsigned number below; -1 stands in as the status for
  // the trace.
  if (count < 0) return method.Failed(-1, kListText);
  // Computed in 64 bits so the product cannot wrap: 3 factors need 24 bytes.
  const unsigned long long needed = 1ULL * sizeof(double) * static_cast<unsigned>(count);
  if (needed > size)
    return method.Invalid("uiSize(%u) holds fewer than the camera's %d zoom factors", size, static_cast<int>(count));
  // With nothrow, a failed allocation gives null instead of an exception crossing the COM
  // boundary. A count of 0 still yields a non-null pointer.
  std::unique_ptr<double[]> local(new (std::nothrow) double[count]());
  if (!local) return E_OUTOFMEMORY;
  // The camera fills the local array, so the caller's buffer stays untouched on failure.
  hr = method.Set([&](CTarn& c) { return c.GetZoomFactors(local.get(), static_cast<UINT>(needed)); }, kListText);
  if (SUCCEEDED(hr)) std::copy(local.get(), local.get() + count, factors);
  return hr;
}

STDMETHODIMP CTarnDigitalZoomControls::DigitalZoom_GetZoomFactor(double* factor) {
  return Call(__func__).Read(&CTarn::GetZoomFactor, kFactorText, factor);
}

// The factor is captured by value and passed on without a range check here.
STDMETHODIMP CTarnDigitalZoomControls::DigitalZoom_SetZoomFactor(double factor) {
  return Call(__func__).Set([factor](CTarn& c) { return c.SetZoomFactor(factor); },
                            "Setting zoom factor of sensor's digital zoom feature");
}

STDMETHODIMP CTarnDigitalZoomControls::DigitalZoom_GetZoomFactorDefault(double* factor) {
  return Call(__func__).Read(&CTarn::GetDefaultZoomFactor, kFactorText, factor);
}

STDMETHODIMP CTarnDigitalZoomControls::DigitalZoom_GetZoomFactorRange(double* minimum, double* maximum,
                                                                      double* increment) {
  return Call(__func__).Read(&CTarn::GetZoomFactorRange, kFactorText, minimum, maximum, increment);
}
