/*
 * Connect runs on the pin that starts a connection and ReceiveConnection on its peer. Connect goes
 * through AgreeMediaType, which picks the candidate types, and AttemptConnection, which tries one
 * of them from CheckConnect to CompleteConnect. Derived pins override these steps, and
 * BreakConnect undoes them after a failure or on Disconnect. Connection changes run under m_pLock
 * and require a stopped filter. The remaining methods answer queries or keep flush, segment and
 * quality state.
 */
#include "dshow/base_pin.h"

#include <objbase.h>
#include <cwchar>
#include <new>

#include "dshow/base_filter.h"
#include "dshow/enumerators.h"

// The default segment runs from 0 to the largest time at normal rate. A failed name copy is
// reported through phr and leaves the pin unnamed.
CBasePin::CBasePin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName,
                   PIN_DIRECTION direction)
    : CUnknown(objectName, nullptr, phr),
      m_pName(nullptr),
      m_dir(direction),
      m_pLock(lock),
      m_pFilter(filter),
      m_pQSink(nullptr),
      m_tStart(0),
      m_tStop(MAXLONGLONG),
      m_dRate(1.0),
      m_bFlushing(FALSE) {
  if (pinName != nullptr) {
    size_t length = wcslen(pinName) + 1;
    m_pName = new (std::nothrow) WCHAR[length];
    if (m_pName != nullptr)
      wmemcpy(m_pName, pinName, length);
    else if (phr != nullptr)
      *phr = E_OUTOFMEMORY;
  }
}

CBasePin::~CBasePin() { delete[] m_pName; }

STDMETHODIMP CBasePin::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IPin)) return GetInterface(static_cast<IPin*>(this), ppv);
  if (IsEqualIID(riid, IID_IQualityControl)) return GetInterface(static_cast<IQualityControl*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

// The filter owns and deletes its pins; references on a pin keep the filter alive instead.
STDMETHODIMP_(ULONG) CBasePin::NonDelegatingAddRef() { return m_pFilter->AddRef(); }
STDMETHODIMP_(ULONG) CBasePin::NonDelegatingRelease() { return m_pFilter->Release(); }

BOOL CBasePin::IsStopped() const { return m_pFilter->IsStopped(); }

STDMETHODIMP CBasePin::Connect(IPin* receivePin, const AM_MEDIA_TYPE* type) {
  if (receivePin == nullptr) return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected != nullptr) return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  CMediaType wanted;
  // The type is copied first, so that running out of memory is reported before the peer is
  // involved.
  if (type != nullptr && FAILED(wanted.Set(*type))) return E_OUTOFMEMORY;
  return AgreeMediaType(receivePin, type != nullptr ? &wanted : nullptr);
}

HRESULT CBasePin::AgreeMediaType(IPin* receivePin, const CMediaType* type) {
  // A complete type leaves nothing to choose, so it gets a single attempt and its result is
  // returned unchanged.
  if (type != nullptr && !type->IsPartiallySpecified()) return AttemptConnection(receivePin, type);

  // Our types first, then the peer's; the most telling failure is reported.
  HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
  IPin* sources[2] = {this, receivePin};
  for (IPin* source : sources) {
    IEnumMediaTypes* types = nullptr;
    // A side that cannot list its types is skipped, and the other side's list is still tried.
    if (FAILED(source->EnumMediaTypes(&types)) || types == nullptr) continue;
    HRESULT hr = TryMediaTypes(receivePin, type, types);
    types->Release();
    if (SUCCEEDED(hr)) return S_OK;
    // These three codes say little about the cause and do not replace an earlier result. If our
    // types end in VFW_E_NO_TRANSPORT and the peer's in VFW_E_TYPE_NOT_ACCEPTED, the caller gets
    // VFW_E_NO_TRANSPORT.
    if (hr != E_FAIL && hr != E_INVALIDARG && hr != VFW_E_TYPE_NOT_ACCEPTED) result = hr;
  }
  return result;
}

