// IAMStreamConfig on the pin: the formats it can produce with their capabilities, and choosing
// one, which configures the camera and reconnects a connected pin. A refused format changes
// nothing a caller can see: the camera, the pin's connection and what the pin offers stay as
// they were.
#include <dshow.h>
#include <vfwmsgs.h>
#include <wrl/client.h>

#include <cstring>

#include "camera/tarn.h"
#include "diag/guid_names.h"
#include "diag/media_type_dump.h"
#include "diag/trace.h"
#include "pin/camera_snapshot.h"
#include "pin/capture_filter_port.h"
#include "pin/device_configuration.h"
#include "pin/format_request.h"
#include "pin/stream_caps.h"
#include "pin/used_format.h"
#include "pin/tarn_capture_stream.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr const char kSetFormat[] = "CTarnCaptureStream::SetFormat";
constexpr const char kGetFormat[] = "CTarnCaptureStream::GetFormat";
constexpr const char kGetCaps[] = "CTarnCaptureStream::GetStreamCaps";
constexpr const char kGetCount[] = "CTarnCaptureStream::GetNumberOfCapabilities";

// A zeroed media type from the task allocator, as IAMStreamConfig hands them out.
MediaTypePtr AllocateMediaType() {
  MediaTypePtr type(static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE))));
  if (type != nullptr) ZeroMemory(type.get(), sizeof(AM_MEDIA_TYPE));
  return type;
}

}  // namespace

// Dereferences the camera without a test, so callers must have ruled out a null one first.
FormatRules CTarnCaptureStream::_FormatRules() const {
  const ICaptureFilterPort::FormatOptions options = m_port->StreamFormatOptions();
  CTarn* camera = Camera();
  return {static_cast<LONG>(camera->GetSensorMaxWidth()), static_cast<LONG>(camera->GetSensorMaxHeight()),
          m_rgb8ColorMode, options.useAbsHeight, options.useNegHeight};
}

