/*
 * Shows what governs the camera's colours (white balance, colour model, colour temperature or RGB
 * gains) and writes the user's choices back. CanActivate reads the white-balance range, which
 * Prepare needs when it asks what the camera supports and fills the lists. Show asks for the white
 * balance first, because the answer decides which other controls are enabled. The Choose methods
 * and Defaults write to the camera and end in a refresh, so the controls follow the camera's
 * state. The page itself remembers the model "Manual" in m_manualModel, since the camera is given
 * another model while the user's gains govern.
 */
#include "pages/colour_settings_page.h"

#include <commctrl.h>
#include <dshow.h>

#include <climits>
#include <cwchar>
#include <iterator>

#include "TarnCapture.h"
#include "pages/framework/camera_answers.h"
#include "pages/framework/mode_list.h"
#include "pages/page_ids.h"

namespace {

// Indexes into kInterfaces, used by Held and by the triads' At: the order here must match the
// order of the interface IDs below.
enum { kProcAmp, kColour, kSensorAwb, kGain };
const CTarnPage::InterfaceList kInterfaces = {
    {&IID_IAMVideoProcAmp, &IID_ITarnColorTemperature, &IID_ITarnSensorAWB, &IID_ITarnGain}, 4};

constexpr long kAuto = VideoProcAmp_Flags_Auto;
constexpr long kManual = VideoProcAmp_Flags_Manual;
constexpr UINT kOneShotRefreshMs = 250;

// The white balance's list entries carry the IAMVideoProcAmp value in the low and its flags in the
// high 16 bits.
constexpr LPARAM kWbOff = 0, kWbContinuous = kAuto << 16, kWbOneShot = kAuto << 16 | 1;
constexpr LPARAM kModelManual = 0;
// The item data of "None"; ChoosePreset takes it as no temperature at all and writes nothing.
constexpr LPARAM kNoPreset = 0;
// The model the camera keeps while the user's gains govern the colours.
constexpr long kModelUnderManualGains = 1;

const ModeName kSensorModes[] = {{0, L"Disable"},       {0x1, L"Automatic"}, {0x2, L"Gray World"}, {0x4, L"Bulb"},
                                 {0x8, L"Flourescent"}, {0x10, L"Sunny"},    {0x20, L"Cloudy"}};
const ModeName kModels[] = {{0, L"Manual"},      {0x1, L"sRGB D50"},    {0x2, L"sRGB D65"},
                            {0x4, L"CIE RGB E"}, {0x8, L"ECI RGB D50"}, {0x10, L"Adobe RGB D65"}};
// Each preset's item data is its colour temperature in kelvin.
const ModeName kPresets[] = {{0, L"None"},
                             {2680, L"Bulb 40W"},
                             {2800, L"Bulb 100W"},
                             {3000, L"Bulb 200W"},
                             {3500, L"Dusk"},
                             {4000, L"Flourescent"},
                             {5000, L"Morning sun"},
                             {5650, L"Midday sun"},
                             {7000, L"Cloudy"},
                             {8000, L"Foggy"},
                             {6500, L"Daylight (6500K)"},
                             {4150, L"Cool White (4150K)"},
                             {3000, L"U30 (3000K)"},
                             {2856, L"Illuminant \"A\" (2856K)"},
                             {2300, L"Horizon (2300K)"}};
// A mask that every non-zero `bit` passes in FillModes, for tables whose `bit` holds a temperature
// or a packed entry and not a mode bit.
constexpr UINT kEveryEntry = ~0u;

// The colour temperature in kelvin as a triad's value; a camera without one has no range.
struct Temperature {
  // A plain cast without QueryInterface: the object must already be the ITarnColorTemperature
  // pointer, so At must be given that interface's index.
  static ITarnColorTemperature* Of(IUnknown* object) { return static_cast<ITarnColorTemperature*>(object); }
  static HRESULT RangeOf(IUnknown* object, long* minimum, long* maximum, long* step) {
    TarnBool supported = false;
    if (FAILED(Of(object)->ColorTemperature_IsSupported(&supported)) || !supported) return E_NOTIMPL;
    UINT low = 0, high = 0, increment = 0;
    const HRESULT hr = Of(object)->ColorTemperature_GetRange(&low, &high, &increment);
    if (FAILED(hr)) return hr;
    // The triad works in long while the camera answers in UINT; a larger number would turn
    // negative in the cast. The minimum needs no check of its own as long as it does not exceed
    // the maximum.
    if (high > LONG_MAX || increment > LONG_MAX) return E_UNEXPECTED;
    *minimum = static_cast<long>(low), *maximum = static_cast<long>(high), *step = static_cast<long>(increment);
    return S_OK;
  }
  static HRESULT GetOf(IUnknown* object, long* value) {
    UINT kelvin = 0;
    const HRESULT hr = Of(object)->ColorTemperature_GetValue(&kelvin);
    if (FAILED(hr)) return hr;
    if (kelvin > LONG_MAX) return E_UNEXPECTED;
    *value = static_cast<long>(kelvin);
    return S_OK;
  }
  static HRESULT SetOf(IUnknown* object, long value) {
    // A negative value is refused here, because the cast to UINT would make it a huge temperature.
    return value < 0 ? E_INVALIDARG : Of(object)->ColorTemperature_SetValue(static_cast<UINT>(value));
  }
  static constexpr TriadAccess At(int held) { return {held, &RangeOf, &GetOf, &SetOf}; }
};

// One of the sensor's colour gains, in whole steps; a sensor without all three has none.
template <long Which>
struct ColourGain {
  static ITarnGain* Of(IUnknown* object) { return static_cast<ITarnGain*>(object); }
  // The gain interface can be there without RGB gains, so support is asked first; E_NOTIMPL stands
  // for a gain the sensor lacks, as it does for the temperature.
  static HRESULT RangeOf(IUnknown* object, long* minimum, long* maximum, long* step) {
    TarnBool supported = false;
    if (FAILED(Of(object)->Gain_IsRGBGainSupported(&supported)) || !supported) return E_NOTIMPL;
    *step = 1;
    return Of(object)->Gain_GetHwGainRange(Which, minimum, maximum);
  }
  static HRESULT GetOf(IUnknown* object, long* value) { return Of(object)->Gain_GetHwGain(Which, value); }
  static HRESULT SetOf(IUnknown* object, long value) { return Of(object)->Gain_SetHwGain(Which, value); }
  static constexpr TriadAccess At(int held) { return {held, &RangeOf, &GetOf, &SetOf}; }
};

// Indexes into kTriads, which must keep this order: ShowTemperature and kGains pick their rows by
// these names.
enum { kKelvinRow, kRedRow, kGreenRow, kBlueRow };
const TriadRow kTriads[] = {
    {IDC_WB_KELVIN, IDC_WB_KELVIN_EDIT, IDC_WB_KELVIN_SPIN, IDC_WB_KELVIN_MIN, IDC_WB_KELVIN_MAX,
     TriadMapping::kIdentity, Temperature::At(kColour), nullptr, 0},
    {IDC_WB_RED, IDC_WB_RED_EDIT, IDC_WB_RED_SPIN, IDC_WB_RED_MIN, IDC_WB_RED_MAX, TriadMapping::kIdentity,
     ColourGain<TARN_GAIN_RED>::At(kGain), nullptr, 0},
    {IDC_WB_GREEN, IDC_WB_GREEN_EDIT, IDC_WB_GREEN_SPIN, IDC_WB_GREEN_MIN, IDC_WB_GREEN_MAX, TriadMapping::kIdentity,
     ColourGain<TARN_GAIN_GREEN>::At(kGain), nullptr, 0},
    {IDC_WB_BLUE, IDC_WB_BLUE_EDIT, IDC_WB_BLUE_SPIN, IDC_WB_BLUE_MIN, IDC_WB_BLUE_MAX, TriadMapping::kIdentity,
     ColourGain<TARN_GAIN_BLUE>::At(kGain), nullptr, 0},
};

// A gain's selector, its triad and the labels beside it.
struct GainControls {
  long which;
  // `row` is an index into kTriads, while `label` and `factor` are control IDs.
  int row, label, factor;
};
const GainControls kGains[] = {{TARN_GAIN_RED, kRedRow, IDC_WB_RED_LABEL, IDC_WB_RED_FACTOR},
                               {TARN_GAIN_GREEN, kGreenRow, IDC_WB_GREEN_LABEL, IDC_WB_GREEN_FACTOR},
                               {TARN_GAIN_BLUE, kBlueRow, IDC_WB_BLUE_LABEL, IDC_WB_BLUE_FACTOR}};

}  // namespace

