/*
 * Turns the camera's trigger, debounce and flash settings into dialog controls and writes the
 * user's choices back. Prepare notes what the camera supports in the m_ flags and m_ports and
 * fills the two mode lists; Show then reads the current settings and sets the controls from them.
 * OnCommand maps a click or a list choice to a write and passes the result of a setting to
 * Written, which refreshes the page before it reports. The timing rows take another path: the
 * constructor binds the kTriads table, whose static functions read and write the camera. Show and
 * the handlers rely on the flags, so Prepare has to run first.
 */
#include "pages/trigger_page.h"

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

// Each name is the position of its interface in kInterfaces and is what Held is called with, so
// the two lists must change together.
enum { kControl, kPin, kDebounce, kFlash, kTrigger, kInfo };
const CTarnPage::InterfaceList kInterfaces = {{&IID_IAMVideoControl, &IID_ITarnCapturePin, &IID_ITarnTriggerDebounce,
                                               &IID_ITarnFlash, &IID_ITarnTrigger, &IID_ITarnCaptureEx},
                                              6};

// The single bit of the IAMVideoControl mode that this page takes as "the trigger is on".
constexpr long kExternal = VideoControlFlag_ExternalTriggerEnable;
// Sensors whose flash output the camera reports but cannot drive.
constexpr WORD kSensorsWithoutFlash[] = {0x004C, 0x004D};

// The strobe modes that light the flash for a pulse: the triggered forms 1 and 2, and the
// free-running forms 5 and 6 the camera uses while no trigger is on.
constexpr long kLowActive = 1, kHighActive = 2, kFreeLowActive = 5, kFreeHighActive = 6;
// Expects the mode without its port bits; Show strips them with BaseMode before it asks.
bool IsPulse(long base) {
  return base == kLowActive || base == kHighActive || base == kFreeLowActive || base == kFreeHighActive;
}
// The list shows a free-running form under its triggered entry.
long ListedForm(long base) {
  // For example 6 is listed as 2 and 5 as 1, while 0, 3 and 4 pass through. Without this step a
  // free-running pulse would match no entry of kStrobeModes, which has neither 5 nor 6.
  return base == kFreeHighActive ? kHighActive : base == kFreeLowActive ? kLowActive : base;
}
// Undoes ListedForm for the given trigger state: entry 2 is written as 2 while triggered and as 6
// while free running; entry 3 is written as 3 in both.
long FormFor(long listed, bool triggered) {
  if (triggered) return listed;
  return listed == kHighActive ? kFreeHighActive : listed == kLowActive ? kFreeLowActive : listed;
}

// The number is the camera's strobe value and not the position in the list. ApplyStrobe writes the
// chosen number back, through FormFor.
const ModeName kStrobeModes[] = {{0, L"off"}, {3, L"high"}, {4, L"low"}, {2, L"high active"}, {1, L"low active"}};
// The modes other than off are single bits, which lets Prepare mask them against the modes the
// camera supports.
const ModeName kDebounceModes[] = {
    {0, L"off"}, {0x1, L"falling edge"}, {0x2, L"rising edge"}, {0x4, L"both edges"}, {0x8, L"automatic"}};

