// IAMVideoControl: mirroring, the external trigger with its software release, and the frame
// rates. SetMode runs every step even after one failed, and then reports the failure.
#include <dshow.h>
#include <vfwmsgs.h>

#include <cmath>

#include "camera/tarn.h"
#include "diag/trace.h"
#include "filter/tarn_capture.h"
#include "pin/device_configuration.h"
#include "pin/tarn_capture_stream.h"

namespace {

// Applies a complete mode word at a time: SetMode holds the state lock, brings both flips and the
// trigger to the requested state, and releases one image if asked. The trigger mode comes from
// m_triggerMode where the camera offers it, else from a fixed preference. A release requested
// before live video is armed waits in m_heldRelease until LiveVideoArmed fires it from the
// streaming thread. m_externalTrigger is the filter's own note of whether a trigger is in force
// and is written with interlocked exchanges. Frame rates are reported as periods, so the highest
// rate is the smallest number.
constexpr const char kSetMode[] = "CTarnCapture::SetMode";
constexpr INT kRopHorizontal = 0x40;
constexpr INT kRopVertical = 8;
constexpr INT kTriggerOff = 0;
constexpr INT kFallingEdge = 0x1001;
constexpr INT kRisingEdge = 0x1002;
constexpr INT kSoftwareTrigger = 0x1008;
constexpr INT kFallingEdgeBit = 0x10;
constexpr INT kRisingEdgeBit = 0x20;
constexpr INT kStopWait = 0x4000;
constexpr INT kNoWait = 0;
constexpr double kUnitsPerSecond = 10000000.0;

// One supported kind is enough. GetCaps and SetMode share this test, so a camera for which the
// enable flag is not offered also has its trigger left alone by SetMode.
bool AnyTrigger(const CTarn& camera) {
  return camera.IsFallingEdgeTriggerSupported(false) || camera.IsRisingEdgeTriggerSupported(false) ||
         camera.IsSoftwareTriggerSupported();
}

}  // namespace

// The pin argument is ignored. Vertical flip is offered for any open camera without a support
// query, unlike horizontal flip. An open camera with a software trigger but no horizontal flip
// reports 2 + 4 + 8, that is 0xe.
STDMETHODIMP CTarnCapture::GetCaps(IPin*, long* capsFlags) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (capsFlags == nullptr) return E_POINTER;
  long caps = 0;
  if (m_pCam->IsHorizontalFlipSupported()) caps |= VideoControlFlag_FlipHorizontal;
  if (m_pCam->IsOpen()) caps |= VideoControlFlag_FlipVertical;
  if (AnyTrigger(*m_pCam)) caps |= VideoControlFlag_ExternalTriggerEnable;
  if (m_pCam->IsSoftwareTriggerSupported()) caps |= VideoControlFlag_Trigger;
  *capsFlags = caps;
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s <<- (cap flags==%#010x)\n", m_traceNumber, "CTarnCapture::GetCaps",
        caps);
  return S_OK;
}

STDMETHODIMP CTarnCapture::GetMode(IPin*, long* mode) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (mode == nullptr) return E_POINTER;
  const int rop = m_pCam->GetRopEffect();
  if (rop < 0) return E_FAIL;
  const bool triggered = m_pCam->IsTriggerModeAvailable(m_pCam->GetExternalTrigger());
  // Reading the mode also refreshes the filter's trigger note from the camera, so this getter has
  // a side effect.
  InterlockedExchange(&m_externalTrigger, triggered ? 1 : 0);
  // The Trigger flag is not reported, since in SetMode it asks for a single release and is not a
  // lasting state. Rop effects 0x48 without a trigger give 3, both flips.
  long result = 0;
  if ((rop & kRopHorizontal) != 0) result |= VideoControlFlag_FlipHorizontal;
  if ((rop & kRopVertical) != 0) result |= VideoControlFlag_FlipVertical;
  if (triggered) result |= VideoControlFlag_ExternalTriggerEnable;
  *mode = result;
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s <<- (mode==%#010x)\n", m_traceNumber, "CTarnCapture::GetMode", result);
  return S_OK;
}

