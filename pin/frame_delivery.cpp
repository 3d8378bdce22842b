// Sample delivery: the newest camera frame into each media sample, time stamps one frame period
// apart, and the quality messages from downstream.
#include <cmath>
#include <cstring>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/capture_filter_port.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr const char kFillBuffer[] = "CTarnCaptureStream::FillBuffer";
constexpr double kUnitsPerSecond = 10000000.0;
// The period of a camera whose rate cannot be read, when the connection names none either.
constexpr REFERENCE_TIME kFallbackPeriod = 333333;

}  // namespace

HRESULT CTarnCaptureStream::FillBuffer(IMediaSample* sample) {
  LONGLONG since = DeliveryStageClock::Now();
  if (m_deliverSince != 0) m_stages.Add(DeliveryStageClock::kDeliver, m_deliverSince);
  m_deliverSince = 0;
  if (sample == nullptr) return E_POINTER;
  // A lent sample gets its memory with the frame.
  BYTE* data = nullptr;
  HRESULT hr = m_lending != nullptr ? S_OK : sample->GetPointer(&data);
  if (FAILED(hr) || (data == nullptr && m_lending == nullptr)) {
    Trace(kTraceError,
          "{%d} CSourceStream / %s: ERROR: Acquiring data pointer from media sample failed with code %#010x!\n",
          m_traceNumber, kFillBuffer, hr);
    return S_FALSE;
  }
  if (!CameraOpen() || m_stopping.load() != 0) return S_FALSE;

  // The graph pauses its filters downstream first: a frame taken while running may be copied only
  // after the filters below have left the running state. Such a frame is passed over like one
  // completed while paused, so no sample reaches a filter that no longer runs.
  for (;;) {
    hr = _WaitForRunningFrame();
    if (hr != S_OK) return hr;
    since = m_stages.Add(DeliveryStageClock::kWait, since);
    TakenFrame frame = {};
    if (!_TakeNewestFrame(&frame)) return S_FALSE;
    since = m_stages.Add(DeliveryStageClock::kLock, since);
    hr = m_lending != nullptr ? _LendFrame(frame, sample) : _CopyFrame(frame, data, sample->GetSize());
    if (hr != S_OK) return hr;
    since = m_stages.Add(DeliveryStageClock::kCopy, since);
    if (m_port->IsRunning()) break;
    if (m_lending != nullptr) m_lending->TakeBack(sample);
    _UncountDelivery();
  }
  hr = _StampSample(sample);
  m_deliverSince = m_stages.Add(DeliveryStageClock::kStamp, since);
  m_stages.CountSample();
  Trace(kTraceStreaming, "{%d} CSourceStream / %s <-- (status==%#010x)\n", m_traceNumber, kFillBuffer, hr);
  return hr;
}

// A live source delivers only while the graph runs: frames completed while it is paused are
// passed over (not counted as delivered or dropped), and downstream filters that take their
// output only when running never get a sample before.
HRESULT CTarnCaptureStream::_WaitForRunningFrame() {
  for (;;) {
    const HANDLE waits[] = {m_frameReadyEvent.Handle(), m_threadEndedEvent.Handle()};
    const DWORD result = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (result == WAIT_OBJECT_0 + 1) return S_FALSE;
    if (result == WAIT_TIMEOUT) {
      Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: TIMEOUT! (timeout==%d)\n", m_traceNumber, kFillBuffer,
            static_cast<int>(INFINITE));
      return S_FALSE;
    }
    if (result != WAIT_OBJECT_0) {
      Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Invalid wait result %d!\n", m_traceNumber, kFillBuffer,
            static_cast<int>(result));
      return S_FALSE;
    }
    if (m_port->IsRunning()) return S_OK;
    _PassOverNewestFrame();
  }
}

void CTarnCaptureStream::_UncountDelivery() {
  CAutoLock lock(&m_pinLock);
  --m_frames.delivered;
}

void CTarnCaptureStream::_PassOverNewestFrame() {
  CAutoLock lock(&m_pinLock);
  const int index = m_frames.lastImageIndex;
  if (index >= 0 && index < _RingCount()) m_ring[index].filled = 0;
}

// The pin lock covers only the choice of the newest entry; the camera's lock of that memory keeps
// the camera from writing into it while it is copied, so the copy needs no lock of the pin and
// the frame-event thread goes on counting frames meanwhile.
bool CTarnCaptureStream::_TakeNewestFrame(TakenFrame* frame) {
  {
    CAutoLock lock(&m_pinLock);
    ++m_frames.delivered;
    const int index = m_frames.lastImageIndex;
    if (index < 0 || index >= _RingCount()) return false;
    RingEntry& entry = m_ring[index];
    entry.filled = 0;
    *frame = TakenFrame{entry.address, entry.memoryId};
  }
  return Camera()->LockSeqBuf(static_cast<UINT>(frame->memoryId), frame->address);
}

