// The pin's life: construction and destruction, interface lookup, its events, live video and the
// streaming thread's hooks.
#include "pin/tarn_capture_stream.h"

#include <vfwmsgs.h>

#include <new>

#include "camera/tarn.h"
#include "diag/guid_names.h"
#include "diag/trace.h"
#include "pin/capture_filter_port.h"

namespace {

constexpr UINT kFrameEvent = 2;
constexpr UINT kTransferFailedEvent = 8;
constexpr INT kStopWait = 0x4000;
constexpr INT kStartWait = 0;
constexpr DWORD kTraceThreadHooks = kTraceEntryExit | kTraceStreaming;

// One camera event the pin registers: its kind and the name its messages use.
struct CameraEvent {
  UINT kind;
  const char* name;
};
constexpr CameraEvent kCameraEvents[] = {{kFrameEvent, "frame"}, {kTransferFailedEvent, "transfer failed"}};

// The filter's interfaces that the pin hands out too, with the filter's identity: the camera
// controls an application may look for on the capture pin. The filter's ITarnCaptureEx,
// ITarnAutoFeatures and its standard interfaces other than IAMDroppedFrames stay the filter's.
const IID* const kFilterInterfacesOnPin[] = {
    &IID_IAMDroppedFrames,
    &IID_ITarnFaceDetection,
    &IID_ITarnImageStabilization,
    &IID_ITarnSensorAWB,
    &IID_ITarnAutoContrast,
    &IID_ITarnAutoBacklight,
    &IID_ITarnAntiFlicker,
    &IID_ITarnScenePreset,
    &IID_ITarnDigitalZoom,
    &IID_ITarnFocus,
    &IID_ITarnSaturation,
    &IID_ITarnSharpness,
    &IID_ITarnColorTemperature,
    &IID_ITarnTriggerDebounce,
    &IID_ITarnPhotometry,
    &IID_ITarnAutoFramerate,
    &IID_ITarnFlash,
    &IID_ITarnResample,
    &IID_ITarnTrigger,
    &IID_ITarnAOI,
    &IID_ITarnGain,
    &IID_ITarnScaler,
    &IID_ITarnIO,
    &IID_ITarnEvent,
    &IID_ITarnDeviceFeature,
    &IID_ITarnHotPixel,
    &IID_ITarnCameraLUT,
    &IID_ITarnEdgeEnhancement,
    &IID_ITarnAutoParameter,
    &IID_ITarnImageFormat,
    &IID_ITarnColorConverter,
};

}  // namespace

CTarnCaptureStream::CTarnCaptureStream(HRESULT* phr, CSource* filter, ICaptureFilterPort* port, LPCWSTR pinName)
    : CSourceStream(nullptr, phr, filter, pinName), m_port(port), m_traceNumber(port->TraceNumber()) {
  if (!_EventsValid() && phr != nullptr) *phr = E_UNEXPECTED;
}

CTarnCaptureStream::~CTarnCaptureStream() {
  // The thread takes the pin lock for every camera event: it is ended before the pin goes.
  m_quitEvent.Set();
  m_frameEventThread.Stop(INFINITE);
}

CTarn* CTarnCaptureStream::Camera() const { return m_port->Camera(); }

bool CTarnCaptureStream::CameraOpen() const { return m_port->CameraOpen(); }

// Traces why the camera cannot be used.
bool CTarnCaptureStream::CheckCamera(const char* name) const {
  if (Camera() == nullptr) {
    Trace(kTraceError, "{%d} %s: ERROR: Bad state: No device object!\n", m_traceNumber, name);
    return false;
  }
  if (!CameraOpen()) {
    Trace(kTraceError, "{%d} %s: ERROR: not connected!\n", m_traceNumber, name);
    return false;
  }
  return true;
}

STDMETHODIMP CTarnCaptureStream::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  Trace(kTraceQueryInterface, "{%d} CUnknown / %s --> (guid==%s, Tarn-Pin==%d)\n", m_traceNumber,
        "CTarnCaptureStream::NonDelegatingQueryInterface", diag::GuidName(riid).c_str(), riid == IID_ITarnCapturePin);
  if (Camera() == nullptr) {
    if (ppv != nullptr) *ppv = nullptr;
    return E_UNEXPECTED;
  }
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IAMStreamConfig) return GetInterface(static_cast<IAMStreamConfig*>(this), ppv);
  if (riid == IID_IAMCameraControl) return GetInterface(static_cast<IAMCameraControl*>(this), ppv);
  if (riid == IID_IKsPropertySet) return GetInterface(static_cast<IKsPropertySet*>(this), ppv);
  if (riid == IID_ITarnCapturePin) return GetInterface(static_cast<ITarnCapturePin*>(this), ppv);
  if (riid == IID_ISpecifyPropertyPages) return GetInterface(static_cast<ISpecifyPropertyPages*>(this), ppv);
  if (riid == IID_IDeliveryStageTimes) return GetInterface(static_cast<IDeliveryStageTimes*>(this), ppv);
  for (const IID* shared : kFilterInterfacesOnPin)
    if (riid == *shared) return m_pFilter->NonDelegatingQueryInterface(riid, ppv);
  return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

