// CBaseFilter: IBaseFilter (with IMediaFilter and IPersist) and IAMovieSetup over a set of pins
// that the derived class supplies. It keeps the filter state, the reference clock, the graph the
// filter belongs to and the graph's event sink.
#pragma once

#include <windows.h>
#include <dshow.h>

#include "dshow/setup_data.h"
#include "dshow/sync.h"
#include "dshow/unknown.h"

class CBasePin;

class CBaseFilter : public CUnknown, public IBaseFilter, public IAMovieSetup {
 public:
  // lock is the filter lock that guards the state; it must outlive the filter.
  CBaseFilter(LPCTSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT* phr = nullptr);
  ~CBaseFilter() override;

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

  // IPersist
  STDMETHODIMP GetClassID(CLSID* clsid) override;

  // IMediaFilter
  STDMETHODIMP Stop() override;
  STDMETHODIMP Pause() override;
  STDMETHODIMP Run(REFERENCE_TIME start) override;
  STDMETHODIMP GetState(DWORD timeout, FILTER_STATE* state) override;
  STDMETHODIMP SetSyncSource(IReferenceClock* clock) override;
  STDMETHODIMP GetSyncSource(IReferenceClock** clock) override;

  // IBaseFilter
  STDMETHODIMP EnumPins(IEnumPins** pins) override;
  STDMETHODIMP FindPin(LPCWSTR id, IPin** pin) override;
  STDMETHODIMP QueryFilterInfo(FILTER_INFO* info) override;
  STDMETHODIMP JoinFilterGraph(IFilterGraph* graph, LPCWSTR name) override;
  STDMETHODIMP QueryVendorInfo(LPWSTR* vendorInfo) override;

  // IAMovieSetup: registers the filter setup record of GetSetupData.
  STDMETHODIMP Register() override;
  STDMETHODIMP Unregister() override;

  virtual int GetPinCount() = 0;
  // The n-th pin without a reference taken; null outside 0 .. count - 1.
  virtual CBasePin* GetPin(int n) = 0;
  virtual const AMOVIESETUP_FILTER* GetSetupData() { return nullptr; }

  // Passes an event to the graph; dropped (S_FALSE) while the filter is in no graph. Any thread;
  // the graph's sink is used under the sink lock, so JoinFilterGraph waits for a notification in
  // progress and the sink is never called once the graph has detached the filter. Sinks queue
  // events and return: a sink's Notify must not wait for the thread that detaches the filter.
  HRESULT NotifyEvent(long code, LONG_PTR param1, LONG_PTR param2);
  // Asks the graph to reconnect the pin with the type (or with a type of their choosing).
  HRESULT ReconnectPin(IPin* pin, const AM_MEDIA_TYPE* type);

  BOOL IsActive();
  BOOL IsStopped();
  // Read without the filter lock, for streaming threads: the graph thread holds that lock while it
  // waits for them to stop.
  BOOL IsRunningUnlocked() const { return m_State == State_Running; }
  IFilterGraph* GetFilterGraph() const { return m_pGraph; }
  // The stream time: the clock's time less the start time of Run; VFW_E_NO_CLOCK without clock.
  HRESULT StreamTime(REFERENCE_TIME* time);

 protected:
  FILTER_STATE m_State;
  IReferenceClock* m_pClock;
  REFERENCE_TIME m_tStart;
  CLSID m_clsid;
  CCritSec* m_pLock;
  WCHAR* m_pName;
  // Weak: a filter must not keep its graph alive. Written by JoinFilterGraph under m_pLock.
  IFilterGraph* m_pGraph;

 private:
  // The graph's event sink, weak like the graph: written by JoinFilterGraph holding m_sinkLock
  // exclusively, read by NotifyEvent holding it shared for the whole notification.
  SRWLOCK m_sinkLock;
  IMediaEventSink* m_pSink;
};
