// The filter's construction, destruction and interface lookup.
#include "filter/tarn_capture.h"

#include <new>

#include "diag/trace.h"
#include "diag/guid_names.h"
#include "filter/module_lock.h"
#include "filter/registry_access.h"
#include "filter/registry_keys.h"
#include "filter/slot_ids.h"
#include "filter/zero_copy_option.h"
#include "pin/tarn_capture_stream.h"

namespace {

constexpr DWORD kStartTriggerMode = 0x1001;
// Packed as the library reports its version: major in the top byte, minor in the next, build in
// the low 16 bits. 0x03 is 3, 0x46 is 70 and the rest is 0, so this is 3.70.0000.
constexpr DWORD kLeastLibraryVersion = 0x03460000;

}  // namespace

// The slot is one-based: slot 1 takes kSlotClassIds[0]. The control bases are constructed before
// m_pCam and the other members, so the host reference they get here is not usable until the
// constructor body runs. The steps in the body run in order, and the first failure skips the rest.
// A failed construction still leaves an object to destroy, so the destructor has to cope with
// every partial state.
CTarnCapture::CTarnCapture(int slot, LPUNKNOWN outer, HRESULT* phr)
    : CSource(nullptr, outer, kSlotClassIds[slot - 1], phr),
      CTarnCaptureControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnAutoFeatureControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnFaceDetectionControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnImageStabilizationControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnSensorAwbControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnAutoContrastControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnAutoBacklightControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnAntiFlickerControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnScenePresetControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnDigitalZoomControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnFocusControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnSaturationControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnSharpnessControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnColorTemperatureControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnTriggerDebounceControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnPhotometryControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnAutoFramerateControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnFlashControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnResampleControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnTriggerControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnAoiControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnGainControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnScalerControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnIoControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnEventControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnDeviceFeatureControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnHotPixelControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnCameraLutControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnEdgeEnhancementControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnAutoParameterControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnImageFormatControls(static_cast<ICaptureControlHost&>(*this)),
      CTarnColorConverterControls(static_cast<ICaptureControlHost&>(*this)),
      m_traceNumber(slot),
      m_open(0),
      m_live(0),
      m_externalTrigger(0),
      m_triggerMode(0),
      m_useAbsHeight(FALSE),
      m_useNegHeight(FALSE),
      m_flipVertical(FALSE),
      m_minFrameTime(0.0),
      m_maxFrameTime(0.0),
      m_pPin(nullptr),
      m_arbitraryAoi(false),
      m_sensorScaler(false) {
  static const char kName[] = "CTarnCapture::CTarnCapture";
  Trace(kTraceLifecycle, "~%d~ %s ->>\n", m_traceNumber, kName);

  DWORD deviceId = 0;
  char serialNumber[kRegStringBufferSize] = "";
  // Read first, because the device id and serial number found here select the camera that
  // _OpenSlotCamera is asked for.
  _ReadOptions(&deviceId, serialNumber);
  m_triggerMode = kStartTriggerMode;

  HRESULT hr = _LoadCamera();
  // The pin comes before the camera is opened, since the start-up configuration of a camera also
  // sets the pin's format.
  if (SUCCEEDED(hr)) hr = _CreatePin();
  if (SUCCEEDED(hr) && !m_pCam->IsOpen()) hr = _OpenSlotCamera(deviceId, serialNumber);
  // The type lists are built from what the camera object reports, so this waits until the camera
  // is open.
  if (SUCCEEDED(hr)) hr = _BuildMediaTypes();
  if (SUCCEEDED(hr)) hr = _StartDeviceEvents();
  // Written only on failure, so an error that the base constructor has already stored is not
  // overwritten with success.
  if (FAILED(hr) && phr != nullptr) *phr = hr;
}

// RegReadDword answers 0 for success. The height options come from the current user's key, the
// camera choice from the machine's. RegReadString is given no size, so serialNumber must point to
// kRegStringBufferSize characters, as the constructor's buffer does.
void CTarnCapture::_ReadOptions(DWORD* deviceId, char* serialNumber) {
  DWORD value = 0;
  // Any nonzero value switches the option on; when the value cannot be read, the FALSE from the
  // constructor stays.
  if (RegReadDword(HKEY_CURRENT_USER, kTarnRegistryKey, "UseAbsHeight", &value) == 0) m_useAbsHeight = value != 0;
  if (RegReadDword(HKEY_CURRENT_USER, kTarnRegistryKey, "UseNegHeight", &value) == 0) m_useNegHeight = value != 0;

  *deviceId = 0;
  DWORD automatic = 0;
  // A value that cannot be read counts as 0. In both cases the caller keeps device id 0 and its
  // serial number buffer as it was.
  if (RegReadDword(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "AutomaticRegister", &automatic) != 0 || automatic == 0)
    return;
  char slotKey[MAX_PATH];
  SlotRegistryKey(m_traceNumber, slotKey, sizeof(slotKey));
  // Both results are ignored, so failing to read one value does not keep the other from being
  // read.
  RegReadDword(HKEY_LOCAL_MACHINE, slotKey, "Device Id", deviceId);
  RegReadString(HKEY_LOCAL_MACHINE, slotKey, "Serialnumber", serialNumber);
}