// The debounce delay: unsigned in the interface, a triad's long here; no delay is written unless
// the camera debounces at all.
struct DebounceDelay {
  // A plain cast without QueryInterface, so the object must be the very ITarnTriggerDebounce
  // pointer held at kDebounce; a pointer to another interface would call through the wrong table.
  static ITarnTriggerDebounce* Of(IUnknown* object) { return static_cast<ITarnTriggerDebounce*>(object); }
  // On Windows a long ends at 2147483647; a UINT of 2147483648 would turn into a negative delay.
  static bool Fits(UINT value) { return value <= static_cast<UINT>(LONG_MAX); }
  static HRESULT RangeOf(IUnknown* object, long* minimum, long* maximum, long* step) {
    TarnBool supported = false;
    if (FAILED(Of(object)->TriggerDebounce_IsSupported(&supported)) || !supported) return E_NOTIMPL;
    UINT low = 0, high = 0, increment = 0;
    const HRESULT hr = Of(object)->TriggerDebounce_GetDelayRange(&low, &high, &increment);
    if (FAILED(hr)) return hr;
    // All three values are checked before the first output is written, so a range that does not
    // fit leaves the caller's variables as they were.
    if (!Fits(low) || !Fits(high) || !Fits(increment)) return E_UNEXPECTED;
    *minimum = static_cast<long>(low);
    *maximum = static_cast<long>(high);
    *step = static_cast<long>(increment);
    return S_OK;
  }
  static HRESULT GetOf(IUnknown* object, long* value) {
    UINT delay = 0;
    const HRESULT hr = Of(object)->TriggerDebounce_GetDelay(&delay);
    if (FAILED(hr)) return hr;
    if (!Fits(delay)) return E_UNEXPECTED;
    *value = static_cast<long>(delay);
    return S_OK;
  }
  // A negative value is refused before the cast, which would turn -1 into 4294967295.
  static HRESULT SetOf(IUnknown* object, long value) {
    return value < 0 ? E_INVALIDARG : Of(object)->TriggerDebounce_SetDelay(static_cast<UINT>(value));
  }
  static constexpr TriadAccess At(int held) { return {held, &RangeOf, &GetOf, &SetOf}; }
};

// The flash's delay and duration, which the camera takes as a pair: each is written together with
// the other as the camera holds it now, and not at all when that cannot be read. A flash later
// or longer than the longest exposure lights nothing, so both end there.
struct FlashTimes {
  // The same rule as for the debounce cast: only the pointer held at kFlash may come in here.
  static ITarnFlash* Of(IUnknown* object) { return static_cast<ITarnFlash*>(object); }
  // Lowers the maximum and never raises it: a flash limit of 50000 with a longest exposure of
  // 20000 becomes 20000, while one of 10000 stays. If the pin interface or its range cannot be
  // had, the camera's own limit stands. The two numbers are compared as they are, so both must be
  // in the same unit.
  static void CutAtExposure(IUnknown* object, long* maximum) {
    Microsoft::WRL::ComPtr<ITarnCapturePin> pin;
    long low = 0, high = 0, increment = 0;
    if (SUCCEEDED(object->QueryInterface(IID_ITarnCapturePin, reinterpret_cast<void**>(pin.GetAddressOf()))) &&
        SUCCEEDED(pin->GetExposureRange(&low, &high, &increment)) && high < *maximum)
      *maximum = high;
  }
  // The camera's range into the caller's outputs only when all of it was read.
  static HRESULT Range(IUnknown* object, HRESULT (STDMETHODCALLTYPE ITarnFlash::*read)(long*, long*, long*),
                       long* minimum, long* maximum, long* step) {
    // The member pointer chooses which range is read, so that delay and duration share the same
    // reading, cutting and all-or-nothing output.
    long low = 0, high = 0, increment = 0;
    const HRESULT hr = (Of(object)->*read)(&low, &high, &increment);
    if (FAILED(hr)) return hr;
    CutAtExposure(object, &high);
    *minimum = low;
    *maximum = high;
    *step = increment;
    return S_OK;
  }
  static HRESULT DelayRange(IUnknown* object, long* minimum, long* maximum, long* step) {
    return Range(object, &ITarnFlash::Flash_GetDelayRange, minimum, maximum, step);
  }
  // A duration of 0 lasts as long as the exposure, whatever the camera's shortest pulse.
  static HRESULT DurationRange(IUnknown* object, long* minimum, long* maximum, long* step) {
    const HRESULT hr = Range(object, &ITarnFlash::Flash_GetDurationRange, minimum, maximum, step);
    // Only the minimum is replaced, and only after a successful read, so the cut maximum and the
    // step stay as Range left them.
    if (SUCCEEDED(hr)) *minimum = 0;
    return hr;
  }
  static HRESULT GetDelay(IUnknown* object, long* value) { return Of(object)->Flash_GetDelay(value); }
  static HRESULT GetDuration(IUnknown* object, long* value) { return Of(object)->Flash_GetDuration(value); }
  // If the camera holds delay 100 and duration 500, setting the delay to 200 writes the pair 200
  // and 500. SetDuration does the same with the roles exchanged.
  static HRESULT SetDelay(IUnknown* object, long value) {
    long duration = 0;
    const HRESULT hr = Of(object)->Flash_GetDuration(&duration);
    return FAILED(hr) ? hr : Of(object)->Flash_SetDelayDuration(value, duration);
  }
  static HRESULT SetDuration(IUnknown* object, long value) {
    long delay = 0;
    const HRESULT hr = Of(object)->Flash_GetDelay(&delay);
    return FAILED(hr) ? hr : Of(object)->Flash_SetDelayDuration(delay, value);
  }
};