STDMETHODIMP CTarnCaptureStream::GetNumberOfCapabilities(int* count, int* size) {
  if (Camera() == nullptr) return E_UNEXPECTED;
  if (count == nullptr || size == nullptr) return E_POINTER;
  CAutoLock lock(m_pFilter->pStateLock());
  *count = static_cast<int>(m_port->MediaTypes().size());
  *size = sizeof(VIDEO_STREAM_CONFIG_CAPS);
  Trace(kTraceEntryExit, "{%d} IAMStreamConfig / %s <<- (count==%d, size==%d)\n", m_traceNumber, kGetCount, *count,
        *size);
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::GetStreamCaps(int index, AM_MEDIA_TYPE** type, BYTE* caps) {
  Trace(kTraceEntryExit, "{%d} IAMStreamConfig / %s --> (format cap index==%d)\n", m_traceNumber, kGetCaps, index);
  // Cleared before the checks, so a failure, or the S_FALSE past the end, leaves the caller with
  // null rather than a stale pointer.
  if (type != nullptr) *type = nullptr;
  CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (index < 0) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: bad input: index==%d < 0!\n", m_traceNumber, kGetCaps, index);
    return E_INVALIDARG;
  }
  CAutoLock lock(m_pFilter->pStateLock());
  const MediaTypeList& list = m_port->MediaTypes();
  // Valid positions end one below the size: with 3 types, 2 is the last and 3 gives S_FALSE, the
  // sign for an enumerating caller to stop. The output pointers are tested only afterwards, so
  // null outputs with a position past the end also give S_FALSE.
  if (static_cast<size_t>(index) >= list.size()) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: bad input: index==%d > number of media types==%d!\n",
          m_traceNumber, kGetCaps, index, static_cast<int>(list.size()));
    return S_FALSE;
  }
  if (type == nullptr || caps == nullptr) return E_POINTER;
  MediaTypePtr copy = AllocateMediaType();
  if (copy == nullptr) return E_OUTOFMEMORY;
  const CMediaType& entry = *list[static_cast<size_t>(index)];
  HRESULT hr = CopyMediaType(copy.get(), &entry);
  if (FAILED(hr)) return hr;
  // caps is a plain byte pointer with no promised alignment, so the block is built in a local and
  // copied over.
  VIDEO_STREAM_CONFIG_CAPS filled;
  CStreamCaps::Fill(*camera, entry, m_port->StreamFormatOptions().arbitraryAoi, &filled);
  std::memcpy(caps, &filled, sizeof(filled));
  *type = copy.release();
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::GetFormat(AM_MEDIA_TYPE** type) {
  if (Camera() == nullptr) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Bad state: No device object!\n", m_traceNumber, kGetFormat);
    return E_UNEXPECTED;
  }
  if (type == nullptr) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Bad input: pmt==NULL!\n", m_traceNumber, kGetFormat);
    return E_POINTER;
  }
  *type = nullptr;
  MediaTypePtr format = AllocateMediaType();
  if (format == nullptr) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: no memory for media type!\n", m_traceNumber, kGetFormat);
    return E_OUTOFMEMORY;
  }
  CAutoLock lock(m_pFilter->pStateLock());
  // The connection's type wins over a set format, which wins over the first list entry. The lock
  // is held until the copy is done, because source points into the pin's or the filter's own data.
  const AM_MEDIA_TYPE* source = nullptr;
  if (IsConnected()) {
    source = &m_mt;
  } else if (m_formatSet) {
    source = &m_setMediaType;
  } else if (!m_port->MediaTypes().empty()) {
    source = m_port->MediaTypes().front();
  } else {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: No supported media types listed!\n", m_traceNumber,
          kGetFormat);
    return E_FAIL;
  }
  HRESULT hr = CopyMediaType(format.get(), source);
  if (FAILED(hr)) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Copying media type failed with code %#010x!\n", m_traceNumber,
          kGetFormat, hr);
    return hr;
  }
  Trace(kTraceEntryExit, "{%d} IAMStreamConfig / %s <-- (subtype==%s)\n", m_traceNumber, kGetFormat,
        diag::GuidName(format->subtype).c_str());
  *type = format.release();
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::SetFormat(AM_MEDIA_TYPE* type) {
  Trace(kTraceEntryExit, "{%d} IAMStreamConfig / %s --> (media subtype==%s)\n", m_traceNumber, kSetFormat,
        type == nullptr ? "NULL" : diag::GuidName(type->subtype).c_str());
  if (!CameraOpen()) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Device not opened!\n", m_traceNumber, kSetFormat);
    return E_UNEXPECTED;
  }
  FormatChange change;
  {
    CAutoLock lock(m_pFilter->pStateLock());
    HRESULT hr = _PrepareFormatChange(type, &change);
    if (hr != S_OK) return hr == S_FALSE ? S_OK : hr;
    // No peer means the pin is unconnected: the format is committed under the same lock, so no
    // other holder of that lock sees a newly configured camera beside the old offer.
    if (!change.peer) return _CommitFormat(change, type);
  }
  return _ReconnectWithFormat(change, type);
}