STDMETHODIMP CTarnCapture::SetMode(IPin*, long mode) {
  Trace(kTraceEntryExit, "~%d~ IAMVideoControl / %s --> (mode==%#010x)\n", m_traceNumber, kSetMode, mode);
  if (m_pCam == nullptr) {
    Trace(kTraceError, "{%d} IAMVideoControl / %s: ERROR: Bad state: No device object!\n", m_traceNumber, kSetMode);
    return E_UNEXPECTED;
  }
  // The state lock keeps a stop or a start of the graph out while the camera is re-armed and the
  // media type list is swapped.
  CAutoLock lock(pStateLock());
  // The steps are joined with &=, which evaluates its right side even when ok is already false; &&
  // would skip the remaining steps after a failure.
  bool ok = true;
  if (m_pCam->IsHorizontalFlipSupported())
    ok &= _ApplyMirror(kRopHorizontal, (mode & VideoControlFlag_FlipHorizontal) != 0, "horz");
  if (m_pCam->IsOpen()) ok &= _ApplyMirror(kRopVertical, (mode & VideoControlFlag_FlipVertical) != 0, "vert");
  // A missing flag is a request to switch off, not to leave alone. Mode 2 on a triggered camera
  // sets the vertical flip, clears the horizontal one and disables the trigger, so a caller that
  // changes one thing must pass the other flags as well.
  if (AnyTrigger(*m_pCam))
    ok &= (mode & VideoControlFlag_ExternalTriggerEnable) != 0 ? _EnableTrigger() : _DisableTrigger();
  // Has to follow the trigger step. Mode 0xc enables the trigger and releases an image in the same
  // call, while mode 8 alone first disables the trigger and is then denied the release.
  if ((mode & VideoControlFlag_Trigger) != 0) ok &= _ReleaseOneImage();
  Trace(kTraceEntryExit, "~%d~ IAMVideoControl / %s <-- (mode==%#010x, status==%#010x)\n", m_traceNumber, kSetMode,
        mode, ok ? S_OK : E_FAIL);
  return ok ? S_OK : E_FAIL;
}

bool CTarnCapture::_ApplyMirror(INT effect, bool on, const char* which) {
  const int rop = m_pCam->GetRopEffect();
  // Tested before the bit comparison, because a negative code has high bits set: -1 & 8 is 8 and
  // would pass for a flip that is on.
  if (rop < 0) {
    Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Querying rop effect (%s) failed with code %#010x!\n",
          m_traceNumber, kSetMode, which, rop);
    return false;
  }
  // Nothing is written when the camera already has the wanted state.
  if (((rop & effect) != 0) == on) return true;
  const int status = m_pCam->SetRopEffect(effect, on ? 1 : 0);
  if (status != 0) {
    Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Setting rop effect (%s) failed with code %#010x!\n",
          m_traceNumber, kSetMode, which, status);
    return false;
  }
  return true;
}

INT CTarnCapture::_TriggerModeToEnable() const {
  // Resolves the stored choice against what the camera supports. A stored 0x10 becomes 0x1001 on a
  // camera with the falling edge trigger; without it, 0x10 itself is used if the camera reports
  // that mode as available.
  const INT stored = static_cast<INT>(m_triggerMode);
  const bool falling = m_pCam->IsFallingEdgeTriggerSupported(false);
  const bool rising = m_pCam->IsRisingEdgeTriggerSupported(false);
  const bool software = m_pCam->IsSoftwareTriggerSupported();
  // An edge chosen by its single-bit mode: the camera's pair mode where it has the pair, else the
  // bit where the camera reports that.
  const INT chosen = stored == kFallingEdgeBit ? kFallingEdge : stored == kRisingEdgeBit ? kRisingEdge : stored;
  if ((chosen == kFallingEdge && falling) || (chosen == kRisingEdge && rising) ||
      (chosen == kSoftwareTrigger && software))
    return chosen;
  // chosen differs from stored only for the two single-bit modes, so any other unsupported choice
  // goes straight to the preference below: falling edge, rising edge, software, and off when the
  // camera has none of them.
  if (chosen != stored && m_pCam->IsTriggerModeAvailable(stored)) return stored;
  return falling ? kFallingEdge : rising ? kRisingEdge : software ? kSoftwareTrigger : kTriggerOff;
}