// Positions in kTriads, in the same order as its rows; Show picks its rows by these names.
enum { kDebounceRow, kDelayRow, kDurationRow };
// Each row ties the controls of one value to the functions that read and write it. The delay and
// duration rows both name kFlash, since one interface serves both.
const TriadRow kTriads[] = {
    {IDC_TR_DEBOUNCE, IDC_TR_DEBOUNCE_EDIT, IDC_TR_DEBOUNCE_SPIN, IDC_TR_DEBOUNCE_MIN, IDC_TR_DEBOUNCE_MAX,
     TriadMapping::kIdentity, DebounceDelay::At(kDebounce), nullptr, 0},
    {IDC_TR_DELAY,
     IDC_TR_DELAY_EDIT,
     IDC_TR_DELAY_SPIN,
     IDC_TR_DELAY_MIN,
     IDC_TR_DELAY_MAX,
     TriadMapping::kIdentity,
     {kFlash, &FlashTimes::DelayRange, &FlashTimes::GetDelay, &FlashTimes::SetDelay},
     nullptr,
     0},
    {IDC_TR_DURATION,
     IDC_TR_DURATION_EDIT,
     IDC_TR_DURATION_SPIN,
     IDC_TR_DURATION_MIN,
     IDC_TR_DURATION_MAX,
     TriadMapping::kIdentity,
     {kFlash, &FlashTimes::DurationRange, &FlashTimes::GetDuration, &FlashTimes::SetDuration},
     nullptr,
     0},
};

// The controls of a pulse's timing, usable only while the strobe mode lights the flash for one.
constexpr int kPulseLabels[] = {IDC_TR_DELAY_LABEL, IDC_TR_DURATION_LABEL, IDC_TR_DURATION_NOTE};

// The radio of a trigger mode the camera reports, in its pair or single-bit form.
int RadioOf(long triggerMode) {
  // A mode that matches no case, not only 0, is shown as off.
  switch (triggerMode) {
    case 0x10:
    case TARN_TRIGGER_FALLING_EDGE:
      return IDC_TR_FALLING;
    case 0x20:
    case TARN_TRIGGER_RISING_EDGE:
      return IDC_TR_RISING;
    case TARN_TRIGGER_SOFTWARE:
      return IDC_TR_SOFTWARE;
    default:
      return IDC_TR_OFF;
  }
}

constexpr int kRadios[] = {IDC_TR_OFF, IDC_TR_FALLING, IDC_TR_RISING, IDC_TR_SOFTWARE};

}  // namespace

CTriggerPage::CTriggerPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Trigger/Flash page"), outer, IDD_TRIGGER, IDS_TITLE_TRIGGER, kInterfaces) {
  // From here on the page code needs no handler of its own for edits in these rows; the writes go
  // through the Set functions in the table.
  BindTriads({kTriads, static_cast<int>(std::size(kTriads))});
}

// Returns to the state of a new page, so that no support flag or port bit of an earlier Prepare is
// left over.
void CTriggerPage::ResetState() {
  m_falling = m_rising = m_software = m_debounce = m_flash = false;
  m_ports = FlashPorts();
}