CColourSettingsPage::CColourSettingsPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Color Settings page"), outer, IDD_COLOR_SETTINGS, IDS_TITLE_COLOR_SETTINGS, kInterfaces) {
  BindTriads({kTriads, static_cast<int>(std::size(kTriads))});
}

// Clears what CanActivate and Prepare find out, so that no answer from an earlier activation
// decides which controls are offered.
void CColourSettingsPage::ResetState() {
  m_wbCaps = m_wbMaximum = 0;
  m_sensorAwb = m_temperature = m_rgbModel = m_rgbGains = m_manualModel = false;
}

// Without the filter's white-balance range the page has nothing to govern the colours with.
HRESULT CColourSettingsPage::CanActivate() {
  // Only the maximum and the capability flags are kept: FillWhiteBalanceModes derives the offered
  // modes from them.
  long minimum = 0, step = 0, standard = 0;
  return Held<IAMVideoProcAmp>(kProcAmp)->GetRange(VideoProcAmp_WhiteBalance, &minimum, &m_wbMaximum, &step, &standard,
                                                   &m_wbCaps);
}

// The support flags come first, since the lists filled below and later Show depend on them. A list
// whose feature is missing is filled with a count of 0, which just empties it.
void CColourSettingsPage::Prepare() {
  auto* colour = Held<ITarnColorTemperature>(kColour);
  m_sensorAwb = Yes(Held<ITarnSensorAWB>(kSensorAwb), &ITarnSensorAWB::SensorAWB_IsSupported);
  m_temperature = Yes(colour, &ITarnColorTemperature::ColorTemperature_IsSupported);
  m_rgbModel = Yes(colour, &ITarnColorTemperature::RGBModel_IsSupported);
  m_rgbGains = Yes(Held<ITarnGain>(kGain), &ITarnGain::Gain_IsRGBGainSupported);
  FillWhiteBalanceModes();
  FillModes(Control(IDC_WB_PRESET), kPresets, m_temperature ? static_cast<int>(std::size(kPresets)) : 0, kEveryEntry);
  long models = 0, model = -1;
  // When the query fails the mask is 0, which leaves "Manual" as the only entry, because FillModes
  // lists a bit of 0 under any mask.
  if (m_rgbModel && FAILED(colour->RGBModel_GetSupportedModes(&models))) models = 0;
  FillModes(Control(IDC_WB_MODEL), kModels, m_rgbModel ? static_cast<int>(std::size(kModels)) : 0,
            static_cast<UINT>(models));
  // A camera that already holds model 0 starts out as if the user had chosen "Manual", so the
  // gains govern from the first Show.
  m_manualModel = m_rgbModel && SUCCEEDED(colour->RGBModel_GetMode(&model)) && model == 0;
  Enable(IDC_WB_DEFAULT, true);
  // A one-shot balance already under way is followed as if the user had asked for it here.
  long value = 0, flags = 0;
  if (!m_sensorAwb && SUCCEEDED(Held<IAMVideoProcAmp>(kProcAmp)->Get(VideoProcAmp_WhiteBalance, &value, &flags)) &&
      flags == kAuto && value == 1)
    StartTimer(kOneShotRefreshMs);
}

