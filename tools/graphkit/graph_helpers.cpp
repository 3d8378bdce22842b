/*
 * Independent COM helpers for finding pins, stopping filters, waiting for events and passing on
 * samples. The interfaces they obtain for their own use are released before they return; only
 * FindPin hands a reference to its caller.
 */
#include "tools/graphkit/graph_helpers.h"

namespace graphkit {

// A negative wantConnected accepts a pin in either state, 0 asks for an unconnected one and a
// positive value for a connected one.
HRESULT FindPin(IBaseFilter* filter, PIN_DIRECTION direction, IPin** result, int wantConnected) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  IEnumPins* pins = nullptr;
  if (filter == nullptr) return E_POINTER;
  HRESULT hr = filter->EnumPins(&pins);
  if (FAILED(hr) || pins == nullptr) return FAILED(hr) ? hr : E_UNEXPECTED;
  IPin* found = nullptr;
  IPin* pin = nullptr;
  // The first match ends the loop and keeps the reference from Next for the caller; rejected pins
  // are released at once.
  while (found == nullptr && pins->Next(1, &pin, nullptr) == S_OK) {
    PIN_DIRECTION actual;
    bool match = SUCCEEDED(pin->QueryDirection(&actual)) && actual == direction;
    if (match && wantConnected >= 0) {
      IPin* peer = nullptr;
      bool connected = SUCCEEDED(pin->ConnectedTo(&peer)) && peer != nullptr;
      if (peer != nullptr) peer->Release();
      match = connected == (wantConnected != 0);
    }
    if (match)
      found = pin;
    else
      pin->Release();
  }
  pins->Release();
  *result = found;
  return found != nullptr ? S_OK : VFW_E_NOT_FOUND;
}

void StopAllFilters(IGraphBuilder* graph) {
  if (graph == nullptr) return;
  IEnumFilters* filters = nullptr;
  if (FAILED(graph->EnumFilters(&filters)) || filters == nullptr) return;
  IBaseFilter* filter = nullptr;
  while (filters->Next(1, &filter, nullptr) == S_OK) {
    // The result is ignored so that one failing filter does not leave the later ones running.
    filter->Stop();
    filter->Release();
  }
  filters->Release();
}

HRESULT WaitForGraphEvent(IGraphBuilder* graph, long code, DWORD timeoutMs, LONG_PTR* param1) {
  IMediaEvent* events = nullptr;
  HRESULT hr = graph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&events));
  if (FAILED(hr)) return hr;
  // Fixed once, so that other events do not lengthen the wait: of 5000 ms, an unrelated event
  // after 1200 leaves 3800 for the next call.
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  hr = E_ABORT;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    long got = 0;
    LONG_PTR first = 0, second = 0;
    HRESULT got_hr = events->GetEvent(&got, &first, &second, static_cast<long>(deadline - now));
    if (got_hr == E_ABORT) {
      // Wine's GetEvent can answer E_ABORT at once, long before its time-out, once an event has
      // been taken from its queue: wait a little and ask again until our own deadline.
      Sleep(10);
      continue;
    }
    if (got_hr != S_OK) break;
    // Every event taken from the queue needs this, including those with another code.
    events->FreeEventParams(got, first, second);
    if (got == code) {
      if (param1 != nullptr) *param1 = first;
      hr = S_OK;
      break;
    }
  }
  events->Release();
  return hr;
}

HRESULT ReceiveEach(IMemInputPin* pin, IMediaSample** samples, long count, long* processed) {
  if (samples == nullptr || processed == nullptr) return E_POINTER;
  *processed = 0;
  for (long i = 0; i < count; ++i) {
    HRESULT hr = pin->Receive(samples[i]);
    // S_FALSE also ends the batch. If the second of three samples gets it, *processed is 1 and
    // S_FALSE is returned.
    if (hr != S_OK) return hr;
    ++*processed;
  }
  return S_OK;
}

}  // namespace graphkit