void CTriggerPage::Prepare() {
  auto* trigger = Held<ITarnTrigger>(kTrigger);
  auto* flash = Held<ITarnFlash>(kFlash);
  m_falling = Yes(trigger, &ITarnTrigger::Trigger_IsFallingEdgeSupported);
  m_rising = Yes(trigger, &ITarnTrigger::Trigger_IsRisingEdgeSupported);
  m_software = Yes(trigger, &ITarnTrigger::Trigger_IsSoftwareTriggerSupported);
  m_debounce = Yes(Held<ITarnTriggerDebounce>(kDebounce), &ITarnTriggerDebounce::TriggerDebounce_IsSupported);
  long strobe = 0;
  // The flash counts as present when its strobe mode can be read; the value itself is not used
  // here.
  m_flash = SUCCEEDED(flash->Flash_GetStrobeMode(&strobe));
  TARN_SENSOR_INFO sensor = {};
  TARN_CAMERA_INFO camera = {};
  // The sensor list can only take the flash away. When the camera information cannot be read, the
  // answer of the strobe query stands.
  if (SUCCEEDED(Held<ITarnCaptureEx>(kInfo)->GetCameraInfo(&sensor, &camera)))
    for (WORD without : kSensorsWithoutFlash)
      if (sensor.sensorId == without) m_flash = false;

  // Whatever switches the trigger on can be switched off again.
  Enable(IDC_TR_OFF, m_falling || m_rising || m_software);
  Enable(IDC_TR_FALLING, m_falling);
  Enable(IDC_TR_RISING, m_rising);
  Enable(IDC_TR_SOFTWARE, m_software);

  UINT modes = 0;
  // A failed query may have left anything in modes, so it is set back to no supported modes.
  if (m_debounce && FAILED(Held<ITarnTriggerDebounce>(kDebounce)->TriggerDebounce_GetSupportedModes(&modes))) modes = 0;
  // An edge filter only for an edge the camera triggers on.
  const UINT edges = (m_falling ? 0x1u : 0u) | (m_rising ? 0x2u : 0u) | (m_falling || m_rising ? 0x4u : 0u) | 0x8u;
  // Example: a camera that triggers on the falling edge only and reports modes 0xF has edges 0x1,
  // 0x4 and 0x8, thus 0xD, and the mask drops "rising edge". "Both edges" needs just one of the
  // two edges, and "automatic" needs none.
  FillModes(Control(IDC_TR_DEBOUNCE_MODE), kDebounceModes, m_debounce ? static_cast<int>(std::size(kDebounceModes)) : 0,
            modes & edges);
  Enable(IDC_TR_DEBOUNCE_MODE, m_debounce);
  Enable(IDC_TR_DEBOUNCE_MODE_LABEL, m_debounce);

  // Strobe values are plain numbers and not support bits, so the mask has every bit set. Without a
  // flash the count is 0 and no entry is offered.
  FillModes(Control(IDC_TR_STROBE), kStrobeModes, m_flash ? static_cast<int>(std::size(kStrobeModes)) : 0, ~0u);
  // Without a flash the ports keep the empty value from ResetState, and the line boxes below stay
  // disabled.
  if (m_flash) m_ports = ReadFlashPorts(flash);
  Enable(IDC_TR_STROBE, m_flash);
  Enable(IDC_TR_STROBE_LABEL, m_flash);
  Enable(IDC_TR_GPIO_LABEL, m_flash && m_ports.supported != 0);
  Enable(IDC_TR_GPIO_1, m_flash && m_ports.Of(0) != 0);
  Enable(IDC_TR_GPIO_2, m_flash && m_ports.Of(1) != 0);
}

bool CTriggerPage::Triggered() const {
  long mode = 0;
  return SUCCEEDED(Held<IAMVideoControl>(kControl)->GetMode(nullptr, &mode)) && (mode & kExternal) != 0;
}

// Writes the limits of a row beside it. With `forced0` the lower label reads 0 whatever minimum
// was read, as the duration row needs.
void CTriggerPage::ShowMicroseconds(const TriadRow& row, bool forced0) {
  const TriadReading reading = ReadTriad(row, Held<IUnknown>(row.access.held));
  // Filled only for a usable reading, so an unreadable range clears both labels instead of leaving
  // old numbers in them.
  WCHAR text[32] = L"";
  if (reading.usable) swprintf(text, 32, L"%ld \u00B5s", forced0 ? 0L : reading.minimum);
  SetText(row.minimumLabel, text);
  if (reading.usable) swprintf(text, 32, L"%ld \u00B5s", reading.maximum);
  SetText(row.maximumLabel, text);
  Enable(row.minimumLabel, reading.usable);
  Enable(row.maximumLabel, reading.usable);
}

