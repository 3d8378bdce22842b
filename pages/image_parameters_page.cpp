/*
 * Puts a camera's picture settings on a property page and writes the user's changes back to the
 * camera. The numeric settings are rows of a table bound in the constructor, each naming the
 * static functions that read and write it. Prepare fills the mode lists and decides which can be
 * used; Show reads the current state and disables the rows another setting owns. OnCommand passes
 * clicks and list choices to the methods that write, and these finish in Written, which refreshes
 * the page and then reports the result.
 */
#include "pages/image_parameters_page.h"

#include <commctrl.h>
#include <dshow.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "TarnCapture.h"
#include "pages/framework/camera_answers.h"
#include "pages/framework/mode_list.h"
#include "pages/page_ids.h"

namespace {

// These are positions in kInterfaces below, passed to Held and to the rows' At, so both lists must
// keep the same order.
enum { kProcAmp, kContrast, kBacklight, kFlicker, kScene, kSaturation, kSharpness, kPhotometry };
const CTarnPage::InterfaceList kInterfaces = {
    {&IID_IAMVideoProcAmp, &IID_ITarnAutoContrast, &IID_ITarnAutoBacklight, &IID_ITarnAntiFlicker,
     &IID_ITarnScenePreset, &IID_ITarnSaturation, &IID_ITarnSharpness, &IID_ITarnPhotometry},
    8};

constexpr long kAuto = VideoProcAmp_Flags_Auto;
constexpr long kManual = VideoProcAmp_Flags_Manual;

// The gammas a picture needs, 1.0 to 2.2, on the camera's steps within what it takes.
struct PageGamma : ProcAmpValue<VideoProcAmp_Gamma> {
  // Works in hundredths, so 100 stands for 1.0. A failed read or a step of 0 or less returns
  // before the division below, with the range unchanged.
  static HRESULT RangeOf(IUnknown* object, long* minimum, long* maximum, long* step) {
    const HRESULT hr = ProcAmpValue<VideoProcAmp_Gamma>::RangeOf(object, minimum, maximum, step);
    if (FAILED(hr) || *step <= 0) return hr;
    // The minimum rises by whole steps, rounded up, so it stays on a value the camera's steps
    // reach. From 0 with a step of 30, (100 + 29) / 30 gives 4 steps and a minimum of 120; plain
    // 100 would fall between two steps.
    if (*minimum < 100) *minimum += (100 - *minimum + *step - 1) / *step * *step;
    *maximum = std::min(*maximum, 220L);
    return hr;
  }
  static constexpr TriadAccess At(int held) { return {held, &RangeOf, &GetOf, &SetOf}; }
};

// A property whose automatic owns its value while on: the user's value is refused until the
// property's Auto box is cleared, rather than switching the automatic off behind the box.
template <long Property>
struct UserValue : ProcAmpValue<Property> {
  // Asks the camera for the flags at every write instead of relying on the box. While Auto is set,
  // or when the flags cannot be read, the value is not sent.
  static HRESULT SetOf(IUnknown* object, long value) {
    long current = 0, flags = 0;
    const HRESULT hr = static_cast<IAMVideoProcAmp*>(object)->Get(Property, &current, &flags);
    if (FAILED(hr)) return hr;
    if ((flags & kAuto) != 0) return E_ACCESSDENIED;
    return ProcAmpValue<Property>::SetOf(object, value);
  }
  // The functions are static, so nothing is overridden: this At is what puts the guarded SetOf
  // into the row.
  static constexpr TriadAccess At(int held) {
    return {held, &ProcAmpValue<Property>::RangeOf, &ProcAmpValue<Property>::GetOf, &SetOf};
  }
};

// The contrast correction's value in hundredths of an EV step, the triad's whole numbers.
bool Hundredths(double value, long* hundredths) {
  // The limit keeps the product within a 32-bit long: 1e7 becomes 1,000,000,000. NaN and infinity
  // have no whole number to round to, and on any refusal the output is left unwritten.
  if (!std::isfinite(value) || std::fabs(value) > 1e7) return false;
  *hundredths = std::lround(value * 100.0);
  return true;
}
struct ContrastValue {
  // A plain cast with no QueryInterface, so the row using these functions must name the slot that
  // holds ITarnAutoContrast.
  static ITarnAutoContrast* Of(IUnknown* object) { return static_cast<ITarnAutoContrast*>(object); }
  static HRESULT RangeOf(IUnknown* object, long* minimum, long* maximum, long* step) {
    TarnBool supported = false;
    double low = 0, high = 0, increment = 0;
    if (FAILED(Of(object)->AutoContrast_IsSupported(&supported)) || !supported) return E_NOTIMPL;
    const HRESULT hr = Of(object)->AutoContrast_GetRange(&low, &high, &increment);
    if (FAILED(hr)) return hr;
    // A range of -0.5 to 0.5 by 0.25 becomes -50 to 50 by 25. If one number does not convert the
    // whole range is refused, though the outputs before it may already be written.
    return Hundredths(low, minimum) && Hundredths(high, maximum) && Hundredths(increment, step) ? S_OK : E_UNEXPECTED;
  }
  static HRESULT GetOf(IUnknown* object, long* value) {
    double read = 0;
    const HRESULT hr = Of(object)->AutoContrast_GetValue(&read);
    return FAILED(hr) ? hr : Hundredths(read, value) ? S_OK : E_UNEXPECTED;
  }
  // The inverse of Hundredths: 25 is sent as 0.25. The divisor must stay a double, or the fraction
  // would be lost.
  static HRESULT SetOf(IUnknown* object, long value) { return Of(object)->AutoContrast_SetValue(value / 100.0); }
  static constexpr TriadAccess At(int held) { return {held, &RangeOf, &GetOf, &SetOf}; }
};

using Saturation = ValueMethods<ITarnSaturation, &ITarnSaturation::Saturation_GetRange,
                                &ITarnSaturation::Saturation_GetValue, &ITarnSaturation::Saturation_SetValue>;
using Sharpness = ValueMethods<ITarnSharpness, &ITarnSharpness::Sharpness_GetRange, &ITarnSharpness::Sharpness_GetValue,
                               &ITarnSharpness::Sharpness_SetValue>;

// Positions in kTriads, by which Show picks the rows to disable; a row moved in the table must
// move here too.
enum { kGammaRow, kBlackRow, kGainRow, kContrastRow, kSharpnessRow, kSaturationRow };
// Black level and gain go through UserValue because each has an Auto box. The table is bound by
// pointer and length, so it needs its static lifetime.
const TriadRow kTriads[] = {
    {IDC_IP_GAMMA, IDC_IP_GAMMA_EDIT, IDC_IP_GAMMA_SPIN, IDC_IP_GAMMA_MIN, IDC_IP_GAMMA_MAX, TriadMapping::kHundredths,
     PageGamma::At(kProcAmp), nullptr, 0},
    {IDC_IP_BLACK, IDC_IP_BLACK_EDIT, IDC_IP_BLACK_SPIN, IDC_IP_BLACK_MIN, IDC_IP_BLACK_MAX, TriadMapping::kIdentity,
     UserValue<VideoProcAmp_BacklightCompensation>::At(kProcAmp), nullptr, 0},
    {IDC_IP_GAIN, IDC_IP_GAIN_EDIT, IDC_IP_GAIN_SPIN, IDC_IP_GAIN_MIN, IDC_IP_GAIN_MAX, TriadMapping::kIdentity,
     UserValue<VideoProcAmp_Gain>::At(kProcAmp), nullptr, 0},
    {IDC_IP_CONTRAST, IDC_IP_CONTRAST_EDIT, IDC_IP_CONTRAST_SPIN, IDC_IP_CONTRAST_MIN, IDC_IP_CONTRAST_MAX,
     TriadMapping::kHundredths, ContrastValue::At(kContrast), nullptr, 0},
    {IDC_IP_SHARPNESS, IDC_IP_SHARPNESS_EDIT, IDC_IP_SHARPNESS_SPIN, IDC_IP_SHARPNESS_MIN, IDC_IP_SHARPNESS_MAX,
     TriadMapping::kIdentity, Sharpness::At(kSharpness), nullptr, 0},
    {IDC_IP_SATURATION, IDC_IP_SATURATION_EDIT, IDC_IP_SATURATION_SPIN, IDC_IP_SATURATION_MIN, IDC_IP_SATURATION_MAX,
     TriadMapping::kIdentity, Saturation::At(kSaturation), nullptr, 0},
};

// The numbers are the values ChooseMode sends to the camera, and they are matched with its mask of
// supported modes.
const ModeName kFlickerModes[] = {{0, L"Off"}, {0x2, L"50 Hz"}, {0x4, L"60 Hz"}, {0x1, L"Automatic"}};
const ModeName kSceneModes[] = {{0x1, L"Automatic"}, {0x2, L"Portrait"}, {0x4, L"Sunny"},     {0x8, L"Entertainment"},
                                {0x10, L"Night"},    {0x40, L"Sports"},  {0x80, L"Landscape"}};
const ModeName kPhotometryModes[] = {
    {0, L"Off"}, {0x1, L"Center weighted"}, {0x2, L"Center spot"}, {0x4, L"Portrait"}, {0x8, L"Landscape"}};

constexpr UINT kGainRefreshMs = 250;

}  // namespace