void CColourSettingsPage::FillWhiteBalanceModes() {
  HWND list = Control(IDC_WB_MODE);
  if (m_sensorAwb) {
    UINT modes = 0;
    // If the modes cannot be read, the mask of 0 still lists "Disable".
    if (FAILED(Held<ITarnSensorAWB>(kSensorAwb)->SensorAWB_GetSupportedModes(&modes))) modes = 0;
    FillModes(list, kSensorModes, static_cast<int>(std::size(kSensorModes)), modes);
    Enable(IDC_WB_MODE, true);
    return;
  }
  // The filter's entries depend on its range: with the automatic flag and a maximum of 1 all three
  // are listed, with a maximum of 0 "One Shot" is left out, and without the flag only "Disabled"
  // remains and the list is greyed.
  const bool automatic = (m_wbCaps & kAuto) != 0;
  ModeName offered[3] = {{static_cast<UINT>(kWbOff), L"Disabled"}};
  int count = 1;
  if (automatic) offered[count++] = {static_cast<UINT>(kWbContinuous), L"Enabled"};
  if (automatic && m_wbMaximum > 0) offered[count++] = {static_cast<UINT>(kWbOneShot), L"One Shot"};
  FillModes(list, offered, count, kEveryEntry);
  Enable(IDC_WB_MODE, automatic);
}