// Takes each setting from the camera again and remembers nothing, so the page also shows changes
// made elsewhere and corrects a control whose write was refused.
void CTriggerPage::Show() {
  const bool triggered = Triggered();
  Enable(IDC_TR_FORCE, triggered);
  // A fallback for when the trigger mode cannot be read: the on/off bit alone then chooses between
  // the falling edge and off. A mode that can be read replaces it below.
  int radio = triggered ? IDC_TR_FALLING : IDC_TR_OFF;
  long triggerMode = 0;
  if (SUCCEEDED(Held<ITarnTrigger>(kTrigger)->Trigger_GetTriggerMode(&triggerMode))) radio = RadioOf(triggerMode);
  for (int id : kRadios) Check(id, id == radio);

  UINT debounceMode = 0;
  auto* debounce = Held<ITarnTriggerDebounce>(kDebounce);
  if (m_debounce && SUCCEEDED(debounce->TriggerDebounce_GetMode(&debounceMode)))
    SelectMode(Control(IDC_TR_DEBOUNCE_MODE), static_cast<LPARAM>(debounceMode));
  else
    SelectMode(Control(IDC_TR_DEBOUNCE_MODE), -1);
  const TriadReading delay = ReadTriad(kTriads[kDebounceRow], debounce);
  // A range whose ends are equal leaves nothing to adjust, so the row is disabled although it can
  // be read.
  const bool delayOn = m_debounce && delay.usable && delay.maximum != delay.minimum;
  ShowMicroseconds(kTriads[kDebounceRow], false);
  EnableTriad(kTriads[kDebounceRow], delayOn);
  // ShowMicroseconds enables the limit labels for each readable range, so this call must follow it
  // to disable them for a fixed one.
  EnableRange(IDC_TR_DEBOUNCE_MIN, IDC_TR_DEBOUNCE_MAX, delayOn);
  Enable(IDC_TR_DEBOUNCE_LABEL, delayOn);

  long strobe = 0;
  const bool strobeRead = m_flash && SUCCEEDED(Held<ITarnFlash>(kFlash)->Flash_GetStrobeMode(&strobe));
  // The strobe value carries the mode and the port bits together. Comparing it unsplit would miss
  // the mode as soon as a line is switched on.
  const long base = m_ports.BaseMode(strobe);
  SelectMode(Control(IDC_TR_STROBE), strobeRead ? ListedForm(base) : -1);
  Check(IDC_TR_GPIO_1, strobeRead && (strobe & m_ports.Of(0)) != 0);
  Check(IDC_TR_GPIO_2, strobeRead && (strobe & m_ports.Of(1)) != 0);
  const bool pulse = strobeRead && IsPulse(base);
  Enable(IDC_TR_WINDOW, pulse);
  for (int label : kPulseLabels) Enable(label, pulse);
  ShowMicroseconds(kTriads[kDelayRow], false);
  ShowMicroseconds(kTriads[kDurationRow], true);
  // This too has to come after ShowMicroseconds, which has just enabled the limit labels for a
  // readable range; without a pulse that is taken back.
  for (int row : {kDelayRow, kDurationRow})
    if (!pulse) {
      EnableTriad(kTriads[row], false);
      Enable(kTriads[row].minimumLabel, false);
      Enable(kTriads[row].maximumLabel, false);
    }
  ShowFormatLock(IDC_TR_STATUS, true);
}

