/*
 * State changes run under the filter lock and are passed on to the connected pins: Pause activates
 * them from the stopped state, Run starts them, Stop deactivates them. The new state is stored
 * after the pins have been called. JoinFilterGraph supplies the graph and event sink that
 * ReconnectPin and NotifyEvent use later. Where both locks are needed, the filter lock is taken
 * before m_sinkLock.
 */
#include "dshow/base_filter.h"

#include <objbase.h>
#include <cwchar>
#include <new>

#include "dshow/base_pin.h"
#include "dshow/enumerators.h"
#include "dshow/server_registration.h"

namespace {

// Null comes back for a null name and for a failed allocation alike, so a caller that must tell
// them apart checks the name first.
WCHAR* CopyName(LPCWSTR name) {
  if (name == nullptr) return nullptr;
  size_t length = wcslen(name) + 1;
  auto* copy = new (std::nothrow) WCHAR[length];
  if (copy != nullptr) wmemcpy(copy, name, length);
  return copy;
}

}  // namespace

CBaseFilter::CBaseFilter(LPCTSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT* phr)
    : CUnknown(name, outer, phr),
      m_State(State_Stopped),
      m_pClock(nullptr),
      m_tStart(0),
      m_clsid(clsid),
      m_pLock(lock),
      m_pName(nullptr),
      m_pGraph(nullptr),
      m_sinkLock(SRWLOCK_INIT),
      m_pSink(nullptr) {}

// Only the name and the clock are released; the graph and sink pointers hold no reference.
CBaseFilter::~CBaseFilter() {
  delete[] m_pName;
  if (m_pClock != nullptr) m_pClock->Release();
}

STDMETHODIMP CBaseFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IBaseFilter)) return GetInterface(static_cast<IBaseFilter*>(this), ppv);
  if (IsEqualIID(riid, IID_IMediaFilter)) return GetInterface(static_cast<IMediaFilter*>(this), ppv);
  if (IsEqualIID(riid, IID_IPersist)) return GetInterface(static_cast<IPersist*>(this), ppv);
  if (IsEqualIID(riid, IID_IAMovieSetup)) return GetInterface(static_cast<IAMovieSetup*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* clsid) {
  if (clsid == nullptr) return E_POINTER;
  *clsid = m_clsid;
  return S_OK;
}

STDMETHODIMP CBaseFilter::Stop() {
  CAutoLock lock(m_pLock);
  HRESULT result = S_OK;
  if (m_State != State_Stopped) {
    // Every connected pin goes inactive even when one of them fails; the first failure is reported.
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (pin == nullptr || !pin->IsConnected()) continue;
      HRESULT hr = pin->Inactive();
      // If three pins return S_OK, E_FAIL and E_UNEXPECTED, the caller gets E_FAIL.
      if (FAILED(hr) && SUCCEEDED(result)) result = hr;
    }
  }
  // The filter counts as stopped even when a pin failed, so a second Stop does not call the pins
  // again.
  m_State = State_Stopped;
  return result;
}

STDMETHODIMP CBaseFilter::Pause() {
  CAutoLock lock(m_pLock);
  // Going from running to paused changes only the state; the pins were activated earlier and get
  // no call.
  if (m_State == State_Stopped) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (pin == nullptr || !pin->IsConnected()) continue;
      HRESULT hr = pin->Active();
      if (FAILED(hr)) {
        // The pins already started go back to inactive, so that the filter stays stopped.
        for (int j = 0; j < i; ++j) {
          CBasePin* started = GetPin(j);
          if (started != nullptr && started->IsConnected()) started->Inactive();
        }
        return hr;
      }
    }
  }
  m_State = State_Paused;
  return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME start) {
  CAutoLock lock(m_pLock);
  // Stored before any pin runs, because StreamTime subtracts it. Run on a running filter updates
  // this start time without calling the pins again.
  m_tStart = start;
  if (m_State == State_Stopped) {
    // Pause enters m_pLock a second time on this thread, so the lock has to allow re-entry. The
    // call is virtual, so a derived Pause takes part as well.
    HRESULT hr = Pause();
    if (FAILED(hr)) return hr;
  }
  if (m_State != State_Running) {
    for (int i = 0; i < GetPinCount(); ++i) {
      CBasePin* pin = GetPin(i);
      if (pin == nullptr || !pin->IsConnected()) continue;
      HRESULT hr = pin->Run(start);
      // The filter is still marked paused here, so a later Run goes through the pins from the
      // beginning.
      if (FAILED(hr)) return hr;
    }
  }
  m_State = State_Running;
  return S_OK;
}

// The timeout is unused and no lock is taken: during a transition the caller gets the old state at
// once instead of waiting for it to finish.
STDMETHODIMP CBaseFilter::GetState(DWORD, FILTER_STATE* state) {
  if (state == nullptr) return E_POINTER;
  *state = m_State;
  return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* clock) {
  CAutoLock lock(m_pLock);
  // The new clock is referenced before the old one is released, so setting the same clock again
  // cannot destroy it in between.
  if (clock != nullptr) clock->AddRef();
  if (m_pClock != nullptr) m_pClock->Release();
  m_pClock = clock;
  return S_OK;
}