// Works out one governor and enables the controls from it. A running balance (1 or 2) switches off
// the model, temperature and gains; otherwise modelGoverns gives the user either the temperature
// or the gains, never both. Without a colour model, the flag set by ShowWhiteBalance decides.
void CColourSettingsPage::Show() {
  bool modelGoverns = false;
  const int balance = ShowWhiteBalance(&modelGoverns);
  auto* colour = Held<ITarnColorTemperature>(kColour);
  HWND models = Control(IDC_WB_MODEL);
  if (m_rgbModel) {
    long model = 0;
    if (balance >= 1) {
      SelectMode(models, kModelManual);
    } else if (m_manualModel) {
      // The remembered choice goes before the camera's answer: after "Manual" was chosen here the
      // camera holds model 1, and reading it back would select "sRGB D50" and lock the gains.
      SelectMode(models, kModelManual);
      modelGoverns = false;
    } else if (SUCCEEDED(colour->RGBModel_GetMode(&model))) {
      SelectMode(models, model);
      modelGoverns = model != 0;
    }
  }
  // Each time from the state alone, so that controls a running balance took come back after it.
  Enable(IDC_WB_MODEL_LABEL, m_rgbModel && balance == 0);
  Enable(IDC_WB_MODEL, m_rgbModel && balance == 0);
  ShowTemperature(m_temperature && balance == 0 && modelGoverns);
  ShowGains(m_rgbGains && balance == 0 && !modelGoverns);
  ShowFormatLock(IDC_WB_STATUS, true);
}

// Selects the running mode in the list and returns the balance state. *modelGoverns is written
// only when the filter's balance is not automatic; in the other cases the caller's initial value
// stands. A failed read counts as off and leaves the list's selection and the timer alone.
int CColourSettingsPage::ShowWhiteBalance(bool* modelGoverns) {
  HWND list = Control(IDC_WB_MODE);
  if (m_sensorAwb) {
    UINT mode = 0;
    if (FAILED(Held<ITarnSensorAWB>(kSensorAwb)->SensorAWB_GetMode(&mode))) return 0;
    SelectMode(list, mode);
    return mode != 0 ? 1 : 0;
  }
  long value = 0, flags = 0;
  if (FAILED(Held<IAMVideoProcAmp>(kProcAmp)->Get(VideoProcAmp_WhiteBalance, &value, &flags))) return 0;
  if (flags == kAuto) {
    // Under the automatic flag the value tells the two modes apart: 1 is a one-shot balance,
    // anything else the continuous one.
    SelectMode(list, value == 1 ? kWbOneShot : kWbContinuous);
    return value == 1 ? 2 : 1;
  }
  // The one-shot balance is over: the page stops following it.
  StopTimer();
  *modelGoverns = flags == kManual;
  SelectMode(list, kWbOff);
  return 0;
}

