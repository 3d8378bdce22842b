// Sample delivery: the newest camera frame into each media sample, time stamps one frame period
// apart, and the quality messages from downstream.
#include <cmath>
#include <cstring>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr const char kFillBuffer[] = "CTarnCaptureStream::FillBuffer";
constexpr double kUnitsPerSecond = 10000000.0;
// The period of a camera whose rate cannot be read, when the connection names none either.
constexpr REFERENCE_TIME kFallbackPeriod = 333333;

}  // namespace

HRESULT CTarnCaptureStream::FillBuffer(IMediaSample* sample) {
  if (sample == nullptr) return E_POINTER;
  BYTE* data = nullptr;
  HRESULT hr = sample->GetPointer(&data);
  if (FAILED(hr) || data == nullptr) {
    Trace(kTraceError,
          "{%d} CSourceStream / %s: ERROR: Acquiring data pointer from media sample failed with code %#010x!\n",
          m_traceNumber, kFillBuffer, hr);
    return S_FALSE;
  }
  if (!CameraOpen() || InterlockedCompareExchange(&m_stopping, 0, 0) != 0) return S_FALSE;

  // A live source delivers only while the graph runs: frames completed while it is paused are
  // passed over (not counted as delivered or dropped), and downstream filters that take their
  // output only when running never get a sample before.
  for (;;) {
    const HANDLE waits[] = {m_hFrameReadyEvent, m_hThreadEndedEvent};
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
    if (m_pTarnFilter->IsRunningUnlocked()) break;
    _PassOverNewestFrame();
  }
  hr = _TakeNewestFrame(sample, data, sample->GetSize());
  Trace(kTraceStreaming, "{%d} CSourceStream / %s <-- (status==%#010x)\n", m_traceNumber, kFillBuffer, hr);
  return hr;
}

void CTarnCaptureStream::_PassOverNewestFrame() {
  CAutoLock lock(&m_pinLock);
  const int index = m_pTarnFilter->m_frames.lastImageIndex;
  if (index >= 0 && index < m_imageMemCount) m_ring[index].filled = 0;
}

HRESULT CTarnCaptureStream::_TakeNewestFrame(IMediaSample* sample, BYTE* data, long size) {
  CAutoLock lock(&m_pinLock);
  CTarnCapture::FrameCounts& frames = m_pTarnFilter->m_frames;
  ++frames.delivered;
  if (frames.lastImageIndex < 0 || frames.lastImageIndex >= m_imageMemCount) return S_FALSE;
  RingEntry& entry = m_ring[frames.lastImageIndex];
  entry.filled = 0;
  CTarn* camera = Camera();
  if (!camera->LockSeqBuf(static_cast<UINT>(entry.memoryId), entry.address)) return S_FALSE;
  HRESULT hr = _CopyFrame(entry, data, size);
  if (!camera->UnlockSeqBuf(static_cast<UINT>(entry.memoryId), entry.address) || hr != S_OK) return S_FALSE;
  _StampSample(sample);
  hr = sample->SetSyncPoint(TRUE);
  if (FAILED(hr))
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Setting sync point failed with code %#010x!\n", m_traceNumber,
          kFillBuffer, hr);
  return hr;
}

// Copies the locked memory into the sample. The camera's own copy takes the padded image; a
// sample too small for it gets the unpadded bytes, as many as it holds. What the copy leaves
// of the sample is zeroed, so no bytes of an earlier frame go out again.
HRESULT CTarnCaptureStream::_CopyFrame(const RingEntry& entry, BYTE* data, long size) {
  CTarn* camera = Camera();
  INT width = 0, height = 0, bits = 0, pitch = 0;
  int status = camera->InquireImageMem(entry.address, entry.memoryId, &width, &height, &bits, &pitch);
  if (status != 0) {
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Inquiring image memory failed with code %#010x!\n",
          m_traceNumber, kFillBuffer, status);
    return S_FALSE;
  }
  Trace(kTraceStreaming, "{%d} CSourceStream / %s: Delivered buffer. (image id==%d)\n", m_traceNumber, kFillBuffer,
        entry.memoryId);
  const LONGLONG capacity = size > 0 ? size : 0;
  const LONGLONG padded = static_cast<LONGLONG>(pitch) * height;
  LONGLONG copied = 0;
  if (capacity < padded) {
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Buffers dont fit! ((%d x %d) < %d)\n", m_traceNumber,
          kFillBuffer, height, pitch, size);
    const LONGLONG image = std::llabs(static_cast<LONGLONG>(width) * height * (bits / 8));
    copied = image < capacity ? image : capacity;
    std::memcpy(data, entry.address, static_cast<size_t>(copied));
  } else if (padded > 0) {
    camera->CopyImageMem(entry.address, entry.memoryId, reinterpret_cast<char*>(data));
    copied = padded;
  }
  if (copied < capacity) std::memset(data + copied, 0, static_cast<size_t>(capacity - copied));
  return S_OK;
}

void CTarnCaptureStream::_StampSample(IMediaSample* sample) {
  REFERENCE_TIME start = m_nextMediaTime;
  m_nextMediaTime = start + _FramePeriod();
  REFERENCE_TIME end = m_nextMediaTime;
  HRESULT hr = sample->SetMediaTime(&start, &end);
  if (FAILED(hr))
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Setting sample media time failed with code %#010x!\n",
          m_traceNumber, kFillBuffer, hr);
  start = m_nextSampleTime;
  m_nextSampleTime = start + _FramePeriod();
  end = m_nextSampleTime;
  hr = sample->SetTime(&start, &end);
  if (FAILED(hr))
    Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Setting sample time failed with code %#010x!\n", m_traceNumber,
          kFillBuffer, hr);
}

// A camera whose rate cannot be read (the query answers -1) keeps the period of the connected
// format, so the time stamps still advance.
REFERENCE_TIME CTarnCaptureStream::_FramePeriod() {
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
    if (rate > 0.0) camera->SetFrameRate(rate * quality.Proportion / 1000.0, &newRate);
  }
  if (quality.Late > 0) {
    CAutoLock lock(&m_pinLock);
    m_nextSampleTime += quality.Late;
    m_pTarnFilter->m_frames.dropped += static_cast<LONG>(quality.Late / _FramePeriod());
  }
  return S_OK;
}