// On a failure after the allocation the camera object stays in m_pCam, perhaps without a library
// behind it. That is why the destructor asks IsLoaded as well as testing for null.
HRESULT CTarnCapture::_LoadCamera() {
  // The constructor's name on purpose of the trace: these errors appear as part of its steps.
  static const char kName[] = "CTarnCapture::CTarnCapture";
  m_pCam.reset(new (std::nothrow) CTarn());
  if (m_pCam == nullptr) return E_OUTOFMEMORY;
  // The library is loaded only when the new object does not have it yet; a nonzero result means
  // the load failed.
  if (!m_pCam->IsLoaded() && m_pCam->LoadApiLibrary(kTarnApiLibraryName) != 0) {
    Trace(kTraceError, "~%d~ %s: ERROR: Cannot open library !!\n", m_traceNumber, kName);
    return VFW_E_NO_CAPTURE_HARDWARE;
  }
  // Compared signed: a version with the top bit set is no newer library.
  const LONG version = static_cast<LONG>(m_pCam->GetDllVersion());
  // For example, 0x03450012 is refused and 0x03460000 is just accepted.
  if (version < static_cast<LONG>(kLeastLibraryVersion)) {
    // The shifts undo the packing: 0x03450012 prints as 3.69.0018. The literals 3, 70 and 0 spell
    // out kLeastLibraryVersion and must change together with it.
    Trace(kTraceError,
          "~%d~ %s: ERROR: Antiquated %s!\n\tYou should have at least Version %d.%02d.%04d installed!\n\tYour "
          "Version: %d.%02d.%04d.\n",
          m_traceNumber, kName, kTarnApiLibraryName, 3, 70, 0, static_cast<int>(version >> 24),
          static_cast<int>((version >> 16) & 0xFF), static_cast<int>(version & 0xFFFF));
    return VFW_E_INVALID_FILE_VERSION;
  }
  return S_OK;
}

// The pin registers itself with the source base, which deletes it with the filter.
HRESULT CTarnCapture::_CreatePin() {
  HRESULT hr = S_OK;
  // The pin's constructor reports through hr, apart from the allocation itself, which gives null
  // on failure. A pin that reports an error still exists and stays in m_pPin.
  m_pPin = new (std::nothrow) CTarnCaptureStream(&hr, this, this, L"Capture");
  if (m_pPin == nullptr) {
    Trace(kTraceError, "~%d~ %s: ERROR: No memory for the output pin!\n", m_traceNumber, "CTarnCapture::CTarnCapture");
    return E_OUTOFMEMORY;
  }
  // Set while the filter is still under construction, so the option is in place before the pin can
  // be connected. The pin's own result is returned afterwards.
  m_pPin->SetZeroCopy(ReadZeroCopyOption());
  return hr;
}

// The order matters: the list builder takes the colour formats and the AOI flag as input, so both
// are fetched first. If the colour formats fail, the flags and lists are left untouched.
HRESULT CTarnCapture::_BuildMediaTypes() {
  HRESULT hr = CMediaTypeListBuilder::SupportedColorFormats(m_pCam.get(), &m_colorFormats);
  if (FAILED(hr)) return hr;
  m_arbitraryAoi = CMediaTypeListBuilder::ArbitraryAoiFlag(*m_pCam);
  m_sensorScaler = CMediaTypeListBuilder::SensorScalerFlag(*m_pCam);
  return CMediaTypeListBuilder::BuildMediaTypeLists(m_pCam.get(), m_traceNumber, m_colorFormats, m_arbitraryAoi,
                                                    &m_mediaTypeLists);
}

void CTarnCapture::_FreeMediaTypes() {
  m_mediaTypeLists.Clear();
  m_colorFormats.clear();
}