void CColourSettingsPage::ShowTemperature(bool on) {
  for (int id : {IDC_WB_KELVIN_LABEL, IDC_WB_KELVIN_MIN, IDC_WB_KELVIN_MAX, IDC_WB_PRESET_LABEL, IDC_WB_PRESET})
    Enable(id, on);
  // This method only ever disables the triad; when the temperature governs, it enables just the
  // labels and the preset list.
  if (!on) return EnableTriad(kTriads[kKelvinRow], false);
  UINT kelvin = 0;
  HWND presets = Control(IDC_WB_PRESET);
  if (FAILED(Held<ITarnColorTemperature>(kColour)->ColorTemperature_GetValue(&kelvin))) return;
  // Presets match on the exact temperature: 5000 selects "Morning sun", while 5100 matches no
  // entry and falls back to "None". Where entries share a temperature, the first in the list is
  // selected.
  SelectMode(presets, static_cast<LPARAM>(kelvin));
  if (SendMessageW(presets, CB_GETCURSEL, 0, 0) < 0) SelectMode(presets, kNoPreset);
}

// The factors are shown whenever the sensor has RGB gains, even while something else governs; `on`
// only decides whether the controls are enabled.
void CColourSettingsPage::ShowGains(bool on) {
  auto* gain = Held<ITarnGain>(kGain);
  for (const GainControls& controls : kGains) {
    WCHAR text[16] = L"";
    long factor = 0;
    // The factor is in hundredths: 150 is shown as "(1.50x)". If it cannot be read, the empty text
    // clears the label.
    if (m_rgbGains && SUCCEEDED(gain->Gain_GetHwGainFactor(controls.which, &factor)))
      swprintf(text, 16, L"(%.2fx)", factor / 100.0);
    SetText(controls.factor, text);
    Enable(controls.label, on);
    Enable(controls.factor, on);
    Enable(kTriads[controls.row].minimumLabel, on);
    Enable(kTriads[controls.row].maximumLabel, on);
    if (!on) EnableTriad(kTriads[controls.row], false);
  }
}

void CColourSettingsPage::OnCommand(int id, int code) {
  if (code == BN_CLICKED && id == IDC_WB_DEFAULT) return Defaults();
  // The cases below are all drop-down lists, so any other notification is dropped here.
  if (code != CBN_SELCHANGE) return;
  switch (id) {
    case IDC_WB_MODE:
      return ChooseWhiteBalance();
    case IDC_WB_MODEL:
      return ChooseModel();
    case IDC_WB_PRESET:
      return ChoosePreset();
    default:
      return;
  }
}

void CColourSettingsPage::ChooseWhiteBalance() {
  LPARAM entry = 0;
  // With nothing selected there is nothing to write; the refresh puts the camera's state back in
  // the controls.
  if (!SelectedMode(Control(IDC_WB_MODE), &entry)) return Refresh();
  // In the sensor's list the item data is the mode bit itself, not the packed value and flags of
  // the filter's entries.
  if (m_sensorAwb) return Written(Held<ITarnSensorAWB>(kSensorAwb)->SensorAWB_SetMode(static_cast<UINT>(entry)));
  // Unpacks the entry: "One Shot" is 0x10001, which gives value 1 with flags 1 (automatic);
  // "Disabled" is 0, which gives value 0 with flags 0.
  const HRESULT hr = Held<IAMVideoProcAmp>(kProcAmp)->Set(VideoProcAmp_WhiteBalance, entry & 0xFFFF, entry >> 16);
  // The page follows the one-shot balance until the camera ends it.
  if (SUCCEEDED(hr) && entry == kWbOneShot) StartTimer(kOneShotRefreshMs);
  Written(hr);
}

// A real model is written as it is. "Manual" is a choice of the page: with RGB gains the camera
// gets kModelUnderManualGains and the page remembers that the gains govern.
void CColourSettingsPage::ChooseModel() {
  LPARAM model = 0;
  if (!SelectedMode(Control(IDC_WB_MODEL), &model)) return Refresh();
  auto* colour = Held<ITarnColorTemperature>(kColour);
  HRESULT hr = S_OK;
  bool manual = false;
  if (model != kModelManual) {
    hr = colour->RGBModel_SetMode(static_cast<long>(model));
  } else if (m_rgbGains) {
    hr = colour->RGBModel_SetMode(kModelUnderManualGains);
    manual = true;
  } else {
    // Without gains of its own to set, a sensor's colours are left to the automatic white balance.
    hr = Held<IAMVideoProcAmp>(kProcAmp)->Set(VideoProcAmp_WhiteBalance, 0, kAuto);
  }
  // Remembered only once the camera has accepted the write; after a refusal the earlier choice
  // still describes what governs.
  if (SUCCEEDED(hr)) m_manualModel = manual;
  Written(hr);
}