// Only stores the choice; the camera is not touched here. _EnableTrigger resolves it the next time
// SetMode asks for the trigger.
void CTarnCapture::ControlSetTriggerMode(LONG mode) {
  CAutoLock lock(pStateLock());
  m_triggerMode = mode;
}

void CTarnCapture::_UseMediaTypeAlternative(CMediaTypeLists::Alternative which) {
  // An empty alternative leaves the present list in use, so the switch cannot leave the filter
  // without media types to offer. Callers hold the state lock, under which the graph's threads
  // read the list.
  if (m_arbitraryAoi || m_mediaTypeLists.Of(which).empty()) return;
  m_mediaTypeLists.UseAlternative(which);
}

// Live video is armed again only while the graph runs or pauses: a stopped filter has no
// capture sequence for the camera to fill.
bool CTarnCapture::_EnableTrigger() {
  const INT wanted = _TriggerModeToEnable();
  if (wanted == kTriggerOff) return false;
  // A trigger already in force is not set again and live video is not restarted, so repeating a
  // mode does not disturb a running capture.
  if (m_pCam->GetExternalTrigger() == wanted) {
    InterlockedExchange(&m_externalTrigger, 1);
    return true;
  }
  if (m_pCam->SetExternalTrigger(wanted) != 0) {
    Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Could not enable trigger %d: (last error==%s)\n",
          m_traceNumber, kSetMode, wanted, m_pCam->GetLastErrorText());
    return false;
  }
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s: Enable trigger.\n", m_traceNumber, kSetMode);
  // Set before live video is started: the trigger is in force from here on, even if that start
  // fails and the method returns false.
  InterlockedExchange(&m_externalTrigger, 1);
  bool ok = true;
  if (m_State != State_Stopped && m_pCam->CaptureVideo(kNoWait) != 0) {
    Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Starting live video failed!\n", m_traceNumber, kSetMode);
    ok = false;
  }
  // Edge triggers keep the list in use; only the software trigger has an alternative of its own.
  if (wanted == kSoftwareTrigger) _UseMediaTypeAlternative(CMediaTypeLists::Alternative::SoftwareTrigger);
  return ok;
}

bool CTarnCapture::_DisableTrigger() {
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s: Disable trigger.\n", m_traceNumber, kSetMode);
  bool ok = true;
  if (m_pCam->GetExternalTrigger() != kTriggerOff) {
    // Live video is stopped before the trigger changes and started again below unless the graph is
    // stopped. The restart is tried even if the change failed, so that capture goes on.
    if (m_pCam->IsLive()) m_pCam->StopLiveVideo(kStopWait);
    const int status = m_pCam->SetExternalTrigger(kTriggerOff);
    if (status != 0) {
      Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Setting external trigger failed with code %#010x!\n",
            m_traceNumber, kSetMode, status);
      ok = false;
    }
    if (m_State != State_Stopped && m_pCam->CaptureVideo(kNoWait) != 0) {
      Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Starting live video failed!\n", m_traceNumber, kSetMode);
      ok = false;
    }
  }
  InterlockedExchange(&m_externalTrigger, 0);
  // Also reached when the trigger was already off. Without the drop, LiveVideoArmed could still
  // find a release that was requested under the trigger just switched off.
  m_heldRelease.DropHeld();
  _UseMediaTypeAlternative(CMediaTypeLists::Alternative::FreeRunning);
  return ok;
}

bool CTarnCapture::_ReleaseOneImage() {
  if (!m_pCam->IsSoftwareTriggerSupported()) {
    Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Software trigger not supported!\n", m_traceNumber, kSetMode);
    return false;
  }
  const INT inForce = m_pCam->GetExternalTrigger();
  // A negative value is a failed query and is denied in the same way as a trigger that is off.
  if (inForce == kTriggerOff || inForce < 0) {
    Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Denying sw trigger due to not being in hw trigger mode!\n",
          m_traceNumber, kSetMode);
    return false;
  }
  // A stopped filter keeps the release it always had: the camera completes one frame at once.
  if (m_State != State_Stopped && m_heldRelease.HoldUnlessArmed()) {
    // Holding counts as success although no image has been released yet; a later failure appears
    // only in the trace, because LiveVideoArmed has no caller to report to.
    Trace(kTraceInfo, "~%d~ IAMVideoControl / %s: Holding the trigger until live video is armed.\n", m_traceNumber,
          kSetMode);
    return true;
  }
  return _FireRelease(inForce, kSetMode);
}

