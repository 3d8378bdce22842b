// The frame-event thread: turns the camera's frame and transfer-failed events into the ring's
// bookkeeping and one frame-ready signal per frame.
#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr const char kName[] = "CTarnCaptureStream::_FrameEventThrdProc";
constexpr INT kStopWait = 0x4000;

}  // namespace

bool CTarnCaptureStream::_FrameEventThrdProc(BYTE, void* pin) {
  static_cast<CTarnCaptureStream*>(pin)->_RunFrameEvents();
  return false;  // once per activation
}

// Every way out sets m_threadEndedEvent, the early returns included, so a wait on that event ends
// even when the loop never ran.
void CTarnCaptureStream::_RunFrameEvents() {
  CTarn* camera = Camera();
  if (camera == nullptr) {
    m_threadEndedEvent.Set();
    return;
  }
  if (!camera->IsLoaded() || !CameraOpen() || !_EventsValid()) {
    Trace(
        kTraceError,
        "{%d} %s: ERROR: Invalid state! Quitting frame event thread! (loaded==%d, open==%d, frame event==%p, transfer "
        "failed event==%p, quit event==%p)\n",
        m_traceNumber, kName, camera->IsLoaded() ? 1 : 0, CameraOpen() ? 1 : 0, m_frameEvent.Handle(),
        m_transferFailedEvent.Handle(), m_quitEvent.Handle());
    m_threadEndedEvent.Set();
    return;
  }
  if (!_RingFitsCamera()) {
    m_threadEndedEvent.Set();
    return;
  }

  // The order fixes both the case numbers below and the priority: when several events are
  // signalled the wait reports the lowest index, so a pending frame is handled before a quit
  // request.
  const HANDLE waits[] = {m_frameEvent.Handle(), m_transferFailedEvent.Handle(), m_quitEvent.Handle()};
  for (bool running = true; running;) {
    DWORD result = WaitForMultipleObjects(3, waits, FALSE, INFINITE);
    switch (result) {
      case WAIT_OBJECT_0:
        _OnFrameEvent();
        break;
      case WAIT_OBJECT_0 + 1:
        _OnTransferFailed();
        break;
      case WAIT_OBJECT_0 + 2:
        running = false;
        break;
      // A failed wait ends up here too; going on would repeat it at once and spin.
      default:
        Trace(kTraceError, "{%d} %s: ERROR: Invalid wait event %d!\n", m_traceNumber, kName, static_cast<int>(result));
        running = false;
        break;
    }
  }

  if (CameraOpen() && camera->IsLive()) {
    int status = camera->StopLiveVideo(kStopWait);
    if (status != 0)
      Trace(kTraceError, "{%d} %s: ERROR: Stopping live video failed with code %#010x! (last error==%s)\n",
            m_traceNumber, kName, status, camera->GetLastErrorText());
  }
  m_threadEndedEvent.Set();
  CAutoLock lock(&m_pinLock);
  // At zero, a filled mark left over from this run does not count as a dropped frame when the next
  // run begins.
  m_frames.received = 0;
}

// The ring must have the camera's current size and depth, or the copies would not fit.
bool CTarnCaptureStream::_RingFitsCamera() {
  CTarn* camera = Camera();
  INT width = 0, height = 0, bits = 0, pitch = 0;
  int status = camera->InquireImageMem(m_ring[0].address, m_ring[0].memoryId, &width, &height, &bits, &pitch);
  if (status != 0) {
    Trace(kTraceError, "{%d} %s: ERROR: Inquiring image memory failed with code %#010x!\n", m_traceNumber, kName,
          status);
    return false;
  }
  const int cameraWidth = camera->GetImageWidth();
  const int cameraHeight = camera->GetImageHeight();
  // The inquiry gives the depth in bits, the camera in bytes: 3 bytes per pixel become 24, which a
  // ring of 32-bit memories fails to match.
  const int cameraBits = 8 * camera->GetBytesPerPixel(camera->GetColorMode());
  if (width != cameraWidth || height != cameraHeight || bits != cameraBits) {
    Trace(kTraceError,
          "{%d} %s: ERROR: Invalid state! Memory doesnt fit! Quitting frame event thread! (%d x %d x %d != %d x %d x "
          "%d)\n",
          m_traceNumber, kName, width, height, bits, cameraWidth, cameraHeight, cameraBits);
    return false;
  }
  return true;
}

// The camera is asked for its newest memory outside the pin lock: the lock covers only the ring's
// bookkeeping, so FillBuffer never waits for a library call of this thread.
void CTarnCaptureStream::_OnFrameEvent() {
  CTarn* camera = Camera();
  const int index = _FindImageMem(camera->GetLastSeqBuf());
  // No address, or one outside the ring, gives -1: the event then changes no counter and signals
  // nothing.
  if (index < 0) return;
  LONG received = 0;
  {
    CAutoLock lock(&m_pinLock);
    m_frames.lastImageIndex = index;
    // The mark is tested before it is set again: if it is still on, the earlier image was
    // overwritten before anything cleared it. For the first frame received is 0, so a stale mark
    // is ignored.
    if (m_ring[index].filled != 0 && m_frames.received > 0) ++m_frames.dropped;
    m_ring[index].filled = 1;
    received = ++m_frames.received;
  }
  Trace(kTraceStreaming,
        "{%d} %s: Received event 'frame'. (num received frames==%d, num VSync==%d, last image index==%d)\n",
        m_traceNumber, kName, static_cast<int>(received), camera->GetVsyncCount(), index);
  // Signalled last, so a thread woken by it finds lastImageIndex and the filled mark already
  // updated.
  m_frameReadyEvent.Set();
}

// A failed transfer counts as received but marks no entry and signals nothing: five frames plus
// one failure give received 6 and transferFailures 1.
void CTarnCaptureStream::_OnTransferFailed() {
  CAutoLock lock(&m_pinLock);
  ++m_frames.transferFailures;
  ++m_frames.received;
}