// Tries the listed types in order until one connects. Otherwise the last attempt's failure is
// returned, or VFW_E_NO_ACCEPTABLE_TYPES if the list was empty or nothing matched the partial
// type.
HRESULT CBasePin::TryMediaTypes(IPin* receivePin, const CMediaType* partial, IEnumMediaTypes* types) {
  HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
  for (;;) {
    AM_MEDIA_TYPE* candidate = nullptr;
    ULONG fetched = 0;
    if (types->Next(1, &candidate, &fetched) != S_OK || fetched != 1 || candidate == nullptr) break;
    // Next hands over an allocated media type; the owner covers the continue and the early returns
    // below.
    const MediaTypePtr owned(candidate);
    CMediaType type;
    HRESULT hr = type.Set(*owned);
    if (FAILED(hr)) return hr;
    if (partial != nullptr && !type.MatchesPartial(partial)) continue;
    hr = AttemptConnection(receivePin, &type);
    if (SUCCEEDED(hr)) return S_OK;
    // A refusal by CheckConnect will not change with another type.
    if (hr == VFW_E_INVALID_DIRECTION || hr == E_NOINTERFACE) return hr;
    result = hr;
  }
  return result;
}

HRESULT CBasePin::AttemptConnection(IPin* receivePin, const CMediaType* type) {
  HRESULT hr = CheckConnect(receivePin);
  if (FAILED(hr)) {
    // CheckConnect may have acquired something before it failed, so BreakConnect follows here too.
    // An override must cope with a connection that was never completed.
    BreakConnect();
    return hr;
  }
  hr = CheckMediaType(type);
  // S_FALSE is a refusal as well. It becomes a failure code here, since callers would otherwise
  // take it for a successful connection.
  if (hr != S_OK) {
    BreakConnect();
    return FAILED(hr) ? hr : VFW_E_TYPE_NOT_ACCEPTED;
  }
  // The peer is stored before SetMediaType and CompleteConnect, so that overrides of both can
  // already use m_Connected.
  m_Connected = receivePin;
  hr = SetMediaType(type);
  if (SUCCEEDED(hr)) {
    hr = receivePin->ReceiveConnection(static_cast<IPin*>(this), type);
    if (SUCCEEDED(hr)) {
      hr = CompleteConnect(receivePin);
      if (SUCCEEDED(hr)) return S_OK;
      // The peer accepted in ReceiveConnection and considers itself connected, so it has to be
      // told. When ReceiveConnection itself fails, this call is skipped.
      receivePin->Disconnect();
    }
  }
  // On this path m_Connected is already null when BreakConnect runs, whereas DisconnectInternal
  // clears it afterwards. An override must handle both.
  m_Connected.Reset();
  BreakConnect();
  return hr;
}

// The receiving half of AttemptConnection, called while the connecting pin is still inside its own
// Connect. It takes the same steps on this side but does not call back into the connector to
// connect or disconnect it.
STDMETHODIMP CBasePin::ReceiveConnection(IPin* connector, const AM_MEDIA_TYPE* type) {
  if (connector == nullptr || type == nullptr) return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected != nullptr) return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  HRESULT hr = CheckConnect(connector);
  if (FAILED(hr)) {
    BreakConnect();
    return hr;
  }
  CMediaType offered;
  if (FAILED(offered.Set(*type))) {
    BreakConnect();
    return E_OUTOFMEMORY;
  }
  hr = CheckMediaType(&offered);
  if (hr != S_OK) {
    BreakConnect();
    // Failure codes from CheckMediaType are folded into this one, unlike in AttemptConnection,
    // which passes them on.
    return VFW_E_TYPE_NOT_ACCEPTED;
  }
  m_Connected = connector;
  hr = SetMediaType(&offered);
  if (SUCCEEDED(hr)) hr = CompleteConnect(connector);
  if (SUCCEEDED(hr)) return S_OK;
  m_Connected.Reset();
  BreakConnect();
  return hr;
}

// Clears this side only; the peer needs its own Disconnect call. A pin that was not connected
// returns S_FALSE, which still counts as success.
STDMETHODIMP CBasePin::Disconnect() {
  CAutoLock lock(m_pLock);
  if (!IsStopped()) return VFW_E_NOT_STOPPED;
  if (m_Connected == nullptr) return S_FALSE;
  DisconnectInternal();
  return S_OK;
}

void CBasePin::DisconnectInternal() {
  // BreakConnect runs first so that an override can still reach the peer through m_Connected.
  BreakConnect();
  m_Connected.Reset();
}

