#include "interfaces/event_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnEvent = {"ITarnEvent", E_INVALIDARG};

// The library keeps one registration per kind: an application's event for the frame kind would
// replace the pin's and stall the stream, and exiting or disabling the device kinds would silence
// the graph's EC_DEVICE_LOST.
constexpr long kFilterKinds[] = {TARN_EVENT_FRAME, TARN_EVENT_TRANSFER_FAILED, TARN_EVENT_DEVICE_RECONNECTED,
                                 TARN_EVENT_DEVICE_REMOVED};

bool IsApplicationKind(long which) {
  for (long kind : kFilterKinds)
    if (which == kind) return false;
  return true;
}

// The camera call for one kind that the filter leaves to the application.
template <class Operation>
HRESULT ForApplicationKind(const controls::Method& method, long which, Operation operation, const char* errorText) {
  const HRESULT hr =
      method.Require(IsApplicationKind(which), "Event kind %d belongs to the filter", static_cast<int>(which));
  if (FAILED(hr)) return hr;
  return method.Set(operation, errorText);
}

}  // namespace

CTarnEventControls::CTarnEventControls(ICaptureControlHost& host) : ControlInterface(host, kTarnEvent) {}

STDMETHODIMP CTarnEventControls::InitEvent(HANDLE event, long which) {
  return ForApplicationKind(
      Call("InitEvent"), which, [&](CTarn& c) { return c.InitEvent(event, static_cast<UINT>(which)); },
      "Retrieving InitEvent");
}

STDMETHODIMP CTarnEventControls::EnableEvent(long which) {
  return ForApplicationKind(
      Call("EnableEvent"), which, [which](CTarn& c) { return c.EnableEvent(static_cast<UINT>(which)); },
      "Retrieving EnableEvent");
}

STDMETHODIMP CTarnEventControls::DisableEvent(long which) {
  return ForApplicationKind(
      Call("DisableEvent"), which, [which](CTarn& c) { return c.DisableEvent(static_cast<UINT>(which)); },
      "Retrieving DisableEvent");
}

STDMETHODIMP CTarnEventControls::ExitEvent(long which) {
  return ForApplicationKind(
      Call("ExitEvent"), which, [which](CTarn& c) { return c.ExitEvent(static_cast<UINT>(which)); },
      "Retrieving ExitEvent");
}

STDMETHODIMP CTarnEventControls::EnableMessage(long which, HWND window) {
  return ForApplicationKind(
      Call("EnableMessage"), which, [&](CTarn& c) { return c.EnableMessage(static_cast<UINT>(which), window); },
      "Retrieving EnableMessage");
}