bool CTarnCaptureStream::_EventsValid() const {
  for (const oslib::Event* event :
       {&m_frameEvent, &m_transferFailedEvent, &m_frameReadyEvent, &m_threadEndedEvent, &m_quitEvent})
    if (!event->IsValid()) return false;
  return true;
}

bool CTarnCaptureStream::_RegisterEvents() {
  static const char kName[] = "CTarnCaptureStream::_RegisterEvents";
  CTarn* camera = Camera();
  if (camera == nullptr) return false;
  const HANDLE handles[] = {m_frameEvent.Handle(), m_transferFailedEvent.Handle()};
  for (size_t i = 0; i < 2; ++i) {
    int status = camera->InitEvent(handles[i], kCameraEvents[i].kind);
    if (status != 0) {
      Trace(kTraceError, "{%d} %s: ERROR: Initializing event '%s' failed with code %#010x!\n", m_traceNumber, kName,
            kCameraEvents[i].name, status);
      return false;
    }
  }
  return true;
}

// Enabling stops at the first failure; leaving tries every event.
bool CTarnCaptureStream::_ForEachCameraEvent(const char* name, const char* verb, int (CTarn::*operation)(UINT),
                                             bool stopAtFailure) {
  CTarn* camera = Camera();
  if (camera == nullptr) return false;
  bool ok = true;
  for (const CameraEvent& event : kCameraEvents) {
    int status = (camera->*operation)(event.kind);
    if (status == 0) continue;
    Trace(kTraceError, "{%d} %s: ERROR: %s event '%s' failed with code %#010x!\n", m_traceNumber, name, verb,
          event.name, status);
    ok = false;
    if (stopAtFailure) break;
  }
  return ok;
}

bool CTarnCaptureStream::_EnableEvents() {
  return _ForEachCameraEvent("CTarnCaptureStream::_EnableEvents", "Enabling", &CTarn::EnableEvent, true);
}

bool CTarnCaptureStream::_UnregisterEvents() {
  return _ForEachCameraEvent("CTarnCaptureStream::_UnregisterEvents", "Exiting", &CTarn::ExitEvent, false);
}

bool CTarnCaptureStream::IsLive() {
  if (!CheckCamera("CTarnCaptureStream::IsLive")) return false;
  return Camera()->IsLive();
}

int CTarnCaptureStream::StartLiveVideo(BOOL startLive) {
  static const char kName[] = "CTarnCaptureStream::StartLiveVideo";
  if (!CheckCamera(kName)) return -1;
  if (IsLive()) return 0;
  CTarn* camera = Camera();
  if (camera->HasVideoStarted() != 0) {
    int status = camera->StopLiveVideo(kStopWait);
    if (status != 0)
      Trace(kTraceError, "{%d} %s: ERROR: Stopping live video failed with code %#010x!\n", m_traceNumber, kName,
            status);
  }
  if (!startLive) return 0;
  int status = camera->CaptureVideo(kStartWait);
  if (status != 0) {
    Trace(kTraceError, "{%d} %s: ERROR: Starting live video failed with code %#010x!\n", m_traceNumber, kName, status);
    return -1;
  }
  m_port->SetLive(IsLive());
  return 0;
}

void CTarnCaptureStream::StopLiveVideo() {
  if (!CheckCamera("CTarnCaptureStream::StopLiveVideo")) return;
  m_port->SetLive(false);
  Camera()->StopLiveVideo(kStopWait);
}

