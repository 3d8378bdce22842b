// The pin's negotiation hooks: what it offers and accepts follows the set format, a reconnect
// under way, or the filter's media type list, in that order.
#include "diag/trace.h"
#include "diag/guid_names.h"
#include "pin/capture_filter_port.h"
#include "pin/media_type_negotiation.h"
#include "pin/tarn_capture_stream.h"

PinNegotiationState CTarnCaptureStream::_NegotiationState() const {
  return PinNegotiationState{Camera() != nullptr, static_cast<DWORD>(m_traceNumber), &m_port->MediaTypes(),
                             m_formatSet ? &m_setMediaType : nullptr, m_reconnecting ? &m_reconnectMediaType : nullptr};
}

HRESULT CTarnCaptureStream::GetMediaType(int position, CMediaType* type) {
  CAutoLock lock(m_pFilter->pStateLock());
  return CMediaTypeNegotiation::GetMediaType(_NegotiationState(), position, type);
}

HRESULT CTarnCaptureStream::CheckMediaType(const CMediaType* type) {
  CAutoLock lock(m_pFilter->pStateLock());
  return CMediaTypeNegotiation::CheckMediaType(_NegotiationState(), type);
}

HRESULT CTarnCaptureStream::SetMediaType(const CMediaType* type) {
  if (type != nullptr)
    Trace(kTraceEntryExit, "{%d} CBasePin / %s ->> (media subtype==%s)\n", m_traceNumber,
          "CTarnCaptureStream::SetMediaType", diag::GuidName(type->subtype).c_str());
  return CSourceStream::SetMediaType(type);
}