STDMETHODIMP CBasePin::ConnectedTo(IPin** pin) {
  if (pin == nullptr) return E_POINTER;
  CAutoLock lock(m_pLock);
  *pin = nullptr;
  if (m_Connected == nullptr) return VFW_E_NOT_CONNECTED;
  return m_Connected.CopyTo(pin);
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* type) {
  if (type == nullptr) return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected == nullptr) {
    // Zeroing leaves no stale format pointer, so a caller that frees the type despite the error
    // does no harm.
    ZeroMemory(type, sizeof(*type));
    return VFW_E_NOT_CONNECTED;
  }
  // The copy has its own format block, which the caller frees.
  return CopyMediaType(type, &m_mt);
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* info) {
  if (info == nullptr) return E_POINTER;
  info->pFilter = m_pFilter;
  // The caller must release this filter reference.
  m_pFilter->AddRef();
  info->achName[0] = L'\0';
  if (m_pName != nullptr) {
    wcsncpy(info->achName, m_pName, MAX_PIN_NAME - 1);
    info->achName[MAX_PIN_NAME - 1] = L'\0';
  }
  info->dir = m_dir;
  return S_OK;
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* direction) {
  if (direction == nullptr) return E_POINTER;
  *direction = m_dir;
  return S_OK;
}

STDMETHODIMP CBasePin::QueryId(LPWSTR* id) {
  if (id == nullptr) return E_POINTER;
  LPCWSTR name = m_pName != nullptr ? m_pName : L"";
  // The size includes the terminator: "Out" takes (3 + 1) * 2 = 8 bytes. An unnamed pin yields an
  // empty string, not null. The caller frees the result with CoTaskMemFree.
  size_t bytes = (wcslen(name) + 1) * sizeof(WCHAR);
  *id = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (*id == nullptr) return E_OUTOFMEMORY;
  memcpy(*id, name, bytes);
  return S_OK;
}

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* type) {
  if (type == nullptr) return E_POINTER;
  CMediaType offered;
  if (FAILED(offered.Set(*type))) return E_OUTOFMEMORY;
  // Errors from CheckMediaType also turn into S_FALSE, so the caller sees a plain no.
  return CheckMediaType(&offered) == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** types) { return CreateMediaTypeEnumerator(this, types); }

STDMETHODIMP CBasePin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }

STDMETHODIMP CBasePin::EndOfStream() { return S_OK; }

// The base class just records the flag; passing the flush on or discarding data is left to derived
// pins.
STDMETHODIMP CBasePin::BeginFlush() {
  m_bFlushing = TRUE;
  return S_OK;
}

STDMETHODIMP CBasePin::EndFlush() {
  m_bFlushing = FALSE;
  return S_OK;
}

STDMETHODIMP CBasePin::NewSegment(REFERENCE_TIME start, REFERENCE_TIME stop, double rate) {
  m_tStart = start;
  m_tStop = stop;
  m_dRate = rate;
  return S_OK;
}

// Without a sink the message is declined with E_NOTIMPL, which is also the effect of
// SetSink(nullptr).
STDMETHODIMP CBasePin::Notify(IBaseFilter* sender, Quality quality) {
  IQualityControl* sink = m_pQSink;
  return sink != nullptr ? sink->Notify(sender, quality) : E_NOTIMPL;
}

STDMETHODIMP CBasePin::SetSink(IQualityControl* sink) {
  m_pQSink = sink;
  return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* type) { return m_mt.Set(*type); }

// The base pin offers no types. VFW_S_NO_MORE_ITEMS is a success code, so callers must compare
// with S_OK instead of using SUCCEEDED.
HRESULT CBasePin::GetMediaType(int position, CMediaType*) { return position < 0 ? E_INVALIDARG : VFW_S_NO_MORE_ITEMS; }

HRESULT CBasePin::CheckConnect(IPin* pin) {
  PIN_DIRECTION direction;
  HRESULT hr = pin->QueryDirection(&direction);
  if (FAILED(hr)) return hr;
  // Two output pins, or two inputs, cannot be joined. TryMediaTypes stops at this code because
  // another type would not change it.
  return direction == m_dir ? VFW_E_INVALID_DIRECTION : S_OK;
}

HRESULT CBasePin::CompleteConnect(IPin*) { return S_OK; }

HRESULT CBasePin::BreakConnect() { return S_OK; }
