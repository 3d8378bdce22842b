// IAMDroppedFrames on the filter: the pin's frame bookkeeping of the current run.
#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/tarn_capture_stream.h"

// The camera is checked before the pointer, so a null pointer without a camera gives E_UNEXPECTED.
// A filter without a pin reports 0 and succeeds.
STDMETHODIMP CTarnCapture::GetNumDropped(long* dropped) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (dropped == nullptr) return E_POINTER;
  *dropped = m_pPin != nullptr ? m_pPin->GetFrameCounts().dropped : 0;
  Trace(kTraceEntryExit, "~%d~ IAMDroppedFrames / %s <<- (num dropped==%d)\n", m_traceNumber,
        "CTarnCapture::GetNumDropped", static_cast<int>(*dropped));
  return S_OK;
}

STDMETHODIMP CTarnCapture::GetNumNotDropped(long* notDropped) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (notDropped == nullptr) return E_POINTER;
  *notDropped = m_pPin != nullptr ? m_pPin->GetFrameCounts().delivered : 0;
  Trace(kTraceEntryExit, "~%d~ IAMDroppedFrames / %s <<- (num not dropped==%d)\n", m_traceNumber,
        "CTarnCapture::GetNumNotDropped", static_cast<int>(*notDropped));
  return S_OK;
}

// Writes through neither pointer: the result is E_POINTER for a null count and E_NOTIMPL
// otherwise, with or without a camera.
STDMETHODIMP CTarnCapture::GetDroppedInfo(long size, long*, long* copied) {
  Trace(kTraceEntryExit, "~%d~ IAMDroppedFrames / %s --> NOT IMPLEMENTED (size==%d)\n", m_traceNumber,
        "CTarnCapture::GetDroppedInfo", static_cast<int>(size));
  if (copied == nullptr) return E_POINTER;
  return E_NOTIMPL;
}

// Computes the size from the geometry of the active image memory, not from delivered frames. The
// pitch is fetched but not used, so line padding is not counted.
STDMETHODIMP CTarnCapture::GetAverageFrameSize(long* averageSize) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (averageSize == nullptr) return E_POINTER;
  char* address = nullptr;
  INT memoryId = 0;
  INT width = 0, height = 0, bits = 0, pitch = 0;
  *averageSize = 0;
  // If either call fails, the size stays 0 and the method still succeeds. The product is 64-bit:
  // 10000 x 10000 at 32 bits is 3,200,000,000 bits, too many for an int, yet gives 400,000,000
  // bytes.
  if (m_pCam->GetActiveImageMem(&address, &memoryId) == 0 &&
      m_pCam->InquireImageMem(address, memoryId, &width, &height, &bits, &pitch) == 0)
    *averageSize = static_cast<long>(static_cast<LONGLONG>(width) * height * bits / 8);
  Trace(kTraceEntryExit, "~%d~ IAMDroppedFrames / %s <<- (average size==%d)\n", m_traceNumber,
        "CTarnCapture::GetAverageFrameSize", static_cast<int>(*averageSize));
  return S_OK;
}
