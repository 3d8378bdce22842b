// Which camera a slot's filter opens, how it is opened and how it is closed again.
#include <cstring>
#include <new>

#include "diag/trace.h"
#include "filter/registry_access.h"
#include "filter/registry_keys.h"
#include "filter/tarn_capture.h"
#include "pin/tarn_capture_stream.h"

namespace {

// Opens the camera that belongs to a slot, leaves it configured, and undoes this on closing.
// _OpenSlotCamera chooses the camera id; OpenCamera creates the camera object when needed, opens
// it through _InitCamera, runs the startup configuration and writes the resulting image setup
// back. The flip option has to be read before that configuration, which consults it. CloseCamera
// saves the settings while the camera is still open and then destroys the object, so a later
// opening starts with a new one.
constexpr UINT kConfigurationStartupParameterSet = 10;
constexpr INT kRopVerticalFlip = 8;
constexpr UINT kDisplayModeDib = 1;

// The camera configuration that opening re-applies.
struct ImageSetup {
  int x, y, width, height, gamma, colorMode;
};

ImageSetup CurrentSetup(const CTarn& cam) {
  return {cam.GetImagePosX(),   cam.GetImagePosY(), cam.GetImageWidth(),
          cam.GetImageHeight(), cam.GetGamma(),     cam.GetColorMode()};
}

}  // namespace

// A non-zero deviceId needs m_pCam to exist already, because the serial number is queried before
// OpenCamera could create the object. If the serial numbers differ, the slot number serves as
// camera id, as it does for deviceId 0.
HRESULT CTarnCapture::_OpenSlotCamera(DWORD deviceId, const char* serialNumber) {
  static const char kName[] = "CTarnCapture::CTarnCapture";
  if (deviceId != 0) {
    char connected[32] = "";
    m_pCam->GetSerialNumberByDeviceId(deviceId, connected);
    if (std::strcmp(connected, serialNumber) == 0) {
      // The registered device it is: no other camera stands in for it.
      if (OpenCamera(deviceId | kTnDeviceIdFlag) != 0)
        Trace(kTraceError, "~%d~ %s: ERROR: Opening device failed!\n", m_traceNumber, kName);
      return S_OK;
    }
    Trace(kTraceError, "~%d~ %s: ERROR: Opening device failed!\n", m_traceNumber, kName);
  }
  if (OpenCamera(static_cast<DWORD>(m_traceNumber)) != 0) {
    Trace(kTraceError, "~%d~ %s: ERROR: Opening device failed!\n", m_traceNumber, kName);
    return VFW_E_NO_CAPTURE_HARDWARE;
  }
  return S_OK;
}

// Returns 0, or 3 when there is no loaded camera object or the camera does not open. A camera that
// is already open only gets its present setup again; the stored settings are not loaded a second
// time.
int CTarnCapture::OpenCamera(DWORD id) {
  static const char kName[] = "CTarnCapture::OpenCamera";
  Trace(kTraceEntryExit | kTraceLifecycle, "~%d~ %s ->>\n", m_traceNumber, kName);
  if (m_pCam == nullptr) m_pCam.reset(new (std::nothrow) CTarn());
  if (m_pCam == nullptr || !m_pCam->IsLoaded()) return 3;
  _ReadFlipOption();

  ImageSetup setup;
  if (m_pCam->IsOpen()) {
    setup = CurrentSetup(*m_pCam);
  } else {
    int status = _InitCamera(id);
    // A failed query also ends as 0, which sends _ApplyStartupConfiguration to the slot's stored
    // settings.
    INT parameterSetSetting = 0;
    if (m_pCam->Configuration(kConfigurationStartupParameterSet, &parameterSetSetting, sizeof(parameterSetSetting)) !=
        0)
      parameterSetSetting = 0;
    if (status != 0) {
      Trace(kTraceError, "~%d~ %s: ERROR: Cannot open camera! (last error==%s)\n", m_traceNumber, kName,
            m_pCam->GetLastErrorText());
      return 3;
    }
    InterlockedExchange(&m_open, 1);
    _ApplyStartupConfiguration(parameterSetSetting);
    // Read after the startup configuration, so the calls below repeat the loaded values instead of
    // undoing them.
    setup = CurrentSetup(*m_pCam);
  }

  m_pCam->SetColorMode(setup.colorMode);
  if (m_pCam->SetImageAOI(setup.x, setup.y, setup.width, setup.height) != 0)
    Trace(kTraceError, "~%d~ %s: ERROR: Setting image roi failed! (last error==%s)\n", m_traceNumber, kName,
          m_pCam->GetLastErrorText());
  m_pCam->SetGamma(setup.gamma);
  m_pCam->SetDisplayMode(kDisplayModeDib);
  double increment = 0.0;
  m_pCam->GetFrameTimeRange(&m_minFrameTime, &m_maxFrameTime, &increment);
  Trace(kTraceEntryExit | kTraceLifecycle, "~%d~ %s <<-\n", m_traceNumber, kName);
  return 0;
}

