// The pin's life: construction and destruction, interface lookup, its events, live video and the
// streaming thread's hooks.
#include "pin/tarn_capture_stream.h"

#include <vfwmsgs.h>

#include <new>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "dshow/guid_names.h"
#include "filter/tarn_capture.h"

namespace {

constexpr UINT kFrameEvent = 2;
constexpr UINT kTransferFailedEvent = 8;
constexpr INT kStopWait = 0x4000;
constexpr INT kStartWait = 0;
constexpr DWORD kTraceThreadHooks = kTraceEntryExit | kTraceStreaming;

void TraceLookup(int traceNumber, REFIID riid) noexcept {
  try {
    Trace(kTraceQueryInterface, "{%d} CUnknown / %s --> (guid==%s, Tarn-Pin==%d)\n", traceNumber,
          "CTarnCaptureStream::NonDelegatingQueryInterface", dshow::GuidName(riid).c_str(), 0);
  } catch (...) {
  }
}

// One camera event the pin registers: its kind and the name its messages use.
struct CameraEvent {
  UINT kind;
  const char* name;
};
constexpr CameraEvent kCameraEvents[] = {{kFrameEvent, "frame"}, {kTransferFailedEvent, "transfer failed"}};

}  // namespace

CTarnCaptureStream::CTarnCaptureStream(HRESULT* phr, CTarnCapture* filter, LPCWSTR pinName)
    : CSourceStream(nullptr, phr, filter, pinName),
      m_pTarnFilter(nullptr),
      m_nextSampleTime(0),
      m_nextMediaTime(0),
      m_traceNumber(0),
      m_imageMemCount(kImageMemCount),
      m_ring(nullptr),
      m_hFrameEvent(nullptr),
      m_hTransferFailedEvent(nullptr),
      m_hFrameReadyEvent(nullptr),
      m_hQuitEvent(nullptr),
      m_hThreadEndedEvent(nullptr),
      m_stopping(0),
      m_formatSet(0),
      m_rgb8ColorMode(6),
      m_reconnecting(0) {
  {
    CAutoLock lock(&m_pinLock);
    m_pTarnFilter = filter;
    filter->m_pPin = this;
    m_traceNumber = filter->m_traceNumber;
    m_ring = new (std::nothrow) RingEntry[m_imageMemCount]();
  }
  // The ring is part of the pin as much as its events are: without it the pin cannot stream.
  if (m_ring == nullptr || !_CreateEvents()) {
    if (phr != nullptr) *phr = E_UNEXPECTED;
    _DestroyEvents();
  }
}

CTarnCaptureStream::~CTarnCaptureStream() {
  // The thread takes the pin lock for every camera event: it is joined before the lock is taken.
  if (m_hQuitEvent != nullptr) {
    SetEvent(m_hQuitEvent);
    m_frameEventThread.Stop(INFINITE);
  }
  {
    CAutoLock lock(&m_pinLock);
    delete[] m_ring;
    m_ring = nullptr;
    _DestroyEvents();
  }
}

CTarn* CTarnCaptureStream::Camera() const { return m_pTarnFilter != nullptr ? m_pTarnFilter->m_pCam : nullptr; }

bool CTarnCaptureStream::CameraOpen() const { return Camera() != nullptr && m_pTarnFilter->m_open != 0; }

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
  TraceLookup(m_traceNumber, riid);
  if (Camera() == nullptr) {
    if (ppv != nullptr) *ppv = nullptr;
    return E_UNEXPECTED;
  }
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IKsPropertySet) return GetInterface(static_cast<IKsPropertySet*>(this), ppv);
  if (riid == IID_IAMDroppedFrames) return GetInterface(static_cast<IAMDroppedFrames*>(m_pTarnFilter), ppv);
  return CSourceStream::NonDelegatingQueryInterface(riid, ppv);
}

bool CTarnCaptureStream::_CreateEvents() {
  HANDLE* const events[] = {&m_hFrameEvent, &m_hTransferFailedEvent, &m_hFrameReadyEvent, &m_hThreadEndedEvent,
                            &m_hQuitEvent};
  for (HANDLE* event : events) {
    if (*event != nullptr) return false;
    *event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (*event == nullptr) return false;
  }
  return true;
}

void CTarnCaptureStream::_DestroyEvents() {
  HANDLE* const events[] = {&m_hQuitEvent, &m_hThreadEndedEvent, &m_hFrameReadyEvent, &m_hFrameEvent,
                            &m_hTransferFailedEvent};
  for (HANDLE* event : events) {
    if (*event != nullptr) CloseHandle(*event);
    *event = nullptr;
  }
}

