// Loading a slot's settings into its camera. A value missing from the registry is skipped, and a
// step that needs several values is skipped when any of them is missing. The order is the
// camera's: resampling before the image area it divides, the area before the colour mode and
// the timing it limits, the manual frame rate and exposure before the automatics that would
// otherwise be dropped by them.
#include "camera/tarn.h"
#include "diag/trace.h"
#include "filter/slot_settings.h"
#include "filter/slot_settings_groups.h"
#include "pin/auto_controls.h"

namespace {

using namespace settings_group;
using Function = CAutoControls::Function;

constexpr const char kName[] = "CTarnCapture::LoadSettingsFromRegistry";
constexpr UINT kHotPixelDisable = 0;
constexpr UINT kHotPixelEnableCamera = 2;

class CSettingsReader {
 public:
  CSettingsReader(ISlotSettingsHost& host, CTarn& camera, const char* deviceKey, const char* sensorName)
      : m_host(host), m_camera(camera), m_deviceKey(deviceKey), m_sensorName(sensorName), m_slot(host.SettingsSlot()) {}

  SettingsLoadResult Run() {
    _Geometry();
    _Color();
    _FindAutomatics();
    _ImageControls();
    _WhiteBalance();
    _BrightnessAutomatics();
    _Features();
    _Gains();
    _Enhancements();
    m_host.SettingsChooseMediaTypeList();
    _Timing();
    _SwitchAutomatics();
    m_result.loaded = true;
    return m_result;
  }

 private:
  bool Read(const char* group, const char* name, INT* value) const {
    DWORD stored = 0;
    if (RegReadSetting(m_deviceKey, m_sensorName, group, name, &stored) != 0) return false;
    *value = static_cast<INT>(stored);
    return true;
  }
  // apply(value) when the value is stored.
  template <class Apply>
  void With(const char* group, const char* name, Apply apply) const {
    INT value = 0;
    if (Read(group, name, &value)) apply(value);
  }
  // apply(first, second) when both are stored.
  template <class Apply>
  void WithPair(const char* group, const char* first, const char* second, Apply apply) const {
    INT a = 0, b = 0;
    if (Read(group, first, &a) && Read(group, second, &b)) apply(a, b);
  }
  // The camera object's setter of one value, or of one switch (stored non-zero: on).
  template <class Setter>
  void Set(const char* group, const char* name, Setter setter) const {
    With(group, name, [&](INT value) { (m_camera.*setter)(value); });
  }
  template <class Setter>
  void Switch(const char* group, const char* name, Setter setter) const {
    With(group, name, [&](INT value) { (m_camera.*setter)(value != 0); });
  }
  // A measurement area, as (x, y, width, height) in the RECT's four fields.
  bool ReadArea(const char* group, RECT* area) const {
    INT x = 0, y = 0, width = 0, height = 0;
    if (!Read(group, "Width", &width) || !Read(group, "Height", &height) || !Read(group, "xPosition", &x) ||
        !Read(group, "yPosition", &y))
      return false;
    *area = {x, y, width, height};
    return true;
  }

  void _Geometry() {
    Set(kImageSize, "SubSampling", &CTarn::SetSubsampling);
    Set(kResampling, "Subsampling_Mode", &CTarn::SetSubsampling);
    Set(kImageSize, "Binning", &CTarn::SetBinning);
    Set(kResampling, "Binning_Mode", &CTarn::SetBinning);

    INT width = 0, height = 0, x = 0, y = 0;
    const bool size = Read(kImageSize, "Width", &width) && Read(kImageSize, "Height", &height);
    const bool position = Read(kImageSize, "xPosition", &x) && Read(kImageSize, "yPosition", &y);
    // This sensor takes its sizes only as image formats, chosen by size and the fast flag.
    if (m_camera.IsSensor523()) {
      INT fast = 0;
      if (size) m_camera.SetImageFormatForSize(width, height, Read(kImageSize, "FPS", &fast) && fast != 0);
    } else if (size && position) {
      _ImageArea(x, y, width, height);
    }

    INT orientation = 0;
    if (Read(kImageSize, "Orientation", &orientation)) {
      const INT flip = m_host.SettingsFlipVertical() ? kOrientationFlipVertical : 0;
      m_result.orientationApplied = m_camera.SetFlipFlags(orientation ^ flip) == 0;
    }
  }