CImageParametersPage::CImageParametersPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Image Parameters page"), outer, IDD_IMAGE_PARAMETERS, IDS_TITLE_IMAGE_PARAMETERS, kInterfaces) {
  BindTriads({kTriads, static_cast<int>(std::size(kTriads))});
}

// Settles what depends on the camera's abilities: the rows of the mode lists and whether each list
// can be used. The current modes are selected in Show.
void CImageParametersPage::Prepare() {
  auto* flicker = Held<ITarnAntiFlicker>(kFlicker);
  auto* scene = Held<ITarnScenePreset>(kScene);
  auto* photometry = Held<ITarnPhotometry>(kPhotometry);
  const bool flickerOn = Yes(flicker, &ITarnAntiFlicker::AntiFlicker_IsSupported);
  const bool sceneOn = Yes(scene, &ITarnScenePreset::ScenePreset_IsSupported);
  FillModes(Control(IDC_IP_FLICKER), kFlickerModes, static_cast<int>(std::size(kFlickerModes)),
            flickerOn ? Read(flicker, &ITarnAntiFlicker::AntiFlicker_GetSupportedModes) : 0);
  Enable(IDC_IP_FLICKER, flickerOn);
  const int scenes = FillModes(Control(IDC_IP_SCENE), kSceneModes, static_cast<int>(std::size(kSceneModes)),
                               sceneOn ? Read(scene, &ITarnScenePreset::ScenePreset_GetSupportedModes) : 0);
  Enable(IDC_IP_SCENE, sceneOn && scenes > 0);
  // Joins the modes of both automatics: 0x1 and 0x2 from the gain with 0x1 and 0x4 from the
  // shutter give 0x7. A mode is therefore listed if at least one of them has it.
  UINT mask = 0;
  if (Yes(photometry, &ITarnPhotometry::Photometry_IsAutoGainSupported))
    mask |= Read(photometry, &ITarnPhotometry::Photometry_GetSupportedAutoGainModes);
  if (Yes(photometry, &ITarnPhotometry::Photometry_IsAutoShutterSupported))
    mask |= Read(photometry, &ITarnPhotometry::Photometry_GetSupportedAutoShutterModes);
  FillModes(Control(IDC_IP_PHOTOMETRY), kPhotometryModes, mask != 0 ? static_cast<int>(std::size(kPhotometryModes)) : 0,
            mask);
  Enable(IDC_IP_PHOTOMETRY, mask != 0);
  // The automatic may be on before the user has clicked anything, so the timer cannot wait for
  // OnCommand to start it.
  if (AutomaticOn(VideoProcAmp_Gain)) StartTimer(kGainRefreshMs);
}