bool CTarnCaptureStream::_RegisterEvents() {
  static const char kName[] = "CTarnCaptureStream::_RegisterEvents";
  CTarn* camera = Camera();
  if (camera == nullptr) return false;
  const HANDLE handles[] = {m_hFrameEvent, m_hTransferFailedEvent};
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
  InterlockedExchange(&m_pTarnFilter->m_live, IsLive() ? 1 : 0);
  return 0;
}

void CTarnCaptureStream::StopLiveVideo() {
  if (!CheckCamera("CTarnCaptureStream::StopLiveVideo")) return;
  InterlockedExchange(&m_pTarnFilter->m_live, 0);
  Camera()->StopLiveVideo(kStopWait);
}

HRESULT CTarnCaptureStream::OnThreadCreate() {
  static const char kName[] = "CTarnCaptureStream::OnThreadCreate";
  Trace(kTraceThreadHooks, "{%d} %s ->>\n", m_traceNumber, kName);
  if (Camera() == nullptr) {
    Trace(kTraceError, "{%d} %s: ERROR: Bad state: No device object!\n", m_traceNumber, kName);
    return E_UNEXPECTED;
  }
  CAutoLock lock(&m_pinLock);
  m_nextSampleTime = 0;
  m_nextMediaTime = 0;
  m_pTarnFilter->m_frames = CTarnCapture::FrameCounts();
  if (!CameraOpen()) {
    Trace(kTraceError, "{%d} %s: ERROR: Invalid state! No device initialized!\n", m_traceNumber, kName);
    return VFW_E_NO_CAPTURE_HARDWARE;
  }
  if (!_RegisterEvents()) {
    Trace(kTraceError, "{%d} %s: ERROR: Registering events failed! Going to unregister events!\n", m_traceNumber,
          kName);
    if (!_UnregisterEvents())
      Trace(kTraceError, "{%d} %s: ERROR: Unegistering events failed! Going to unregister events!\n", m_traceNumber,
            kName);
    return E_UNEXPECTED;
  }
  // A stop of an activation that never got as far as the frame-event thread leaves the quit event
  // set; this run must not end on it.
  ResetEvent(m_hQuitEvent);
  m_stopping = 0;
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
    if (m_stopping != 0) return S_FALSE;
    ResetEvent(m_hThreadEndedEvent);
  }
  m_frameEventThread.Signal();
  int status = StartLiveVideo(TRUE);
  if (status != 0) {
    Trace(kTraceError, "{%d} %s: ERROR: Starting live video failedwith code %#010x!\n", m_traceNumber, kName, status);
    return S_FALSE;
  }
  return S_OK;
}

// A stop can overtake the streaming thread before its loop has released the frame-event thread,
// whose body then never runs: the thread-ended event is set here too, so that FillBuffer cannot
// wait for good, and the stopping flag keeps a late start from clearing it.
HRESULT CTarnCaptureStream::Inactive() {
  {
    CAutoLock lock(&m_pinLock);
    m_stopping = 1;
  }
  if (m_hQuitEvent != nullptr) SetEvent(m_hQuitEvent);
  m_frameEventThread.Stop(INFINITE);
  if (m_hThreadEndedEvent != nullptr) SetEvent(m_hThreadEndedEvent);
  return CSourceStream::Inactive();
}

HRESULT CTarnCaptureStream::OnThreadDestroy() {
  static const char kName[] = "CTarnCaptureStream::OnThreadDestroy";
  Trace(kTraceThreadHooks, "{%d} %s ->>\n", m_traceNumber, kName);
  if (Camera() == nullptr) return E_UNEXPECTED;
  try {
    if (CameraOpen()) {
      CAutoLock lock(&m_pinLock);
      if (m_pTarnFilter->m_externalTrigger != 0) Camera()->ForceTrigger();
      if (IsLive() || Camera()->HasVideoStarted() != 0) StopLiveVideo();
    }
    if (CameraOpen() && !_UnregisterEvents())
      Trace(kTraceError, "{%d} %s: ERROR: Unregistering events failed!\n", m_traceNumber, kName);
  } catch (...) {
    Trace(kTraceError, "{%d} %s: ERROR: Exception caught! End of stream!\n", m_traceNumber, kName);
    return S_FALSE;
  }
  Trace(kTraceThreadHooks, "{%d} %s <<-\n", m_traceNumber, kName);
  return S_OK;
}