  // An area the camera refuses (another sensor of the same name, a resampling that failed)
  // gives way to the whole image of the current resampling.
  void _ImageArea(INT x, INT y, INT width, INT height) {
    if (m_camera.SetImageAOI(x, y, width, height) == 0) return;
    if (m_camera.SetImageAOI(0, 0, m_camera.GetImageMaxWidth(), m_camera.GetImageMaxHeight()) == 0) {
      Trace(kTraceInfo,
            "~%d~ %s: The stored image roi (x==%d, y==%d, w==%d, h==%d) was refused; the whole image is "
            "used.\n",
            m_slot, kName, x, y, width, height);
      return;
    }
    Trace(kTraceError, "~%d~ %s: ERROR: Setting image roi failed! (last error nr==%d, last error==%s)\n", m_slot, kName,
          m_camera.GetLastErrorCode(), m_camera.GetLastErrorText());
  }

  void _Color() {
    Set(kColor, "ColorMode", &CTarn::SetColorMode);
    if (m_camera.IsColorCorrectionSupported() == 1)
      With(kColor, "ColorCorrection", [&](INT mode) { m_camera.SetColorCorrection(mode, nullptr); });
  }

  void _FindAutomatics() {
    Trace(kTraceStreaming, "{%d} %s ->>\n", m_slot, "CAutoControls::IsSupported(Exposure)");
    if (FAILED(CAutoControls::IsSupported(&m_camera, Function::Exposure, &m_autoExposure))) m_autoExposure = false;
    Trace(kTraceStreaming, "{%d} %s ->>\n", m_slot, "CAutoControls::IsSupported(Gain)");
    if (FAILED(CAutoControls::IsSupported(&m_camera, Function::Gain, &m_autoGain))) m_autoGain = false;
  }

  void _ImageControls() {
    Set(kGain, "GainBoost", &CTarn::SetGainBoost);
    Set(kGain, "Brightness", &CTarn::SetBrightness);
    Set(kGain, "Contrast", &CTarn::SetContrast);
    Set(kGain, "Gamma", &CTarn::SetGamma);
    if (m_camera.IsHardwareGammaSupported()) Switch(kGain, "HwGamma", &CTarn::SetHardwareGamma);

    WithPair(kProcessing, "BLEnable", "BlackLevel",
             [&](INT mode, INT offset) { m_camera.SetBlackLevel(mode, offset); });
    With(kProcessing, "BPC",
         [&](INT on) { m_camera.HotPixel(on != 0 ? kHotPixelEnableCamera : kHotPixelDisable, nullptr, 0); });
    Set(kProcessing, "EdgeEnhancement", &CTarn::SetEdgeEnhancement);
  }

  void _WhiteBalance() {
    Trace(kTraceStreaming, "{%d} %s ->>\n", m_slot, "CTarnCapture::_AutoWhiteBalance_IsSupported");
    bool supported = false;
    if (FAILED(m_host.SettingsAutoWhiteBalanceIsSupported(&supported))) {
      Trace(kTraceError, "~%d~ %s: ERROR: Querying auto white balance support failed!\n", m_slot, kName);
      supported = false;
    }
    if (supported)
      With(kWhiteBalance, "WBMode",
           [&](INT mode) { m_host.SettingsAutoWhiteBalanceEnable(mode == 1 || mode == 2, mode == 2); });

    if (m_camera.IsAutoWhiteBalanceSupported() == 0) return;
    RECT area = {};
    if (ReadArea(kWhiteBalance, &area)) m_host.SettingsSetAutoWbArea(area);
    WithPair(kWhiteBalance, "MinGain", "MaxGain", [&](INT low, INT high) { m_camera.SetAutoWbGainRange(low, high); });
    WithPair(kWhiteBalance, "ROffset", "BOffset", [&](INT red, INT blue) { m_camera.SetAutoWbGainOffsets(red, blue); });
    Set(kWhiteBalance, "Speed", &CTarn::SetAutoWbSpeed);
  }