// Copies the locked memory into the sample and unlocks it. The camera's own copy takes the padded
// image; a sample too small for it gets the unpadded bytes, as many as it holds. What the copy
// leaves of the sample is zeroed, so no bytes of an earlier frame go out again.
HRESULT CTarnCaptureStream::_CopyFrame(const TakenFrame& frame, BYTE* data, long size) {
  CTarn* camera = Camera();
  INT width = 0, height = 0, bits = 0, pitch = 0;
  int status = camera->InquireImageMem(frame.address, frame.memoryId, &width, &height, &bits, &pitch);
  if (status != 0) {
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Inquiring image memory failed with code %#010x!\n",
          m_traceNumber, kFillBuffer, status);
    camera->UnlockSeqBuf(static_cast<UINT>(frame.memoryId), frame.address);
    return S_FALSE;
  }
  Trace(kTraceStreaming, "{%d} CSourceStream / %s: Delivered buffer. (image id==%d)\n", m_traceNumber, kFillBuffer,
        frame.memoryId);
  const LONGLONG capacity = size > 0 ? size : 0;
  const LONGLONG padded = static_cast<LONGLONG>(pitch) * height;
  LONGLONG copied = 0;
  if (capacity < padded) {
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Buffers dont fit! ((%d x %d) < %d)\n", m_traceNumber,
          kFillBuffer, height, pitch, size);
    const LONGLONG image = std::llabs(static_cast<LONGLONG>(width) * height * (bits / 8));
    copied = image < capacity ? image : capacity;
    std::memcpy(data, frame.address, static_cast<size_t>(copied));
  } else if (padded > 0) {
    camera->CopyImageMem(frame.address, frame.memoryId, reinterpret_cast<char*>(data));
    copied = padded;
  }
  if (copied < capacity) std::memset(data + copied, 0, static_cast<size_t>(capacity - copied));
  return camera->UnlockSeqBuf(static_cast<UINT>(frame.memoryId), frame.address) ? S_OK : S_FALSE;
}

// Start = the end of the previous sample, plus what downstream reported late since.
HRESULT CTarnCaptureStream::_StampSample(IMediaSample* sample) {
  const REFERENCE_TIME period = m_framePeriod.load();
  REFERENCE_TIME start = m_nextMediaTime;
  REFERENCE_TIME end = start + period;
  m_nextMediaTime = end;
  HRESULT hr = sample->SetMediaTime(&start, &end);
  if (FAILED(hr))
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Setting sample media time failed with code %#010x!\n",
          m_traceNumber, kFillBuffer, hr);
  start = m_nextSampleTime + m_pendingLateness.exchange(0);
  end = start + period;
  m_nextSampleTime = end;
  hr = sample->SetTime(&start, &end);
  if (FAILED(hr))
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Setting sample time failed with code %#010x!\n", m_traceNumber,
          kFillBuffer, hr);
  hr = sample->SetSyncPoint(TRUE);
  if (FAILED(hr))
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Setting sync point failed with code %#010x!\n", m_traceNumber,
          kFillBuffer, hr);
  return hr;
}

void CTarnCaptureStream::FrameRateChanged() { m_framePeriod.store(_ReadFramePeriod()); }

// A camera whose rate cannot be read (the query answers -1) keeps the period of the connected
// format, so the time stamps still advance.
REFERENCE_TIME CTarnCaptureStream::_ReadFramePeriod() {
  CTarn* camera = Camera();
  const double rate = camera != nullptr ? camera->GetFrameRate() : -1.0;
  if (rate > 0.0 && std::isfinite(rate)) {
    const REFERENCE_TIME period = static_cast<REFERENCE_TIME>(kUnitsPerSecond / rate);
    return period > 0 ? period : 1;
  }
  const CMediaType& connected = CurrentMediaType();
  if (connected.formattype == FORMAT_VideoInfo && connected.pbFormat != nullptr &&
      connected.cbFormat >= sizeof(VIDEOINFOHEADER)) {
    const REFERENCE_TIME period = reinterpret_cast<const VIDEOINFOHEADER*>(connected.pbFormat)->AvgTimePerFrame;
    if (period > 0) return period;
  }
  return kFallbackPeriod;
}

STDMETHODIMP CTarnCaptureStream::Notify(IBaseFilter*, Quality quality) {
  Trace(kTraceQuality, "{%d} %s --> (quality.proportion==%d)\n", m_traceNumber, "CTarnCaptureStream::Notify",
        static_cast<int>(quality.Proportion));
  CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (quality.Proportion != 1000 && quality.Proportion > 0) {
    const double rate = camera->GetFrameRate();
    double newRate = 0.0;
    if (rate > 0.0 && camera->SetFrameRate(rate * quality.Proportion / 1000.0, &newRate) == 0) FrameRateChanged();
  }
  if (quality.Late > 0) {
    const REFERENCE_TIME period = m_framePeriod.load();
    m_pendingLateness.fetch_add(quality.Late);
    CAutoLock lock(&m_pinLock);
    m_frames.dropped += static_cast<LONG>(quality.Late / (period > 0 ? period : _ReadFramePeriod()));
  }
  return S_OK;
}