int CTarnCapture::_InitCamera(DWORD id) {
  static const char kName[] = "CTarnCapture::OpenCamera";
  Trace(kTraceEntryExit | kTraceLifecycle, "~%d~ %s entering InitCamera\n", m_traceNumber, kName);
  int status = m_pCam->InitCamera(id, nullptr);
  Trace(kTraceEntryExit | kTraceLifecycle, "~%d~ %s left InitCamera\n", m_traceNumber, kName);
  // Only this status leads to a second attempt, and the result of that attempt is final.
  if (status == kTnRetryOpen) status = m_pCam->InitCamera(id | kTnOpenRetryFlag, nullptr);
  return status;
}

ICaptureFilterPort::FormatOptions CTarnCapture::StreamFormatOptions() const {
  return {m_arbitraryAoi, m_useAbsHeight != FALSE, m_useNegHeight != FALSE, m_autoWbArea, m_autoBrightnessArea};
}

void CTarnCapture::FrameTimeRangeChanged() {
  if (m_pCam == nullptr) return;
  double increment = 0.0;
  m_pCam->GetFrameTimeRange(&m_minFrameTime, &m_maxFrameTime, &increment);
}

void CTarnCapture::_ReadFlipOption() {
  // Both views of the machine key must carry the option; the second one decides.
  DWORD value = 0;
  // A failed read of either key leaves m_flipVertical as it was. With 1 here and 0 in the second
  // key, the option ends up off.
  if (RegReadDword(HKEY_LOCAL_MACHINE, kTarnRegistryKey, "FlipImageVertical", &value) != 0) return;
  if (RegReadDword(HKEY_LOCAL_MACHINE, kTarnRegistryKeyWow64, "FlipImageVertical", &value) != 0) return;
  m_flipVertical = value != 0;
}

void CTarnCapture::CloseCamera() {
  // Memories lent downstream outlive the camera; the pin stops their camera calls before it goes.
  if (m_pPin != nullptr) m_pPin->CameraClosing();
  InterlockedExchange(&m_open, 0);
  InterlockedExchange(&m_live, 0);
  if (m_pCam != nullptr && m_pCam->IsLoaded()) {
    if (m_pCam->IsOpen()) {
      // Saving comes before the flip is toggled back out, so the stored orientation includes it,
      // and before ExitCamera, while the camera can still be read.
      _SaveSettings();
      if (m_flipVertical) _ToggleVerticalFlip();
      m_pCam->ExitCamera();
    }
    m_pCam->UnloadLibrary();
  }
  m_pCam.reset();
}

void CTarnCapture::_ToggleVerticalFlip() {
  // Effects 0 switch the flip on, effects 8 switch it off, so a second call undoes the first. A
  // negative answer is a failed query and changes nothing.
  const int effects = m_pCam->GetRopEffect();
  if (effects < 0) return;
  m_pCam->SetRopEffect(kRopVerticalFlip, (effects & kRopVerticalFlip) != 0 ? 0 : 1);
}