bool CTarnCapture::_FireRelease(INT inForce, const char* name) {
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s: Force trigger.\n", m_traceNumber, name);
  // Bit 0x8 separates the two ways of releasing: 0x1008 has it and takes FreezeVideo, while the
  // edge modes 0x1001 and 0x1002 do not and take ForceTrigger.
  const int status = (inForce & 0x8) != 0 ? m_pCam->FreezeVideo(kNoWait) : m_pCam->ForceTrigger();
  if (status != 0) {
    Trace(kTraceError, "~%d~ IAMVideoControl / %s: ERROR: Forcing trigger failed with code %#010x!\n", m_traceNumber,
          name, status);
    return false;
  }
  return true;
}

// The streaming thread, without the state lock: the trigger in force is read again, since SetMode
// may have changed it since the release was held; one switched off has dropped the release.
void CTarnCapture::LiveVideoArmed() {
  if (!m_heldRelease.Arm()) return;
  const INT inForce = m_pCam->GetExternalTrigger();
  if (inForce == kTriggerOff || inForce < 0) return;
  _FireRelease(inForce, "CTarnCapture::LiveVideoArmed");
}

// The period of the frames the camera delivers now, in 100 ns units; only a camera that runs has
// one.
STDMETHODIMP CTarnCapture::GetCurrentActualFrameRate(IPin*, LONGLONG* actualFrameRate) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (actualFrameRate == nullptr) return E_POINTER;
  const double fps = m_pCam->GetFramesPerSecond();
  // The negated comparison also rejects NaN, and zero never reaches the division. The cast
  // truncates: 25 frames per second give 400000, and 30 give 333333.
  if (!(fps > 0.0) || !std::isfinite(fps)) return E_FAIL;
  *actualFrameRate = static_cast<LONGLONG>(kUnitsPerSecond / fps);
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s <<- (actual framerate==%lld)\n", m_traceNumber,
        "CTarnCapture::GetCurrentActualFrameRate", *actualFrameRate);
  return S_OK;
}

// The highest rate is the shortest frame time, asked from the camera on each call and not taken
// from m_minFrameTime. Index and dimensions are only traced; the answer holds for the present
// configuration.
STDMETHODIMP CTarnCapture::GetMaxAvailableFrameRate(IPin*, long index, SIZE dimensions, LONGLONG* maxFrameRate) {
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (maxFrameRate == nullptr) return E_POINTER;
  double minSeconds = 0.0, maxSeconds = 0.0, increment = 0.0;
  if (m_pCam->GetFrameTimeRange(&minSeconds, &maxSeconds, &increment) != 0 || !(minSeconds > 0.0) ||
      !std::isfinite(minSeconds))
    return E_FAIL;
  *maxFrameRate = CDeviceConfiguration::FrameTimeOfSeconds(minSeconds);
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s <<- (index==%d, dim.x==%d, dim.y==%d, max available framerate==%lld)\n",
        m_traceNumber, "CTarnCapture::GetMaxAvailableFrameRate", index, dimensions.cx, dimensions.cy, *maxFrameRate);
  return S_OK;
}

STDMETHODIMP CTarnCapture::GetFrameRateList(IPin*, long index, SIZE dimensions, long* listSize, LONGLONG**) {
  Trace(kTraceInfo, "~%d~ IAMVideoControl / %s --> NOT IMPLEMENTED (index==%d, dim.x==%d, dim.y==%d)\n", m_traceNumber,
        "CTarnCapture::GetFrameRateList", index, dimensions.cx, dimensions.cy);
  // The state and pointer checks come before E_NOTIMPL, so a caller sees the same errors as from
  // the other frame rate methods. No output is written.
  if (m_pCam == nullptr) return E_UNEXPECTED;
  if (listSize == nullptr) return E_POINTER;
  return E_NOTIMPL;
}