void CTriggerPage::OnCommand(int id, int code) {
  LPARAM chosen = 0;
  if (code == CBN_SELCHANGE && id == IDC_TR_DEBOUNCE_MODE) {
    // With nothing to write, the refresh puts the list back to what the camera holds.
    if (!m_debounce || !SelectedMode(Control(id), &chosen)) return Refresh();
    return Written(Held<ITarnTriggerDebounce>(kDebounce)->TriggerDebounce_SetMode(static_cast<UINT>(chosen)));
  }
  if (code == CBN_SELCHANGE && id == IDC_TR_STROBE) {
    if (!m_flash) return Refresh();
    // The trigger state is read at this moment because it decides the form written; a state that
    // cannot be read counts as free running.
    return Written(ApplyStrobe(Triggered()));
  }
  if (code != BN_CLICKED) return;
  bool shown = true;
  switch (id) {
    case IDC_TR_OFF:
      return Written(SwitchTrigger(TARN_TRIGGER_OFF, true));
    case IDC_TR_FALLING:
      // A click on an edge the camera lacks writes nothing, but Written still refreshes, which
      // moves the radio back to the real mode.
      return Written(m_falling ? SwitchTrigger(TARN_TRIGGER_FALLING_EDGE, true) : S_OK);
    case IDC_TR_RISING:
      return Written(m_rising ? SwitchTrigger(TARN_TRIGGER_RISING_EDGE, true) : S_OK);
    case IDC_TR_SOFTWARE:
      return Written(m_software ? SwitchTrigger(TARN_TRIGGER_SOFTWARE, true) : S_OK);
    case IDC_TR_FORCE:
      // A release changes no setting: the page shows what it showed.
      return ReportWrite(IDC_TR_STATUS, ForceTrigger(), L"The camera refused the trigger.");
    case IDC_TR_GPIO_1:
    case IDC_TR_GPIO_2:
      return Written(SetFlashLine(id == IDC_TR_GPIO_1 ? 0 : 1, IsChecked(id)));
    case IDC_TR_WINDOW: {
      const HRESULT hr = UseGlobalWindow(&shown);
      // When the message box has already told the user, neither the refresh nor the status line
      // follows.
      if (shown) Written(hr);
      return;
    }
    case IDC_TR_DEFAULT:
      return Written(Defaults());
    default:
      return;
  }
}

// The trigger mode is written before the external trigger is switched on, so that the trigger
// never starts with the previous edge. Switching off leaves the trigger mode alone and only clears
// the bit.
HRESULT CTriggerPage::SwitchTrigger(long triggerMode, bool strobe) {
  if (triggerMode != TARN_TRIGGER_OFF) {
    const HRESULT hr = Held<ITarnTrigger>(kTrigger)->Trigger_SetTriggerMode(triggerMode);
    if (FAILED(hr)) return hr;
  }
  auto* control = Held<IAMVideoControl>(kControl);
  long mode = 0;
  HRESULT hr = control->GetMode(nullptr, &mode);
  if (FAILED(hr)) return hr;
  const bool wanted = triggerMode != TARN_TRIGGER_OFF;
  // The other bits of the mode are kept: a horizontally flipped picture, 0x1, becomes 0x5 with the
  // trigger on and 0x1 again with it off.
  const HRESULT set = control->SetMode(nullptr, wanted ? mode | kExternal : mode & ~kExternal);
  // SetMode takes all its steps even after one failed, and may then still succeed in part: the
  // trigger state is what the filter reads back, and the strobe mode follows only that.
  hr = control->GetMode(nullptr, &mode);
  if (FAILED(hr)) return hr;
  const bool triggered = (mode & kExternal) != 0;
  // The state did not change as asked. SetMode's own error is passed on if there is one; a SetMode
  // that claimed success becomes E_FAIL.
  if (triggered != wanted) return FAILED(set) ? set : E_FAIL;
  if (strobe && m_flash) hr = ApplyStrobe(triggered);
  // SetMode's result goes before the strobe's, and a success code other than S_OK also counts as a
  // failure, even though the trigger has reached the wanted state.
  return set != S_OK ? (FAILED(set) ? set : E_FAIL) : hr;
}

HRESULT CTriggerPage::ApplyStrobe(bool triggered) {
  LPARAM listed = 0;
  // No entry chosen means there is nothing to write, which is no error.
  if (!SelectedMode(Control(IDC_TR_STROBE), &listed)) return S_OK;
  auto* flash = Held<ITarnFlash>(kFlash);
  long strobe = 0;
  const HRESULT hr = flash->Flash_GetStrobeMode(&strobe);
  if (FAILED(hr)) return hr;
  // The whole value is written at once, so the port bits are taken from the value just read;
  // without them a change of mode would switch the lines off.
  return flash->Flash_SetStrobeMode(FormFor(static_cast<long>(listed), triggered) | m_ports.PortBits(strobe));
}