void CColourSettingsPage::ChoosePreset() {
  LPARAM kelvin = 0;
  if (!SelectedMode(Control(IDC_WB_PRESET), &kelvin) || kelvin == kNoPreset) return Refresh();
  auto* colour = Held<ITarnColorTemperature>(kColour);
  UINT minimum = 0, maximum = 0, increment = 0;
  const UINT value = static_cast<UINT>(kelvin);
  // With a range of 2000 to 10000 in steps of 100, 5000 is written (3000 % 100 is 0), but 5650 is
  // refused (3650 % 100 is 50). The order of the tests matters: an increment of 0 must be caught
  // before the division, and a value below the minimum before the unsigned subtraction wraps.
  const HRESULT hr = colour->ColorTemperature_GetRange(&minimum, &maximum, &increment);
  if (FAILED(hr)) return Written(hr);
  // Like a typed temperature, a preset is written only where the camera has a step for it.
  if (increment == 0 || value < minimum || value > maximum || (value - minimum) % increment != 0) {
    Refresh();
    return ReportWrite(IDC_WB_STATUS, E_INVALIDARG, L"The camera has no step at this preset.");
  }
  Written(colour->ColorTemperature_SetValue(value));
}

// The camera's own defaults, each only where it can be read: white balance off (the sensor's on),
// the default colour temperature and colour model, the default gains.
void CColourSettingsPage::Defaults() {
  // Collects the result of each write, so that one refusal does not keep the remaining defaults
  // from being written.
  WriteOutcome outcome;
  if (m_sensorAwb) {
    auto* sensor = Held<ITarnSensorAWB>(kSensorAwb);
    // Mode 1 is "Automatic" in kSensorModes; it is selected before the balance is switched on.
    outcome.Note(sensor->SensorAWB_SetMode(1));
    outcome.Note(sensor->SensorAWB_Enable(true));
  } else {
    outcome.Note(Held<IAMVideoProcAmp>(kProcAmp)->Set(VideoProcAmp_WhiteBalance, 0, 0));
  }
  auto* colour = Held<ITarnColorTemperature>(kColour);
  UINT kelvin = 0;
  if (m_temperature && SUCCEEDED(colour->ColorTemperature_GetDefaultValue(&kelvin)))
    outcome.Note(colour->ColorTemperature_SetValue(kelvin));
  long model = 0;
  if (m_rgbModel && SUCCEEDED(colour->RGBModel_GetDefaultMode(&model))) {
    const HRESULT hr = colour->RGBModel_SetMode(model);
    outcome.Note(hr);
    // From here Show goes by the camera's own model again. Should the default be model 0, Show
    // still hands control to the gains, because it reads that 0.
    if (SUCCEEDED(hr)) m_manualModel = false;
  }
  long master = 0, red = 0, green = 0, blue = 0;
  auto* gain = Held<ITarnGain>(kGain);
  if (m_rgbGains && SUCCEEDED(gain->Gain_GetHwGainDefaults(&master, &red, &green, &blue))) {
    outcome.Note(gain->Gain_SetHwGain(TARN_GAIN_RED, red));
    outcome.Note(gain->Gain_SetHwGain(TARN_GAIN_GREEN, green));
    outcome.Note(gain->Gain_SetHwGain(TARN_GAIN_BLUE, blue));
  }
  // Back to "None" by hand, since ShowTemperature leaves the preset's selection alone while the
  // temperature does not govern.
  SendMessageW(Control(IDC_WB_PRESET), CB_SETCURSEL, 0, 0);
  Written(outcome.Last());
}

// The common end of a write, successful or not. The report comes after the refresh because Show
// passes the same status line to ShowFormatLock.
void CColourSettingsPage::Written(HRESULT hr) {
  Refresh();
  ReportWrite(IDC_WB_STATUS, hr, L"The camera refused the setting.");
}