// Having no clock is not an error: the result is S_OK with a null pointer. Otherwise the caller
// owns a reference.
STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** clock) {
  if (clock == nullptr) return E_POINTER;
  CAutoLock lock(m_pLock);
  *clock = m_pClock;
  if (m_pClock != nullptr) m_pClock->AddRef();
  return S_OK;
}

// With the clock at 50,000,000 and a start of 20,000,000 the stream time is 30,000,000, or 3
// seconds in 100 ns units. The filter lock is taken, so a thread that Stop waits for must not call
// this.
HRESULT CBaseFilter::StreamTime(REFERENCE_TIME* time) {
  if (time == nullptr) return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_pClock == nullptr) return VFW_E_NO_CLOCK;
  REFERENCE_TIME now = 0;
  HRESULT hr = m_pClock->GetTime(&now);
  if (FAILED(hr)) return hr;
  *time = now - m_tStart;
  return S_OK;
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** pins) { return CreatePinEnumerator(this, pins); }

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR id, IPin** pin) {
  if (id == nullptr || pin == nullptr) return E_POINTER;
  CAutoLock lock(m_pLock);
  for (int i = 0; i < GetPinCount(); ++i) {
    CBasePin* candidate = GetPin(i);
    // The pin name serves as its id, matching what CBasePin::QueryId returns. Case matters, and
    // the first match wins.
    if (candidate != nullptr && candidate->Name() != nullptr && wcscmp(candidate->Name(), id) == 0)
      return GetInterface(static_cast<IPin*>(candidate), reinterpret_cast<void**>(pin));
  }
  *pin = nullptr;
  return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* info) {
  if (info == nullptr) return E_POINTER;
  info->achName[0] = L'\0';
  if (m_pName != nullptr) {
    wcsncpy(info->achName, m_pName, MAX_FILTER_NAME - 1);
    // wcsncpy leaves out the terminator when the name fills the space it is given.
    info->achName[MAX_FILTER_NAME - 1] = L'\0';
  }
  info->pGraph = m_pGraph;
  // The caller receives a counted graph pointer and must release it, although the filter itself
  // holds none.
  if (m_pGraph != nullptr) m_pGraph->AddRef();
  return S_OK;
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) {
  CAutoLock lock(m_pLock);
  WCHAR* newName = nullptr;
  if (graph != nullptr && name != nullptr) {
    // Copying the name comes before any member changes, so running out of memory leaves the old
    // graph, sink and name in place.
    newName = CopyName(name);
    if (newName == nullptr) return E_OUTOFMEMORY;
  }
  m_pGraph = graph;
  // Kept without a reference, like the graph pointer: the graph owns the filter.
  IMediaEventSink* sink = nullptr;
  if (graph != nullptr && SUCCEEDED(graph->QueryInterface(IID_IMediaEventSink, reinterpret_cast<void**>(&sink))) &&
      sink != nullptr)
    sink->Release();
  // The query above runs outside this lock, which covers just the pointer swap. A null graph
  // leaves sink null, and later events then return S_FALSE.
  AcquireSRWLockExclusive(&m_sinkLock);
  m_pSink = sink;
  ReleaseSRWLockExclusive(&m_sinkLock);
  delete[] m_pName;
  m_pName = newName;
  return S_OK;
}

STDMETHODIMP CBaseFilter::QueryVendorInfo(LPWSTR* vendorInfo) {
  if (vendorInfo == nullptr) return E_POINTER;
  *vendorInfo = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CBaseFilter::Register() {
  const AMOVIESETUP_FILTER* setup = GetSetupData();
  if (setup == nullptr) return S_FALSE;
  return RegisterFilterSetup(*setup, CLSID_LegacyAmFilterCategory, TRUE);
}

STDMETHODIMP CBaseFilter::Unregister() {
  const AMOVIESETUP_FILTER* setup = GetSetupData();
  if (setup == nullptr) return S_FALSE;
  return RegisterFilterSetup(*setup, CLSID_LegacyAmFilterCategory, FALSE);
}

HRESULT CBaseFilter::NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2) {
  // EC_COMPLETE names the filter that completed, as the graph expects of renderers.
  if (code == EC_COMPLETE && param2 == 0) param2 = reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this));
  // m_pLock is not taken, so a streaming thread can report an event while the graph thread holds
  // the filter lock. Shared mode lets several threads notify at once.
  AcquireSRWLockShared(&m_sinkLock);
  const HRESULT hr = m_pSink != nullptr ? m_pSink->Notify(code, param1, param2) : S_FALSE;
  ReleaseSRWLockShared(&m_sinkLock);
  return hr;
}

HRESULT CBaseFilter::ReconnectPin(IPin* pin, const AM_MEDIA_TYPE* type) {
  if (m_pGraph == nullptr) return E_NOINTERFACE;
  IFilterGraph2* graph2 = nullptr;
  HRESULT hr = m_pGraph->QueryInterface(IID_IFilterGraph2, reinterpret_cast<void**>(&graph2));
  if (SUCCEEDED(hr)) {
    hr = graph2->ReconnectEx(pin, type);
    graph2->Release();
    return hr;
  }
  // Reconnect has no type parameter, so on a graph without IFilterGraph2 the requested type is not
  // passed on.
  return m_pGraph->Reconnect(pin);
}

BOOL CBaseFilter::IsActive() {
  CAutoLock lock(m_pLock);
  return m_State != State_Stopped;
}

BOOL CBaseFilter::IsStopped() { return m_State == State_Stopped; }