// Under the state lock: checks the request, configures the camera and, for a connected pin,
// makes ready the reconnect. S_FALSE when the type is the one the pin is connected with already.
HRESULT CTarnCaptureStream::_PrepareFormatChange(const AM_MEDIA_TYPE* type, FormatChange* change) {
  CTarn* camera = Camera();
  if (m_pFilter->IsActive()) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Filter not in state 'stopped'!\n", m_traceNumber, kSetFormat);
    return VFW_E_NOT_STOPPED;
  }
  if (type == nullptr) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: pmt==NULL!\n", m_traceNumber, kSetFormat);
    return E_POINTER;
  }
  const FormatRules rules = _FormatRules();
  HRESULT hr = CFormatRequest::Validate(*camera, rules, *type, m_traceNumber);
  if (FAILED(hr)) return hr;
  // The request as it came is compared with the connection's type, and on a match the camera is
  // left alone. The type is only recorded as the one set, so that it governs what the pin offers
  // from now on.
  if (IsConnected() && MediaTypesEqual(*type, m_mt)) {
    Trace(kTraceInfo, "{%d} IAMStreamConfig / %s: Accepted: media types equal.\n", m_traceNumber, kSetFormat);
    hr = m_setMediaType.Set(*type);
    if (FAILED(hr)) return hr;
    m_formatSet = 1;
    return S_FALSE;
  }
  if (!CFormatRequest::Straighten(*camera, rules, *type, m_traceNumber, &change->requested)) return E_OUTOFMEMORY;
  if (FAILED(change->former.Set(m_mt))) return E_OUTOFMEMORY;
  // Taken before the camera is touched: each failure below goes back through this snapshot, while
  // the exits above have nothing to restore.
  change->cameraBefore = CameraSnapshot::Take(*camera);

  hr = CDeviceConfiguration::_ConfigureDevice(*camera, m_port->StreamFormatOptions(), m_rgb8ColorMode,
                                              &change->requested, m_traceNumber);
  if (FAILED(hr)) {
    Trace(kTraceError,
          "{%d} IAMStreamConfig %s: ERROR: Configuring device with new media type failed! Going to reconfigure "
          "device with the former media type.)\n",
          m_traceNumber, kSetFormat);
    change->cameraBefore.Restore(*camera, m_traceNumber);
    return hr;
  }
  if (!IsConnected()) return S_OK;

  // Kept for the undo: after a failed reconnect the pin may have no connection left from which to
  // ask its peer.
  change->peer = GetConnected();
  // QueryAccept says no with S_FALSE, a success code, so anything but S_OK is a refusal. Asking
  // now, before the graph is involved, means a refusal costs just the camera's restore.
  hr = change->peer->QueryAccept(&change->requested);
  if (hr != S_OK) {
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Media type rejected by counterpart pin! (status==%d)\n",
          m_traceNumber, kSetFormat, hr);
    change->cameraBefore.Restore(*camera, m_traceNumber);
    return VFW_E_INVALIDMEDIATYPE;
  }
  hr = m_reconnectMediaType.Set(change->requested);
  if (FAILED(hr)) {
    change->cameraBefore.Restore(*camera, m_traceNumber);
    return hr;
  }
  // A set format outranks the reconnect type in negotiation, so it is put aside and its flag
  // cleared; otherwise the pin would go on offering the old format during the reconnect. The
  // copies are made before the flags change, so a failed copy leaves the offer as it was.
  change->formerSet = m_formatSet != 0;
  if (change->formerSet && FAILED(change->formerSetType.Set(m_setMediaType))) {
    change->cameraBefore.Restore(*camera, m_traceNumber);
    return E_OUTOFMEMORY;
  }
  m_formatSet = 0;
  m_reconnecting = 1;
  return S_OK;
}

// Under the state lock: the configured type becomes the one the pin offers.
HRESULT CTarnCaptureStream::_CommitFormat(const FormatChange& change, AM_MEDIA_TYPE* callerType) {
  // Both paths end here: directly for an unconnected pin, after a verified reconnect for a
  // connected one. The flag is raised after the copy, and the caller's structure is written only
  // when no failure can be returned any more.
  HRESULT hr = m_setMediaType.Set(change.requested);
  if (FAILED(hr)) {
    Trace(kTraceError,
          "{%d} IAMStreamConfig / %s: ERROR: Copying media type to 'current media type' failed with code %#010x!\n",
          m_traceNumber, kSetFormat, hr);
    change.cameraBefore.Restore(*Camera(), m_traceNumber);
    return hr;
  }
  m_formatSet = 1;
  CFormatRequest::WriteBack(change.requested, callerType);
  FrameRateChanged();
  Trace(kTraceEntryExit, "{%d} IAMStreamConfig / %s <-- (accepted media subtype==%s)\n", m_traceNumber, kSetFormat,
        diag::GuidName(change.requested.subtype).c_str());
  return S_OK;
}