HRESULT CTarnCaptureStream::OnThreadCreate() {
  static const char kName[] = "CTarnCaptureStream::OnThreadCreate";
  Trace(kTraceThreadHooks, "{%d} %s ->>\n", m_traceNumber, kName);
  if (Camera() == nullptr) {
    Trace(kTraceError, "{%d} %s: ERROR: Bad state: No device object!\n", m_traceNumber, kName);
    return E_UNEXPECTED;
  }
  m_nextSampleTime = 0;
  m_nextMediaTime = 0;
  m_pendingLateness.store(0);
  m_deliverSince = 0;
  CAutoLock lock(&m_pinLock);
  m_frames = FrameCounts();
  if (!CameraOpen()) {
    Trace(kTraceError, "{%d} %s: ERROR: Invalid state! No device initialized!\n", m_traceNumber, kName);
    return VFW_E_NO_CAPTURE_HARDWARE;
  }
  if (!_RegisterEvents()) {
    Trace(kTraceError, "{%d} %s: ERROR: Registering events failed! Going to unregister events!\n", m_traceNumber,
          kName);
    if (!_UnregisterEvents())
      Trace(kTraceError, "{%d} %s: ERROR: Unregistering events failed! Going to unregister events!\n", m_traceNumber,
            kName);
    return E_UNEXPECTED;
  }
  // A stop of an activation that never got as far as the frame-event thread leaves the quit event
  // set; this run must not end on it. A stop also leaves set what its run signalled last and nobody
  // took: the camera's events of a frame completed before live video stopped, and the frame ready
  // of one FillBuffer no longer waited for. That frame belongs to the last run (its memory may
  // since have been freed and allocated anew, never written), so this run waits for a frame of
  // its own.
  ResetEvent(m_quitEvent.Handle());
  ResetEvent(m_frameEvent.Handle());
  ResetEvent(m_transferFailedEvent.Handle());
  ResetEvent(m_frameReadyEvent.Handle());
  m_stopping.store(0);
  m_port->LiveVideoDisarmed();
  if (!m_frameEventThread.Start(&CTarnCaptureStream::_FrameEventThrdProc, this, nullptr, INFINITE, 0)) {
    Trace(kTraceError, "{%d} %s: ERROR: Starting frame event thread failed!\n", m_traceNumber, kName);
    return E_UNEXPECTED;
  }
  return S_OK;
}

HRESULT CTarnCaptureStream::OnThreadStartPlay() {
  static const char kName[] = "CTarnCaptureStream::OnThreadStartPlay";
  Trace(kTraceThreadHooks, "{%d} %s ->>\n", m_traceNumber, kName);
  if (Camera() == nullptr) return E_UNEXPECTED;
  if (!_EnableEvents()) {
    Trace(kTraceError, "{%d} %s: ERROR: Enabling events failed!\n", m_traceNumber, kName);
    return E_UNEXPECTED;
  }
  {
    CAutoLock lock(&m_pinLock);
    if (m_stopping.load() != 0) return S_FALSE;
    ResetEvent(m_threadEndedEvent.Handle());
  }
  FrameRateChanged();
  m_frameEventThread.Signal();
  int status = StartLiveVideo(TRUE);
  if (status != 0) {
    Trace(kTraceError, "{%d} %s: ERROR: Starting live video failed with code %#010x!\n", m_traceNumber, kName, status);
    return S_FALSE;
  }
  m_port->LiveVideoArmed();
  return S_OK;
}

// A stop can overtake the streaming thread before its loop has released the frame-event thread,
// whose body then never runs: the thread-ended event is set here too, so that FillBuffer cannot
// wait for good, and the stopping flag keeps a late start from clearing it. A software release
// still held for live video is dropped first, before a late start could arm and fire it.
HRESULT CTarnCaptureStream::Inactive() {
  m_port->LiveVideoDisarmed();
  {
    CAutoLock lock(&m_pinLock);
    m_stopping.store(1);
  }
  m_quitEvent.Set();
  m_frameEventThread.Stop(INFINITE);
  m_threadEndedEvent.Set();
  return CSourceStream::Inactive();
}

// The frame-event thread has ended (Inactive joined it), so nothing else stops or starts live
// video now: the stop, which waits for the camera, takes no lock.
HRESULT CTarnCaptureStream::OnThreadDestroy() {
  static const char kName[] = "CTarnCaptureStream::OnThreadDestroy";
  Trace(kTraceThreadHooks, "{%d} %s ->>\n", m_traceNumber, kName);
  CTarn* camera = Camera();
  if (camera == nullptr) return E_UNEXPECTED;
  if (CameraOpen()) {
    if (m_port->ExternalTrigger()) camera->ForceTrigger();
    if (IsLive() || camera->HasVideoStarted() != 0) StopLiveVideo();
    if (!_UnregisterEvents())
      Trace(kTraceError, "{%d} %s: ERROR: Unregistering events failed!\n", m_traceNumber, kName);
  }
  Trace(kTraceThreadHooks, "{%d} %s <<-\n", m_traceNumber, kName);
  return S_OK;
}

CTarnCaptureStream::FrameCounts CTarnCaptureStream::GetFrameCounts() {
  CAutoLock lock(&m_pinLock);
  return m_frames;
}

STDMETHODIMP CTarnCaptureStream::GetStageTotals(DeliveryStageTotals* totals) {
  if (totals == nullptr) return E_POINTER;
  *totals = m_stages.Totals();
  CAutoLock lock(m_pFilter->pStateLock());
  totals->lentPeak = m_lending != nullptr ? m_lending->PeakLent() : 0;
  return S_OK;
}