bool CImageParametersPage::AutomaticOn(long property) const {
  long value = 0, flags = 0;
  return SUCCEEDED(Held<IAMVideoProcAmp>(kProcAmp)->Get(property, &value, &flags)) && (flags & kAuto) != 0;
}

// Brings an Auto box and its triad in line with the camera. The box is usable if the property's
// capabilities include Auto. The triad is disabled here but not enabled again, so with the
// automatic off it stays as the caller left it.
void CImageParametersPage::ShowProcAmpAutomatic(long property, int box, const TriadRow& triad) {
  long minimum = 0, maximum = 0, step = 0, standard = 0, caps = 0;
  const bool offered =
      SUCCEEDED(Held<IAMVideoProcAmp>(kProcAmp)->GetRange(property, &minimum, &maximum, &step, &standard, &caps)) &&
      (caps & kAuto) != 0;
  const bool on = offered && AutomaticOn(property);
  Check(box, on);
  Enable(box, offered);
  if (on) EnableTriad(triad, false);
}

void CImageParametersPage::Show() {
  ShowProcAmpAutomatic(VideoProcAmp_BacklightCompensation, IDC_IP_BLACK_AUTO, kTriads[kBlackRow]);
  ShowProcAmpAutomatic(VideoProcAmp_Gain, IDC_IP_GAIN_AUTO, kTriads[kGainRow]);

  // Backlight compensation and contrast correction exclude each other: the camera takes the one
  // switched on first, and the other waits until it is off again.
  auto* backlight = Held<ITarnAutoBacklight>(kBacklight);
  const bool backlightOffered = Yes(backlight, &ITarnAutoBacklight::AutoBacklight_IsSupported);
  const bool backlightOn = backlightOffered && Yes(backlight, &ITarnAutoBacklight::AutoBacklight_IsEnabled);
  const bool contrastOn = Yes(Held<ITarnAutoContrast>(kContrast), &ITarnAutoContrast::AutoContrast_IsEnabled);
  Check(IDC_IP_BACKLIGHT, backlightOn);
  // Backlight compensation stays usable while it is on, so that it can be cleared; while it is
  // off, an active contrast correction blocks it.
  Enable(IDC_IP_BACKLIGHT, backlightOffered && (backlightOn || !contrastOn));
  if (backlightOn) EnableTriad(kTriads[kContrastRow], false);

  UINT mode = 0;
  if (SUCCEEDED(Held<ITarnAntiFlicker>(kFlicker)->AntiFlicker_GetMode(&mode)))
    SelectMode(Control(IDC_IP_FLICKER), mode);
  if (SUCCEEDED(Held<ITarnScenePreset>(kScene)->ScenePreset_GetMode(&mode))) SelectMode(Control(IDC_IP_SCENE), mode);
  auto* photometry = Held<ITarnPhotometry>(kPhotometry);
  UINT gainMode = 0, shutterMode = 0;
  const bool gain = Yes(photometry, &ITarnPhotometry::Photometry_IsAutoGainSupported);
  const bool shutter = Yes(photometry, &ITarnPhotometry::Photometry_IsAutoShutterSupported);
  // An automatic counts once it is supported and its mode could be read. Gain 0x1 with an
  // unreadable shutter shows Center weighted; gain 0x1 with shutter 0x4 selects -1, which matches
  // no row.
  const bool gainRead = gain && SUCCEEDED(photometry->Photometry_GetAutoGainMode(&gainMode));
  const bool shutterRead = shutter && SUCCEEDED(photometry->Photometry_GetAutoShutterMode(&shutterMode));
  // One list sets both automatics: it shows their mode only while they agree.
  if ((gainRead || shutterRead) && (!gainRead || !shutterRead || gainMode == shutterMode))
    SelectMode(Control(IDC_IP_PHOTOMETRY), gainRead ? gainMode : shutterMode);
  else
    SelectMode(Control(IDC_IP_PHOTOMETRY), -1);
  ShowFormatLock(IDC_IP_STATUS, true);
}