// Teardown runs from the outside in: first the thread that watches the filter, then the event
// registrations, streaming, the camera, and last the slot entry. The pin outlives this body,
// because the base class deletes it afterwards.
CTarnCapture::~CTarnCapture() {
  static const char kName[] = "CTarnCapture::~CTarnCapture";
  Trace(kTraceLifecycle, "~%d~ %s ->>\n", m_traceNumber, kName);
  // The last release already holds this lock, and the same thread may enter it again. Taking it
  // here also covers a destruction that does not come through NonDelegatingRelease.
  CAutoLock lock(&ModuleLock());
  // Qualified because CSource has a Stop too. It must precede CloseCamera, which destroys the
  // camera object the device thread may be reading.
  CDeviceManagementEventThread::Stop();  // after it, the device thread no longer touches this filter
  // Needs the camera object and its library, so it comes before CloseCamera; after a failed
  // construction either may be absent. A failure is only traced, and the teardown goes on.
  if (m_pCam != nullptr && m_pCam->IsLoaded() && !_UnregisterEvents())
    Trace(kTraceError, "{%d} %s: ERROR: Unregistering events failed!\n", m_traceNumber, kName);
  // Streaming ends before the camera object that the pin works with is destroyed.
  CSource::Stop();
  CloseCamera();
  _FreeMediaTypes();
  // Still under the module lock, so a creation of this slot cannot run between the teardown and
  // the emptying of the entry.
  _ClearSlot(m_traceNumber, this);
}

// Each cast selects the subobject of the requested interface, since with multiple inheritance the
// addresses differ. GetInterface adds the reference that the caller has to release.
STDMETHODIMP CTarnCapture::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  Trace(kTraceQueryInterface, "~%d~ CUnknown / %s --> (guid==%s, Tarn-Pin==%d, Tarn-Capture==%d, Tarn-CaptureEx==%d)\n",
        m_traceNumber, "CTarnCapture::NonDelegatingQueryInterface", diag::GuidName(riid).c_str(),
        riid == IID_ITarnCapturePin, riid == IID_ITarnCapture, riid == IID_ITarnCaptureEx);
  if (ppv == nullptr) return E_POINTER;
  // Without a camera object every lookup is refused, even one for IUnknown. This holds after a
  // failed allocation and also after CloseCamera, until OpenCamera makes a new object.
  if (m_pCam == nullptr) {
    *ppv = nullptr;
    return E_UNEXPECTED;
  }
  // The control interfaces of the filter and the pin answer here, ahead of the base's lookup.
  if (riid == IID_ISpecifyPropertyPages) return GetInterface(static_cast<ISpecifyPropertyPages*>(this), ppv);
  if (riid == IID_IAMVideoProcAmp) return GetInterface(static_cast<IAMVideoProcAmp*>(this), ppv);
  if (riid == IID_IAMVideoControl) return GetInterface(static_cast<IAMVideoControl*>(this), ppv);
  if (riid == IID_IAMDroppedFrames) return GetInterface(static_cast<IAMDroppedFrames*>(this), ppv);
  if (riid == IID_IAMFilterMiscFlags) return GetInterface(static_cast<IAMFilterMiscFlags*>(this), ppv);
  if (riid == IID_IKsPropertySet) return GetInterface(static_cast<IKsPropertySet*>(this), ppv);
  // One pointer answers both: ITarnCaptureEx begins with every method of ITarnCapture.
  if (riid == IID_ITarnCapture || riid == IID_ITarnCaptureEx)
    return GetInterface(static_cast<ITarnCaptureEx*>(this), ppv);
  if (riid == IID_ITarnAutoFeatures) return GetInterface(static_cast<ITarnAutoFeatures*>(this), ppv);
  // This pointer leads into the pin object, not the filter. While there is no pin, the request
  // falls through to the base's lookup.
  if (riid == IID_IAMCameraControl && m_pPin != nullptr)
    return GetInterface(static_cast<IAMCameraControl*>(m_pPin), ppv);
  if (riid == IID_ITarnCapturePin && m_pPin != nullptr) return GetInterface(static_cast<ITarnCapturePin*>(m_pPin), ppv);
  // From here on the control bases answer. A new control interface needs both its base class and a
  // line here, or the request ends in the base's lookup.
  if (riid == IID_ITarnFaceDetection) return GetInterface(static_cast<ITarnFaceDetection*>(this), ppv);
  if (riid == IID_ITarnImageStabilization) return GetInterface(static_cast<ITarnImageStabilization*>(this), ppv);
  if (riid == IID_ITarnSensorAWB) return GetInterface(static_cast<ITarnSensorAWB*>(this), ppv);
  if (riid == IID_ITarnAutoContrast) return GetInterface(static_cast<ITarnAutoContrast*>(this), ppv);
  if (riid == IID_ITarnAutoBacklight) return GetInterface(static_cast<ITarnAutoBacklight*>(this), ppv);
  if (riid == IID_ITarnAntiFlicker) return GetInterface(static_cast<ITarnAntiFlicker*>(this), ppv);
  if (riid == IID_ITarnScenePreset) return GetInterface(static_cast<ITarnScenePreset*>(this), ppv);
  if (riid == IID_ITarnDigitalZoom) return GetInterface(static_cast<ITarnDigitalZoom*>(this), ppv);
  if (riid == IID_ITarnFocus) return GetInterface(static_cast<ITarnFocus*>(this), ppv);
  if (riid == IID_ITarnSaturation) return GetInterface(static_cast<ITarnSaturation*>(this), ppv);
  if (riid == IID_ITarnSharpness) return GetInterface(static_cast<ITarnSharpness*>(this), ppv);
  if (riid == IID_ITarnColorTemperature) return GetInterface(static_cast<ITarnColorTemperature*>(this), ppv);
  if (riid == IID_ITarnTriggerDebounce) return GetInterface(static_cast<ITarnTriggerDebounce*>(this), ppv);
  if (riid == IID_ITarnPhotometry) return GetInterface(static_cast<ITarnPhotometry*>(this), ppv);
  if (riid == IID_ITarnAutoFramerate) return GetInterface(static_cast<ITarnAutoFramerate*>(this), ppv);
  if (riid == IID_ITarnFlash) return GetInterface(static_cast<ITarnFlash*>(this), ppv);
  if (riid == IID_ITarnResample) return GetInterface(static_cast<ITarnResample*>(this), ppv);
  if (riid == IID_ITarnTrigger) return GetInterface(static_cast<ITarnTrigger*>(this), ppv);
  if (riid == IID_ITarnAOI) return GetInterface(static_cast<ITarnAOI*>(this), ppv);
  if (riid == IID_ITarnGain) return GetInterface(static_cast<ITarnGain*>(this), ppv);
  if (riid == IID_ITarnScaler) return GetInterface(static_cast<ITarnScaler*>(this), ppv);
  if (riid == IID_ITarnIO) return GetInterface(static_cast<ITarnIO*>(this), ppv);
  if (riid == IID_ITarnEvent) return GetInterface(static_cast<ITarnEvent*>(this), ppv);
  if (riid == IID_ITarnDeviceFeature) return GetInterface(static_cast<ITarnDeviceFeature*>(this), ppv);
  if (riid == IID_ITarnHotPixel) return GetInterface(static_cast<ITarnHotPixel*>(this), ppv);
  if (riid == IID_ITarnCameraLUT) return GetInterface(static_cast<ITarnCameraLUT*>(this), ppv);
  if (riid == IID_ITarnEdgeEnhancement) return GetInterface(static_cast<ITarnEdgeEnhancement*>(this), ppv);
  if (riid == IID_ITarnAutoParameter) return GetInterface(static_cast<ITarnAutoParameter*>(this), ppv);
  if (riid == IID_ITarnImageFormat) return GetInterface(static_cast<ITarnImageFormat*>(this), ppv);
  if (riid == IID_ITarnColorConverter) return GetInterface(static_cast<ITarnColorConverter*>(this), ppv);
  return CSource::NonDelegatingQueryInterface(riid, ppv);
}

