// Zero-copy delivery: the ring's memories lent downstream in the samples of the pin's own
// allocator, read-only, instead of copied into samples of another allocator.
#include <vfwmsgs.h>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr const char kName[] = "CTarnCaptureStream::DecideAllocator";

// The line length in bytes of the connected video format (rows of whole DWORDs), 0 when the
// format is not one the camera's memory could be for.
LONG FormatStride(const CMediaType& type, int width, int height, int bitsPerPixel) {
  if (type.formattype != FORMAT_VideoInfo || type.pbFormat == nullptr || type.cbFormat < sizeof(VIDEOINFOHEADER))
    return 0;
  const BITMAPINFOHEADER& header = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
  const LONG rows = header.biHeight < 0 ? -header.biHeight : header.biHeight;
  if (header.biWidth != width || rows != height || header.biBitCount != bitsPerPixel) return 0;
  return (header.biWidth * header.biBitCount + 31) / 32 * 4;
}

// Downstream filters that write into buffers of the allocator their input pin was given, which
// lent samples, memories only the camera fills, cannot be: Wine's Smart Tee takes two buffers of
// it for every sample it receives and copies the sample into them, one per output pin.
const CLSID* const kWritersIntoTheirInputAllocator[] = {&CLSID_SmartTee};

bool WritesIntoItsInputAllocator(IMemInputPin* input) {
  IPin* pin = nullptr;
  PIN_INFO info = {};
  CLSID filter = CLSID_NULL;
  if (SUCCEEDED(input->QueryInterface(IID_IPin, reinterpret_cast<void**>(&pin))) &&
      SUCCEEDED(pin->QueryPinInfo(&info)) && info.pFilter != nullptr)
    info.pFilter->GetClassID(&filter);
  if (info.pFilter != nullptr) info.pFilter->Release();
  if (pin != nullptr) pin->Release();
  for (const CLSID* writer : kWritersIntoTheirInputAllocator)
    if (IsEqualCLSID(filter, *writer)) return true;
  return false;
}

}  // namespace

HRESULT CTarnCaptureStream::DecideAllocator(IMemInputPin* pin, IMemAllocator** allocator) {
  if (pin == nullptr || allocator == nullptr) return E_POINTER;
  *allocator = nullptr;
  CAutoLock lock(m_pFilter->pStateLock());
  _RetireLentRing();
  if (m_zeroCopy) {
    _FreeImageMems();
    const HRESULT hr = _LendCameraMemories(pin, allocator);
    if (hr == S_OK) return S_OK;
    Trace(kTraceInfo, "{%d} %s: Copying frames: the camera's memories cannot be lent (%#010x)\n", m_traceNumber, kName,
          hr);
  }
  return CSourceStream::DecideAllocator(pin, allocator);
}

// S_OK with the lent ring in place; anything else leaves the copy path to negotiate.
HRESULT CTarnCaptureStream::_LendCameraMemories(IMemInputPin* pin, IMemAllocator** allocator) {
  CTarn* camera = Camera();
  if (camera == nullptr || !CameraOpen()) return E_UNEXPECTED;
  ALLOCATOR_PROPERTIES needs = {};
  pin->GetAllocatorRequirements(&needs);
  Trace(kTraceInfo, "{%d} %s: Downstream asks for %ld buffers, alignment %ld, prefix %ld\n", m_traceNumber, kName,
        needs.cBuffers, needs.cbAlign, needs.cbPrefix);
  // A filter that holds more samples than the ring lends, or wants buffers to write, would stall.
  if (needs.cBuffers > kLentSampleCount) return VFW_E_SIZENOTSET;
  if (WritesIntoItsInputAllocator(pin)) return VFW_E_NO_ALLOCATOR;

  const int bytesPerPixel = camera->GetBytesPerPixel(camera->GetColorMode());
  const int width = camera->GetImageWidth();
  const int height = camera->GetImageHeight();
  const LONG stride = FormatStride(CurrentMediaType(), width, height, 8 * bytesPerPixel);
  // The samples carry the camera's lines as they are: the format's rows must be the pixels alone.
  if (bytesPerPixel <= 0 || stride == 0 || stride != static_cast<LONG>(width) * bytesPerPixel)
    return VFW_E_TYPE_NOT_ACCEPTED;

  Microsoft::WRL::ComPtr<CCameraMemoryAllocator> lent;
  HRESULT hr = CCameraMemoryAllocator::Create(camera, {width, height, 8 * bytesPerPixel, stride}, m_traceNumber,
                                              lent.GetAddressOf());
  if (FAILED(hr)) return hr;
  ALLOCATOR_PROPERTIES request = needs;
  ALLOCATOR_PROPERTIES actual = {};
  hr = lent->SetProperties(&request, &actual);
  if (SUCCEEDED(hr)) hr = pin->NotifyAllocator(lent.Get(), TRUE);
  if (FAILED(hr)) {
    lent->Retire();
    return hr;
  }

  for (int i = 0; i < kLentMemoryCount; ++i) {
    const CCameraMemoryAllocator::Memory memory = lent->MemoryAt(i);
    m_ring[i] = RingEntry{memory.address, memory.memoryId, 0};
  }
  if (!_QueueRing(kLentMemoryCount)) {
    m_ring = {};
    lent->Retire();
    return E_FAIL;
  }
  m_lending = lent;
  Trace(kTraceInfo, "{%d} %s: Lending %d camera memories of %d bytes in %d read-only samples\n", m_traceNumber, kName,
        _RingCount(), static_cast<int>(actual.cbBuffer), static_cast<int>(actual.cBuffers));
  *allocator = lent.Detach();
  return S_OK;
}

HRESULT CTarnCaptureStream::BreakConnect() {
  {
    CAutoLock lock(m_pFilter->pStateLock());
    _RetireLentRing();
  }
  return CSourceStream::BreakConnect();
}

void CTarnCaptureStream::CameraClosing() {
  CAutoLock lock(m_pFilter->pStateLock());
  if (m_lending != nullptr) m_lending->DetachCamera();
  _RetireLentRing();
}

void CTarnCaptureStream::_RetireLentRing() {
  if (m_lending == nullptr) return;
  m_lending->Retire();
  m_lending.Reset();
  m_ring = {};
}

HRESULT CTarnCaptureStream::_LendFrame(const TakenFrame& frame, IMediaSample* sample) {
  const HRESULT hr = m_lending->Lend(sample, frame.memoryId);
  if (SUCCEEDED(hr)) return S_OK;
  Trace(kTraceError, "{%d} CSourceStream / %s: ERROR: Lending image mem %d failed with code %#010x!\n", m_traceNumber,
        "CTarnCaptureStream::FillBuffer", frame.memoryId, hr);
  Camera()->UnlockSeqBuf(static_cast<UINT>(frame.memoryId), frame.address);
  return S_FALSE;
}
