// The ring of camera image memories and the buffer negotiation that sizes it with the samples.
#include <vfwmsgs.h>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/tarn_capture_stream.h"

bool CTarnCaptureStream::_AllocImageMems(int width, int height, int bitsPerPixel) {
  static const char kName[] = "CTarnCaptureStream::_AllocImageMems";
  CTarn* camera = Camera();
  if (camera == nullptr) return false;
  for (int i = 0; i < kImageMemCount; ++i) {
    char* address = nullptr;
    INT memoryId = 0;
    int status = camera->AllocImageMem(width, height, bitsPerPixel, &address, &memoryId);
    if (status != 0) {
      Trace(kTraceError, "{%d} %s: ERROR: Allocating image mem #%d failed with code %#010x!\n", m_traceNumber, kName, i,
            status);
      return false;
    }
    m_ring[i] = RingEntry{address, memoryId, 0};
  }
  return _QueueRing(kImageMemCount);
}

bool CTarnCaptureStream::_QueueRing(int count) {
  static const char kName[] = "CTarnCaptureStream::_QueueRing";
  CTarn* camera = Camera();
  if (camera == nullptr) return false;
  camera->ClearSequence();
  for (int i = 0; i < count; ++i) {
    if (!camera->AddToSequence(static_cast<UINT>(m_ring[i].memoryId), m_ring[i].address)) {
      Trace(kTraceError, "{%d} %s: ERROR: Adding image mem #%d to sequence failed!\n", m_traceNumber, kName, i);
      return false;
    }
    m_ring[i].filled = 0;
  }
  return true;
}

// The copy path's ring only: a lent ring's memories are its allocator's.
void CTarnCaptureStream::_FreeImageMems() {
  if (m_lending != nullptr) return;
  CTarn* camera = Camera();
  for (int i = 0; i < kImageMemCount; ++i) {
    if (camera != nullptr && m_ring[i].address != nullptr) camera->FreeImageMem(m_ring[i].address, m_ring[i].memoryId);
    m_ring[i] = RingEntry{};
  }
}

int CTarnCaptureStream::_FindImageMem(const char* address) const {
  if (address == nullptr) return -1;
  for (int i = 0; i < _RingCount(); ++i)
    if (m_ring[i].address == address) return i;
  return -1;
}

// The samples and the ring take the camera's current size and colour mode, whatever the
// negotiated type says: the stream configuration brings the camera in line before it reconnects.
HRESULT CTarnCaptureStream::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) {
  static const char kName[] = "CTarnCaptureStream::DecideBufferSize";
  CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (allocator == nullptr || request == nullptr) return E_POINTER;
  CAutoLock lock(m_pFilter->pStateLock());

  const int bytesPerPixel = camera->GetBytesPerPixel(camera->GetColorMode());
  const int width = camera->GetImageWidth();
  const int height = camera->GetImageHeight();
  const LONGLONG bytes = static_cast<LONGLONG>(width) * height * bytesPerPixel;
  if (width <= 0 || height <= 0 || bytesPerPixel <= 0 || bytes > MAXLONG) {
    Trace(kTraceError, "{%d} CBaseOutputPin / %s: ERROR: Invalid camera image! (%d x %d x %d)\n", m_traceNumber, kName,
          width, height, bytesPerPixel);
    return E_FAIL;
  }
  // Two buffers, so that a downstream filter may keep one sample while the next is filled: Wine's
  // Smart Tee mirrors the count into the allocator it shares with the AVI Mux, and the mux keeps
  // its last sample, so with one buffer the stream and the graph's Stop would block for good.
  request->cBuffers = 2;
  request->cbBuffer = static_cast<long>(bytes);
  Trace(kTraceInfo, "{%d} CBaseOutputPin / %s: Requesting %d buffers each %d bytes (%d x %d)\n", m_traceNumber, kName,
        request->cBuffers, request->cbBuffer, width, height);

  ALLOCATOR_PROPERTIES actual = {};
  HRESULT hr = allocator->SetProperties(request, &actual);
  if (FAILED(hr)) {
    Trace(kTraceError, "{%d} CBaseOutputPin / %s: ERROR: Setting properties to allocator failed with code %#010x!\n",
          m_traceNumber, kName, hr);
    return hr;
  }
  if (actual.cbBuffer < request->cbBuffer) {
    Trace(kTraceError,
          "{%d} CBaseOutputPin / %s: ERROR: Buffer size differs from properties! (buf size==%d < prop buf size==%d)\n",
          m_traceNumber, kName, actual.cbBuffer, request->cbBuffer);
    return E_FAIL;
  }
  _FreeImageMems();
  if (!_AllocImageMems(width, height, 8 * bytesPerPixel)) {
    Trace(kTraceError, "{%d} CBaseOutputPin / %s: ERROR: Allocating image mems failed!\n", m_traceNumber, kName);
    return E_FAIL;
  }
  return S_OK;
}