// Releases that cannot be the last one avoid the lock. With a count of 3, the exchange stores 2
// and returns 2; if another thread changed the count in between, the exchange fails and the loop
// reads it again.
STDMETHODIMP_(ULONG) CTarnCapture::NonDelegatingRelease() {
  // The last release happens under the module lock, so that a creation of this slot either finds
  // a live filter or an empty slot, never one whose destructor is about to run.
  for (;;) {
    LONG count = m_cRef;
    // The test and the exchange use the same local copy, so the count is never lowered from 1 to 0
    // outside the lock.
    if (count <= 1) break;
    if (InterlockedCompareExchange(&m_cRef, count - 1, count) == count) return static_cast<ULONG>(count - 1);
  }
  CAutoLock lock(&ModuleLock());
  // The base decrements again under the lock, so a reference added while this thread waited keeps
  // the filter alive. Otherwise the filter is deleted in this call; the lock is not a member, so
  // it can still be let go afterwards.
  return CSource::NonDelegatingRelease();
}

STDMETHODIMP CTarnCapture::GetState(DWORD timeout, FILTER_STATE* state) {
  HRESULT hr = CSource::GetState(timeout, state);
  // The result is tested first, so the state is not read after a failed call. Paused with S_OK
  // becomes VFW_S_CANT_CUE, which is still a success code; running, stopped, intermediate and
  // failed results pass unchanged.
  return hr == S_OK && *state == State_Paused ? VFW_S_CANT_CUE : hr;
}
