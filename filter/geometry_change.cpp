// The filter's side of a change of the camera's picture geometry through the control interfaces:
// made only while the filter is stopped, and the pin's format following the camera's new size.
#include <vfwmsgs.h>

#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/tarn_capture_stream.h"

namespace {

struct ImageSize {
  int width;
  int height;
  bool operator==(const ImageSize& other) const { return width == other.width && height == other.height; }
};

ImageSize SizeOf(const CTarn& camera) { return {camera.GetImageWidth(), camera.GetImageHeight()}; }

}  // namespace

// The state lock keeps a Run or Pause from coming between the check and the camera call: the
// graph never starts a camera whose size no longer fits the pin's memories.
HRESULT CTarnCapture::ControlChangeGeometry(const char* method, CameraOperation change, int* status) {
  ImageSize before = {}, after = {};
  {
    CAutoLock lock(m_pLock);
    if (m_State != State_Stopped) {
      Trace(kTraceError, "{%d} CTarnCapture::%s: ERROR: Bad state: not stopped!\n", m_traceNumber, method);
      return VFW_E_NOT_STOPPED;
    }
    before = SizeOf(*m_pCam);
    *status = change(*m_pCam);
    if (*status != 0) return S_OK;
    after = SizeOf(*m_pCam);
  }
  // A change that keeps the size (a move of the AOI, a format of the same size) keeps the pin's format:
  // setting it again would configure the camera anew from it (frame rate, the stored measurement
  // areas) and undo part of what the change made.
  if (after == before && after.width > 0 && after.height > 0) return S_OK;
  const HRESULT hr = m_pPin != nullptr ? m_pPin->RestoreFormatFromCamera() : E_UNEXPECTED;
  if (FAILED(hr))
    Trace(kTraceError, "~%d~ CTarnCapture::%s: ERROR: Cannot set the format of the new image size! (hr==%#010x)\n",
          m_traceNumber, method, static_cast<unsigned>(hr));
  return hr;
}