  void _BrightnessAutomatics() {
    RECT area = {};
    if ((m_autoExposure || m_autoGain) && ReadArea(kAutoBrightness, &area)) m_host.SettingsSetAutoBrightnessArea(area);
    Set(kAutoBrightness, "Reference", &CTarn::SetAutoBrightnessReference);
    Set(kAutoBrightness, "MaxGain", &CTarn::SetAutoBrightnessMaxGain);
    Set(kAutoBrightness, "MaxExposure", &CTarn::SetAutoBrightnessMaxExposure);  // milliseconds
    Set(kAutoBrightness, "Speed", &CTarn::SetAutoBrightnessSpeed);
  }

  void _Features() {
    if (m_camera.IsFaceDetectionSupported()) {
      Switch(kFaceDetection, "FDT_Enabled", &CTarn::SetFaceDetectionEnabled);
      With(kFaceDetection, "FDT_SearchAngle_Enabled", [&](INT on) {
        m_camera.SetSearchAngleEnabled(on != 0);
        if (on == 1) Set(kFaceDetection, "FDT_SearchAngle_Val", &CTarn::SetSearchAngle);
      });
      Set(kFaceDetection, "FDT_Ovl_MaxNum", &CTarn::SetMaxNumOverlays);
      Set(kFaceDetection, "FDT_Ovl_LineWidth", &CTarn::SetOverlayLineWidth);
    }
    if (m_camera.IsImageStabilizationSupported())
      Switch(kImageStabilization, "ImgStab_Enabled", &CTarn::SetImageStabilizationEnabled);

    bool autoFocus = false;
    if (m_camera.IsAutoFocusSupported()) {
      With(kFocus, "AutoFocus_Enabled", [&](INT on) {
        m_camera.SetAutoFocusEnabled(on != 0);
        autoFocus = on == 1;
      });
      Set(kFocus, "AutoFocus_Range", &CTarn::SetAutoFocusRange);
    }
    if (!autoFocus && m_camera.IsManualFocusSupported()) Set(kFocus, "Focus_Val", &CTarn::SetManualFocus);

    if (m_camera.IsTriggerDebounceSupported()) {
      Set(kTrigger, "Trigger_Debouncing_Mode", &CTarn::SetTriggerDebounceMode);
      Set(kTrigger, "Trigger_Debouncing_Delay", &CTarn::SetTriggerDebounceDelay);
    }
    With(kFlash, "Flash_Strobe", [&](INT mode) { m_camera.SetFlashStrobe(mode, 0); });
    WithPair(kFlash, "Flash_Delay", "Flash_Duration",
             [&](INT delay, INT length) { m_camera.SetFlashDelay(delay, length); });

    if (m_camera.IsRgbModelSupported()) Set(kWhiteBalance, "RGB_Color", &CTarn::SetRgbModel);
    if (m_camera.IsColorTemperatureSupported()) Set(kWhiteBalance, "Colortemperature", &CTarn::SetColorTemperature);
  }

  void _Gains() {
    INT master = 0, red = 0, green = 0, blue = 0;
    if (Read(kGain, "Master", &master) && Read(kGain, "Red", &red) && Read(kGain, "Green", &green) &&
        Read(kGain, "Blue", &blue))
      m_camera.SetGains(master, red, green, blue);
    INT setting = 1;
    Read(kGain, "RGB_Manual", &setting);
    m_camera.SetRgbModelSetting(setting);
  }

