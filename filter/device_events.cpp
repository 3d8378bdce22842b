// The device events of the filter and the device thread's loop: the camera library signals the
// removal and the reconnection of the camera, and the graph hears of both as EC_DEVICE_LOST.
#include "diag/trace.h"
#include "filter/tarn_capture.h"

namespace {

constexpr UINT kEventDeviceReconnected = 9;
constexpr UINT kEventRemove = 128;
constexpr DWORD kTraceEvents = kTraceEntryExit | kTraceDeviceEvents;
constexpr LONG_PTR kDeviceRemoved = 0;
constexpr LONG_PTR kDeviceAvailable = 1;

struct DeviceEvent {
  UINT kind;
  const char* name;
};
// Registration order; the filter's handle of each is picked by its kind.
constexpr DeviceEvent kDeviceEvents[] = {{kEventDeviceReconnected, "device reconnected"}, {kEventRemove, "remove"}};

// Runs a camera call for each device event in order; nothing without a camera object. A failing
// call is traced with its verb and ends the run, unless every event is to be attempted; true when
// all calls succeeded.
template <class Call>
bool EachDeviceEvent(int traceNumber, const char* operation, const char* verb, bool hasCamera, bool attemptAll,
                     Call call) {
  Trace(kTraceEvents, "{%d} %s ->>\n", traceNumber, operation);
  if (!hasCamera) return false;
  bool succeeded = true;
  for (const DeviceEvent& event : kDeviceEvents) {
    int status = call(event.kind);
    if (status == 0) continue;
    Trace(kTraceError, "{%d} %s: ERROR: %s event '%s' failed with code %#010x!\n", traceNumber, operation, verb,
          event.name, status);
    succeeded = false;
    if (!attemptAll) break;
  }
  return succeeded;
}

}  // namespace

bool CTarnCapture::_RegisterEvents() {
  return EachDeviceEvent(
      m_traceNumber, "CTarnCapture::_RegisterEvents", "Initializing", m_pCam != nullptr, false, [this](UINT kind) {
        return m_pCam->InitEvent(kind == kEventRemove ? m_removeEvent.Handle() : m_reconnectedEvent.Handle(), kind);
      });
}

bool CTarnCapture::_EnableEvents() {
  return EachDeviceEvent(m_traceNumber, "CTarnCapture::_EnableEvents", "Enabling", m_pCam != nullptr, false,
                         [this](UINT kind) { return m_pCam->EnableEvent(kind); });
}

bool CTarnCapture::_UnregisterEvents() {
  // Both are attempted: one that cannot be exited must not keep the other registered.
  return EachDeviceEvent(m_traceNumber, "CTarnCapture::_UnregisterEvents", "Exiting", m_pCam != nullptr, true,
                         [this](UINT kind) { return m_pCam->ExitEvent(kind); });
}

HRESULT CTarnCapture::_StartDeviceEvents() {
  static const char kName[] = "CTarnCapture::CTarnCapture";
  CDeviceManagementEventThread::Stop();
  if (!m_removeEvent.IsValid() || !m_reconnectedEvent.IsValid()) {
    Trace(kTraceError, "{%d} %s: ERROR: Creating events failed! Going to destroy events and exit constructor!\n",
          m_traceNumber, kName);
    return E_UNEXPECTED;
  }
  const char* failed = !_RegisterEvents() ? "Registering" : !_EnableEvents() ? "Enabling" : nullptr;
  if (failed != nullptr) {
    Trace(kTraceError,
          "{%d} %s: ERROR: %s events failed! Going to unregister and destroy events and exit constructor!\n",
          m_traceNumber, kName, failed);
    if (!_UnregisterEvents())
      Trace(kTraceError, "{%d} %s: ERROR: Unregistering events failed!\n", m_traceNumber, kName);
    return E_UNEXPECTED;
  }
  if (Start() != 0) return E_UNEXPECTED;
  SetPriority(0);
  return S_OK;
}

namespace {

// Waits for the event in slices; false when a stop was requested or the wait broke down.
bool WaitSliced(HANDLE event, HANDLE stopEvent, DWORD slice) {
  const HANDLE handles[] = {event, stopEvent};
  for (;;) {
    DWORD result = WaitForMultipleObjects(2, handles, FALSE, slice);
    if (result == WAIT_OBJECT_0) return true;
    if (result != WAIT_TIMEOUT) return false;
  }
}

// A duplicate of one of the filter's handles for the device thread, which must not depend on
// the filter's own handles once the filter is gone.
HANDLE DuplicateForThread(HANDLE handle) {
  HANDLE copy = nullptr;
  HANDLE process = GetCurrentProcess();
  if (!DuplicateHandle(process, handle, process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) return nullptr;
  return copy;
}

}  // namespace

int CTarnCapture::_DeviceManagementEventThread(int waitTime) {
  static const char kName[] = "CTarnCapture::_DeviceManagementEventThread";
  // Everything the loop needs from the filter is copied under the guard: a stop request ends
  // every later touch of the filter.
  int traceNumber = 0;
  bool ready = false;
  HANDLE removed = nullptr;
  HANDLE reconnected = nullptr;
  Guarded([&] {
    traceNumber = m_traceNumber;
    Trace(kTraceEvents, "{%d} %s --> (waitTime==%d)\n", traceNumber, kName, waitTime);
    ready = m_pCam != nullptr && m_pCam->IsLoaded() && CameraOpen() && m_removeEvent.IsValid() &&
            m_reconnectedEvent.IsValid();
    if (!ready) {
      Trace(kTraceError,
            "~%d~ %s: ERROR: Invalid state! Quitting watch event thread! (pCam==%p, loaded==%d, open==%d, remove "
            "event==%p, reconnected event==%p)\n",
            traceNumber, kName, static_cast<void*>(m_pCam.get()), m_pCam != nullptr && m_pCam->IsLoaded() ? 1 : 0,
            CameraOpen() ? 1 : 0, m_removeEvent.Handle(), m_reconnectedEvent.Handle());
      return;
    }
    removed = DuplicateForThread(m_removeEvent.Handle());
    reconnected = DuplicateForThread(m_reconnectedEvent.Handle());
  });
  int result = ready && removed != nullptr && reconnected != nullptr ? 0 : -1;

  const DWORD slice = static_cast<DWORD>(waitTime);
  // The notification runs inside the guard, so the filter cannot go while it is under way. The
  // wait that this puts on the destructor is short: the graph detaches the filter
  // (JoinFilterGraph(NULL)) before it lets the filter go, and the detach waits for a notification
  // in progress, so by the time the destructor stops this thread no notification can reach the
  // graph's sink and the guarded call only finds no sink.
  auto notify = [this](LONG_PTR state) {
    return Guarded(
        [&] { NotifyEvent(EC_DEVICE_LOST, reinterpret_cast<LONG_PTR>(static_cast<IBaseFilter*>(this)), state); });
  };
  // Removal and reconnection alternate: a removal is looked for only after a reconnection.
  while (result == 0 && WaitSliced(removed, StopEvent(), slice) && notify(kDeviceRemoved) &&
         WaitSliced(reconnected, StopEvent(), slice) && notify(kDeviceAvailable)) {
  }
  for (HANDLE handle : {removed, reconnected})
    if (handle != nullptr) CloseHandle(handle);
  return result;
}