void CImageParametersPage::OnCommand(int id, int code) {
  if (code == CBN_SELCHANGE) return ChooseMode(id);
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDC_IP_BLACK_AUTO:
      return SwitchProcAmpAutomatic(VideoProcAmp_BacklightCompensation, IsChecked(id));
    case IDC_IP_GAIN_AUTO:
      SwitchProcAmpAutomatic(VideoProcAmp_Gain, IsChecked(id));
      // The timer follows what the camera reports after the write, not the box, because the camera
      // may have refused the switch.
      if (AutomaticOn(VideoProcAmp_Gain))
        StartTimer(kGainRefreshMs);
      else
        StopTimer();
      return;
    case IDC_IP_BACKLIGHT:
      return Written(Held<ITarnAutoBacklight>(kBacklight)->AutoBacklight_Enable(IsChecked(id)));
    case IDC_IP_DEFAULT:
      return Defaults();
    default:
      return;
  }
}

// The automatic takes over from the value the camera holds, and the user takes over from the
// value the automatic left; a value that cannot be read is no value to switch with.
void CImageParametersPage::SwitchProcAmpAutomatic(long property, bool on) {
  auto* amp = Held<IAMVideoProcAmp>(kProcAmp);
  long value = 0, flags = 0;
  HRESULT hr = amp->Get(property, &value, &flags);
  // Set takes value and flag together, so the value just read goes along. With the gain at 40,
  // ticking the box sends 40 with Auto; clearing it later sends the gain read at that moment with
  // Manual.
  if (SUCCEEDED(hr)) hr = amp->Set(property, value, on ? kAuto : kManual);
  Written(hr);
}