  // Zoom and automatic contrast are stored in hundredths.
  void _Enhancements() {
    if (m_camera.IsDigitalZoomSupported())
      With(kProcessing, "Digital_Zoom_Factor", [&](INT factor) { m_camera.SetZoomFactor(factor / 100.0); });
    if (m_camera.IsSaturationSupported()) Set(kGain, "Saturation", &CTarn::SetSaturation);
    if (m_camera.IsSharpnessSupported()) Set(kGain, "Sharpness", &CTarn::SetSharpness);
    if (m_camera.IsSensorAutoGainSupported()) Set(kGain, "AutoGain_Mode", &CTarn::SetAutoGainPhotometryMode);
    if (m_camera.IsSensorAutoShutterSupported()) Set(kGain, "AutoShutter_Mode", &CTarn::SetAutoShutterPhotometryMode);
    if (m_camera.IsAntiFlickerSupported()) Set(kGain, "AntiFlicker_Mode", &CTarn::SetAntiFlickerMode);

    // Automatic contrast and automatic backlight exclude each other.
    bool backlight = false;
    if (m_camera.IsAutoBacklightSupported())
      With(kGain, "AutoBacklightComp_Enabled", [&](INT on) {
        m_camera.SetAutoBacklightEnabled(on != 0);
        backlight = on != 0;
      });
    if (!backlight && m_camera.IsAutoContrastSupported())
      With(kGain, "AutoContrastCorrection", [&](INT contrast) { m_camera.SetAutoContrast(contrast / 100.0); });

    if (m_camera.IsScenePresetSupported()) Set(kGain, "SceneSelection", &CTarn::SetScenePreset);
  }

  // The clock first: it bounds the frame rate, which bounds the exposure. The rate is stored in
  // hundredths of frames per second and the exposure in hundredths of milliseconds, and each goes
  // back as that number: a camera that rounds to its own steps comes back to the step it had,
  // where anything added on top would move an exposure held in hundredths to the next step.
  void _Timing() {
    double actual = 0.0;
    Set(kTiming, "Clock", &CTarn::SetPixelClock);
    With(kTiming, "Framerate", [&](INT rate) { m_camera.SetFrameRate(rate / 100.0, &actual); });
    INT longest = 0;
    if (!Read(kTiming, "MaxExposure", &longest)) return;
    if (longest != 0) {
      m_camera.SetExposure(0.0, &actual);  // the longest the frame rate allows
      return;
    }
    With(kTiming, "Exposure", [&](INT exposure) { m_camera.SetExposure(exposure / 100.0, &actual); });
  }

  void _SwitchAutomatics() {
    if (m_camera.IsAutoFramerateSupported()) Switch(kTiming, "AutoFramerate_Enabled", &CTarn::SetAutoFramerateEnabled);
    if (m_autoGain)
      With(kGain, "Auto", [&](INT on) { CAutoControls::Enable(&m_camera, Function::Gain, on == 1, m_slot); });
    if (m_autoExposure)
      With(kTiming, "Auto", [&](INT on) { CAutoControls::Enable(&m_camera, Function::Exposure, on == 1, m_slot); });
  }

  ISlotSettingsHost& m_host;
  CTarn& m_camera;
  const char* const m_deviceKey;
  const char* const m_sensorName;
  const int m_slot;
  bool m_autoExposure = false;
  bool m_autoGain = false;
  SettingsLoadResult m_result;
};

}  // namespace

SettingsLoadResult LoadSettingsFromRegistry(ISlotSettingsHost& host, const char* deviceKey) {
  const int slot = host.SettingsSlot();
  Trace(kTraceEntryExit | kTraceLifecycle, "~%d~ %s --> (subkey==%s)\n", slot, kName, deviceKey);
  CTarn* camera = host.SettingsCamera();
  if (camera == nullptr) {
    Trace(kTraceError, "~%d~ %s: ERROR: Bad state: No device object!\n", slot, kName);
    return SettingsLoadResult();
  }
  char sensorName[kSensorNameBufferSize];
  if (!SettingsSensorName(*camera, sensorName)) {
    Trace(kTraceError, "~%d~ %s: ERROR: The camera has no sensor name that can name a key; nothing loaded!\n", slot,
          kName);
    return SettingsLoadResult();
  }
  return CSettingsReader(host, *camera, deviceKey, sensorName).Run();
}