// The graph reconnects the pin, which holds no lock meanwhile: the graph's lock comes before the
// filter's. A reconnect that fails, or leaves the pin on another type, is undone: the camera and
// what the pin offers go back, and the pin is connected to the same peer with its former type.
HRESULT CTarnCaptureStream::_ReconnectWithFormat(FormatChange& change, AM_MEDIA_TYPE* callerType) {
  HRESULT hr = m_pFilter->ReconnectPin(this, &change.requested);
  {
    CAutoLock lock(m_pFilter->pStateLock());
    m_reconnecting = 0;
    // Success alone is not enough: the graph may have joined the pins with another type, so the
    // pin's actual type is compared with the request.
    if (SUCCEEDED(hr) && IsConnected() && MediaTypesEqual(m_mt, change.requested))
      return _CommitFormat(change, callerType);
    Trace(kTraceError, "{%d} IAMStreamConfig / %s: ERROR: Reconnecting pin failed with status %#010x!\n", m_traceNumber,
          kSetFormat, hr);
    DumpMediaTypeCompare("RECONNECTING PIN FAILED", &change.former, &change.requested, 0);
    if (SUCCEEDED(hr)) hr = VFW_E_INVALIDMEDIATYPE;
    change.cameraBefore.Restore(*Camera(), m_traceNumber);
    // The undo is a negotiation too: the former type takes the requested one's place, and
    // m_formatSet is still 0, so nothing outranks it.
    m_reconnectMediaType.Set(change.former);
    m_reconnecting = 1;
  }
  // An unconnected pin cannot be reconnected, so E_FAIL stands in and leads to the direct
  // connection with the saved peer. A reconnect that fails and leaves the pin disconnected goes
  // the same way.
  HRESULT restored = IsConnected() ? m_pFilter->ReconnectPin(this, &change.former) : E_FAIL;
  if (FAILED(restored) && !IsConnected() && m_pFilter->GetFilterGraph() != nullptr)
    restored = m_pFilter->GetFilterGraph()->ConnectDirect(this, change.peer.Get(), &change.former);
  CAutoLock lock(m_pFilter->pStateLock());
  m_reconnecting = 0;
  // The earlier set format comes back only now, since before the undo ended it would have
  // outranked the former type. If none was set, m_formatSet stays 0.
  if (change.formerSet) {
    m_setMediaType.Set(change.formerSetType);
    m_formatSet = 1;
  }
  if (FAILED(restored))
    Trace(kTraceError, "{%d} IAMStreamConfig %s: ERROR: Reconnecting pin failed with status %#010x!\n", m_traceNumber,
          kSetFormat, restored);
  // The first failure is returned even when the undo worked, since the caller's format was not
  // taken.
  return hr;
}

HRESULT CTarnCaptureStream::RestoreFormatFromCamera() {
  // The lock covers just the reading and storing of the color mode, not the query of the camera
  // between them. The new mode must be stored before SetFormat, which validates and configures by
  // it.
  int rgb8ColorMode = 0;
  {
    CAutoLock lock(m_pFilter->pStateLock());
    rgb8ColorMode = m_rgb8ColorMode;
  }
  AM_MEDIA_TYPE* used = nullptr;
  HRESULT hr = CUsedFormat::_GetUsedFormat(Camera(), m_traceNumber, &rgb8ColorMode, &used);
  if (FAILED(hr)) return hr;
  MediaTypePtr type(used);
  {
    CAutoLock lock(m_pFilter->pStateLock());
    m_rgb8ColorMode = rgb8ColorMode;
  }
  return SetFormat(type.get());
}