void CImageParametersPage::ChooseMode(int list) {
  LPARAM mode = 0;
  // Without a selected row there is no mode to send, so the page just shows the camera's state
  // again.
  if (!SelectedMode(Control(list), &mode)) return Refresh();
  auto* photometry = Held<ITarnPhotometry>(kPhotometry);
  HRESULT hr = S_OK;
  switch (list) {
    case IDC_IP_FLICKER:
      hr = Held<ITarnAntiFlicker>(kFlicker)->AntiFlicker_SetMode(static_cast<UINT>(mode));
      break;
    case IDC_IP_SCENE:
      hr = Held<ITarnScenePreset>(kScene)->ScenePreset_SetMode(static_cast<UINT>(mode));
      break;
    case IDC_IP_PHOTOMETRY:
      if (Yes(photometry, &ITarnPhotometry::Photometry_IsAutoGainSupported))
        hr = photometry->Photometry_SetAutoGainMode(static_cast<UINT>(mode));
      // The shutter follows once the gain has taken the mode or has no automatic. A refused gain
      // mode ends the write, and its error is the one reported.
      if (SUCCEEDED(hr) && Yes(photometry, &ITarnPhotometry::Photometry_IsAutoShutterSupported))
        hr = photometry->Photometry_SetAutoShutterMode(static_cast<UINT>(mode));
      break;
    default:
      return;
  }
  Written(hr);
}

// Every value back to the camera's own default, each only where its default can be read; the
// automatics the camera starts with switched off stay off.
void CImageParametersPage::Defaults() {
  auto* amp = Held<IAMVideoProcAmp>(kProcAmp);
  // Each write below goes ahead whatever the earlier ones returned; the outcome gathers their
  // results for a single report at the end.
  WriteOutcome outcome;
  for (long property : {VideoProcAmp_Gamma, VideoProcAmp_BacklightCompensation, VideoProcAmp_Gain}) {
    long minimum = 0, maximum = 0, step = 0, standard = 0, caps = 0;
    // The Manual flag ends the property's automatic in the same call that restores the value.
    if (SUCCEEDED(amp->GetRange(property, &minimum, &maximum, &step, &standard, &caps)) && (caps & kManual) != 0)
      outcome.Note(amp->Set(property, standard, kManual));
  }
  StopTimer();
  double contrast = 0;
  auto* contrastControl = Held<ITarnAutoContrast>(kContrast);
  if (Yes(contrastControl, &ITarnAutoContrast::AutoContrast_IsSupported) &&
      SUCCEEDED(contrastControl->AutoContrast_GetDefaultValue(&contrast)))
    outcome.Note(contrastControl->AutoContrast_SetValue(contrast));
  // Shared by the four mode blocks below; each sends it only after reading its own default into
  // it.
  UINT mode = 0;
  auto* flicker = Held<ITarnAntiFlicker>(kFlicker);
  if (Yes(flicker, &ITarnAntiFlicker::AntiFlicker_IsSupported) && SUCCEEDED(flicker->AntiFlicker_GetDefaultMode(&mode)))
    outcome.Note(flicker->AntiFlicker_SetMode(mode));
  auto* scene = Held<ITarnScenePreset>(kScene);
  if (Yes(scene, &ITarnScenePreset::ScenePreset_IsSupported) && SUCCEEDED(scene->ScenePreset_GetDefaultMode(&mode)))
    outcome.Note(scene->ScenePreset_SetMode(mode));
  long value = 0;
  auto* saturation = Held<ITarnSaturation>(kSaturation);
  if (Yes(saturation, &ITarnSaturation::Saturation_IsSupported) &&
      SUCCEEDED(saturation->Saturation_GetDefaultValue(&value)))
    outcome.Note(saturation->Saturation_SetValue(value));
  auto* sharpness = Held<ITarnSharpness>(kSharpness);
  if (Yes(sharpness, &ITarnSharpness::Sharpness_IsSupported) && SUCCEEDED(sharpness->Sharpness_GetDefaultValue(&value)))
    outcome.Note(sharpness->Sharpness_SetValue(value));
  auto* photometry = Held<ITarnPhotometry>(kPhotometry);
  if (Yes(photometry, &ITarnPhotometry::Photometry_IsAutoGainSupported) &&
      SUCCEEDED(photometry->Photometry_GetDefaultAutoGainMode(&mode)))
    outcome.Note(photometry->Photometry_SetAutoGainMode(mode));
  if (Yes(photometry, &ITarnPhotometry::Photometry_IsAutoShutterSupported) &&
      SUCCEEDED(photometry->Photometry_GetDefaultAutoShutterMode(&mode)))
    outcome.Note(photometry->Photometry_SetAutoShutterMode(mode));
  Written(outcome.Last());
}

void CImageParametersPage::Written(HRESULT hr) {
  // The refresh comes before the report because Show hands the same status control to
  // ShowFormatLock, which could replace an earlier message. After a refusal it also returns the
  // controls to what the camera holds.
  Refresh();
  ReportWrite(IDC_IP_STATUS, hr, L"The camera refused the setting.");
}