// Changes one port bit and keeps the mode and the other line. A line without a port bit is left
// alone and reported as S_OK.
HRESULT CTriggerPage::SetFlashLine(int line, bool on) {
  const long port = m_ports.Of(line);
  if (!m_flash || port == 0) return S_OK;
  auto* flash = Held<ITarnFlash>(kFlash);
  long strobe = 0;
  const HRESULT hr = flash->Flash_GetStrobeMode(&strobe);
  if (FAILED(hr)) return hr;
  return flash->Flash_SetStrobeMode(on ? strobe | port : strobe & ~port);
}

HRESULT CTriggerPage::ForceTrigger() {
  auto* control = Held<IAMVideoControl>(kControl);
  long mode = 0;
  const HRESULT hr = control->GetMode(nullptr, &mode);
  if (FAILED(hr)) return hr;
  // Asked again here, since the trigger may have gone off after Show enabled the button.
  if ((mode & kExternal) == 0) return E_FAIL;
  // The release is added to the current mode, for example 0x4 to 0xC, so that the external trigger
  // and the flips stay set.
  return control->SetMode(nullptr, mode | VideoControlFlag_Trigger);
}

// The one message box of the pages: the user asked for a window the camera cannot give, and the
// values shown stay as they are.
HRESULT CTriggerPage::UseGlobalWindow(bool* shown) {
  *shown = true;
  // `shown` is still true here, so the caller refreshes the page as after a write.
  if (!m_flash) return S_OK;
  auto* flash = Held<ITarnFlash>(kFlash);
  long delay = 0, duration = 0;
  const HRESULT hr = flash->Flash_GetGlobalExposureWindow(&delay, &duration);
  if (SUCCEEDED(hr)) return flash->Flash_SetDelayDuration(delay, duration);
  *shown = false;
  MessageBoxW(m_Dlg, L"Retrieving global delay and duration failed. Maybe exposure is too low.", L"Failure",
              MB_OK | MB_ICONERROR);
  return hr;
}

// The camera as it starts: free running, with the falling edge chosen for the next switch-on; the
// debouncing at the camera's defaults; the flash off, at its shortest delay and for the exposure.
HRESULT CTriggerPage::Defaults() {
  // Each result is noted and the next step still runs, so one refused setting does not keep the
  // others from their defaults.
  WriteOutcome outcome;
  // The strobe must not follow here: ApplyStrobe would write the mode chosen in the list, and the
  // flash is switched off further down.
  outcome.Note(SwitchTrigger(TARN_TRIGGER_OFF, false));
  // SwitchTrigger writes no trigger mode when it switches off, so the edge is chosen separately.
  if (m_falling) outcome.Note(Held<ITarnTrigger>(kTrigger)->Trigger_SetTriggerMode(TARN_TRIGGER_FALLING_EDGE));
  auto* debounce = Held<ITarnTriggerDebounce>(kDebounce);
  UINT value = 0;
  if (m_debounce && SUCCEEDED(debounce->TriggerDebounce_GetDefaultMode(&value)))
    outcome.Note(debounce->TriggerDebounce_SetMode(value));
  if (m_debounce && SUCCEEDED(debounce->TriggerDebounce_GetDefaultDelay(&value)))
    outcome.Note(debounce->TriggerDebounce_SetDelay(value));
  if (m_flash) {
    auto* flash = Held<ITarnFlash>(kFlash);
    long minimum = 0, maximum = 0, step = 0;
    // A failed read may have changed the variable, so the delay falls back to 0.
    if (FAILED(flash->Flash_GetDelayRange(&minimum, &maximum, &step))) minimum = 0;
    outcome.Note(flash->Flash_SetStrobeMode(0));
    outcome.Note(flash->Flash_SetDelayDuration(minimum, 0));
  }
  return outcome.Last();
}

// The refresh comes first because Show also writes to the status control, through ShowFormatLock,
// and could replace the message.
void CTriggerPage::Written(HRESULT hr) {
  Refresh();
  ReportWrite(IDC_TR_STATUS, hr, L"The camera refused the setting.");
}
