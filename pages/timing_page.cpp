/*
 * Drives pixel clock, frame rate and exposure from sliders and check boxes. Prepare finds out what
 * the camera can do and keeps it in flags; Show reads the current values and passes the two
 * automatic states to its helpers, which decide what is enabled. OnCommand and OnScroll write to
 * the camera and end in Report, which refreshes before it reports because ShowFrameRate uses the
 * same status line. While the rate slider is dragged or an arrow key is held, refreshes leave the
 * position to the user.
 */
#include "pages/timing_page.h"

#include <commctrl.h>
#include <vfwmsgs.h>

#include <cmath>
#include <cwchar>
#include <initializer_list>

#include "TarnCapture.h"
#include "pages/framework/camera_answers.h"
#include "pages/framework/owned_media_type.h"
#include "pages/page_ids.h"

namespace {

// Indexes into kInterfaces, so the order here must be that of the interface ids below.
enum { kPin, kCameraControl, kConfig, kAutoRate };
const CTarnPage::InterfaceList kInterfaces = {
    {&IID_ITarnCapturePin, &IID_IAMCameraControl, &IID_IAMStreamConfig, &IID_ITarnAutoFramerate}, 4};

constexpr UINT kAutoExposurePeriodMs = 250;
// Frame intervals count units of 100 ns, ten million to the second.
constexpr double kUnitsPerSecond = 10000000.0;

struct ExposureRange {
  long minimum = 0, maximum = 0, increment = 0;
  // Slider positions are increments above the minimum; without an increment there are none.
  long Steps() const {
    // The division is between integers, so a partial last increment is dropped: 100 to 1050 by 100
    // gives 9 steps, and the last position, 1000, stays within the maximum.
    return increment > 0 && maximum > minimum ? static_cast<long>((maximum - minimum) / increment + 0.5) : 0;
  }
};

bool ReadExposureRange(ITarnCapturePin* pin, ExposureRange* range) {
  *range = {};
  // A failed call may have filled in part of the range; clearing it again makes Steps() return 0,
  // which disables the slider.
  if (SUCCEEDED(pin->GetExposureRange(&range->minimum, &range->maximum, &range->increment))) return true;
  *range = {};
  return false;
}

// Frames per second of a frame interval in 100 ns units; 0 for an interval that is none.
double RateOf(REFERENCE_TIME interval) { return interval > 0 ? kUnitsPerSecond / static_cast<double>(interval) : 0; }

// Hundredths, truncated, as the slider counts them; rates beyond the slider's reach read as 0.
long Hundredths(double rate) { return rate > 0 && rate < 1e7 ? static_cast<long>(rate * 100) : 0; }

void FormatHundredths(WCHAR* text, size_t size, long hundredths) {
  // The two-digit padding matters: 3005 becomes 30.05, not 30.5.
  swprintf(text, size, L"%ld.%02ld ", hundredths / 100, hundredths % 100);
}

}  // namespace

CTimingPage::CTimingPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Timing page"), outer, IDD_TIMING, IDS_TITLE_TIMING, kInterfaces) {}

void CTimingPage::ResetState() {
  m_clockSettable = m_autoExposureCapable = m_driverAutoRate = m_sensorAutoRate = m_dragging = false;
}

void CTimingPage::Prepare() {
  // Whether the clock can be set follows from its range: trying a set would write the camera.
  long minimum = 0, maximum = 0, standard = 0;
  // A range with a single value leaves nothing to choose, so the clock controls stay disabled.
  m_clockSettable =
      SUCCEEDED(Held<ITarnCapturePin>(kPin)->GetPixelClockRange(&minimum, &maximum, &standard)) && maximum > minimum;
  long low = 0, high = 0, step = 0, preset = 0, caps = 0;
  m_autoExposureCapable = SUCCEEDED(Held<IAMCameraControl>(kCameraControl)
                                        ->GetRange(CameraControl_Exposure, &low, &high, &step, &preset, &caps)) &&
                          (caps & CameraControl_Flags_Auto) != 0;
  // Without automatic exposure the automatic frame rates are not queried and keep the false that
  // ResetState gave them.
  if (m_autoExposureCapable) {
    ITarnAutoFramerate* rate = Held<ITarnAutoFramerate>(kAutoRate);
    m_driverAutoRate = Yes(rate, &ITarnAutoFramerate::AutoFramerateDriver_IsSupported);
    m_sensorAutoRate = Yes(rate, &ITarnAutoFramerate::AutoFramerateSensor_IsSupported);
  }
  // Exposure as long as the frame time allows, when it already is at its longest.
  ExposureRange range;
  long exposure = 0;
  // The camera is asked for this state here and not in Show; afterwards the box itself holds it,
  // and ShowExposure reads it from there.
  Check(IDC_TM_FRAME_TIME, ReadExposureRange(Held<ITarnCapturePin>(kPin), &range) &&
                               SUCCEEDED(Held<ITarnCapturePin>(kPin)->GetExposureTime(&exposure)) &&
                               exposure >= range.maximum && !AutoExposureOn());
  for (int id : {IDC_TM_CLOCK, IDC_TM_RATE, IDC_TM_EXPOSURE}) SendMessageW(Control(id), TBM_SETLINESIZE, 0, 1);
  SendMessageW(Control(IDC_TM_CLOCK), TBM_SETPAGESIZE, 0, 5);
  // Must follow the loop above, which sets a line size of 1 on this slider too. The slider counts
  // hundredths, so a line is 0.10 fps and a page 1 fps.
  SendMessageW(Control(IDC_TM_RATE), TBM_SETLINESIZE, 0, 10);
  SendMessageW(Control(IDC_TM_RATE), TBM_SETPAGESIZE, 0, 100);
  SendMessageW(Control(IDC_TM_EXPOSURE), TBM_SETPAGESIZE, 0, 10);
  // Automatic exposure may already be on when the page opens, without a click that would start the
  // timer.
  if (AutoExposureOn()) StartTimer(kAutoExposurePeriodMs);
}

bool CTimingPage::AutoExposureOn() const {
  long value = 0, flags = 0;
  // A failed read counts as off.
  return SUCCEEDED(Held<IAMCameraControl>(kCameraControl)->Get(CameraControl_Exposure, &value, &flags)) &&
         flags == CameraControl_Flags_Auto;
}

bool CTimingPage::AutoFrameRateOn() const {
  ITarnAutoFramerate* rate = Held<ITarnAutoFramerate>(kAutoRate);
  // The capability flags come first, so a variant the camera lacks is not asked for its state.
  return (m_sensorAutoRate && Yes(rate, &ITarnAutoFramerate::AutoFramerateSensor_IsEnabled)) ||
         (m_driverAutoRate && Yes(rate, &ITarnAutoFramerate::AutoFramerateDriver_IsEnabled));
}

void CTimingPage::Show() {
  const bool autoExposure = AutoExposureOn();
  const bool autoRate = AutoFrameRateOn();
  ShowPixelClock();
  Check(IDC_TM_AUTO_EXPOSURE, autoExposure);
  Enable(IDC_TM_AUTO_EXPOSURE, m_autoExposureCapable);
  Check(IDC_TM_AUTO_RATE, autoRate);
  // The automatic rate depends on automatic exposure, so it can be chosen just while that is on.
  Enable(IDC_TM_AUTO_RATE, autoExposure && (m_driverAutoRate || m_sensorAutoRate));
  ShowFrameRate(autoRate);
  ShowExposure(autoExposure);
}

void CTimingPage::ShowPixelClock() {
  ITarnCapturePin* pin = Held<ITarnCapturePin>(kPin);
  long minimum = 0, maximum = 0, standard = 0, clock = 0;
  WCHAR text[64] = L"";
  if (SUCCEEDED(pin->GetPixelClockRange(&minimum, &maximum, &standard))) {
    swprintf(text, 64, L"Pixel clock ( %ld - %ld MHz )", minimum, maximum);
    // The lower end is set without a redraw; the call for the upper end then draws both.
    SendMessageW(Control(IDC_TM_CLOCK), TBM_SETRANGEMIN, FALSE, minimum);
    SendMessageW(Control(IDC_TM_CLOCK), TBM_SETRANGEMAX, TRUE, maximum);
  }
  SetText(IDC_TM_CLOCK_RANGE, text);
  // Writing the position while an arrow key is held would pull the slider away from under the
  // user.
  if (!ArrowKeyHeld() && SUCCEEDED(pin->GetPixelClock(&clock))) {
    SendMessageW(Control(IDC_TM_CLOCK), TBM_SETPOS, TRUE, clock);
    swprintf(text, 64, L"%ld ", clock);
    SetText(IDC_TM_CLOCK_VALUE, text);
  }
  for (int id : {IDC_TM_CLOCK_RANGE, IDC_TM_CLOCK, IDC_TM_CLOCK_VALUE}) Enable(id, m_clockSettable);
}

void CTimingPage::ShowFrameRate(bool autoRate) {
  IAMStreamConfig* config = Held<IAMStreamConfig>(kConfig);
  VIDEO_STREAM_CONFIG_CAPS caps = {};
  AM_MEDIA_TYPE* raw = nullptr;
  // Compared with S_OK because GetStreamCaps answers S_FALSE, which is also a success code, for an
  // index beyond the last.
  const bool listed = config->GetStreamCaps(0, &raw, reinterpret_cast<BYTE*>(&caps)) == S_OK;
  // GetStreamCaps allocates the media type and the caller has to free it, so it gets an owner
  // although just the caps are used.
  OwnedMediaType listedType(raw);
  // The longest interval gives the lowest rate, so the two ends swap: 2000000 units are 5 fps, or
  // 500, and 333333 units are 30 fps, or 3000.
  const long lowest = listed ? Hundredths(RateOf(caps.MaxFrameInterval)) : 0;
  const long highest = listed ? Hundredths(RateOf(caps.MinFrameInterval)) : 0;
  const bool usable = highest > 0 && highest >= lowest;
  WCHAR text[64] = L"";
  if (usable) {
    swprintf(text, 64, L"Frame rate ( %ld.%02ld - %ld.%02ld fps) ", lowest / 100, lowest % 100, highest / 100,
             highest % 100);
    SendMessageW(Control(IDC_TM_RATE), TBM_SETRANGEMIN, FALSE, lowest);
    SendMessageW(Control(IDC_TM_RATE), TBM_SETRANGEMAX, TRUE, highest);
  }
  SetText(IDC_TM_RATE_RANGE, text);
  // While the user drags the slider, its position and read-out are theirs.
  if (!m_dragging && !ArrowKeyHeld()) {
    const VIDEOINFOHEADER* header = VideoHeader(CurrentFormat(config));
    long hundredths = header != nullptr ? Hundredths(RateOf(header->AvgTimePerFrame)) : 0;
    double running = 0;
    // A finite rate reported by the camera takes precedence over the one stored in the format.
    if (SUCCEEDED(Held<ITarnAutoFramerate>(kAutoRate)->AutoFramerate_GetFramerate(&running)) && std::isfinite(running))
      hundredths = Hundredths(running);
    FormatHundredths(text, 64, hundredths);
    SetText(IDC_TM_RATE_VALUE, text);
    SendMessageW(Control(IDC_TM_RATE), TBM_SETPOS, TRUE, hundredths);
  }
  const bool allowed = CanChangeFormat();
  Enable(IDC_TM_RATE, allowed && usable && !autoRate);
  Enable(IDC_TM_RATE_VALUE, !autoRate);
  ShowFormatLock(IDC_TM_STATUS, allowed);
}

void CTimingPage::ShowExposure(bool autoExposure) {
  ITarnCapturePin* pin = Held<ITarnCapturePin>(kPin);
  ExposureRange range;
  const bool ranged = ReadExposureRange(pin, &range);
  WCHAR text[64] = L"";
  // Exposure values are shown in thousandths of a millisecond: 12345 reads as 12.345 ms and 66 as
  // 0.066 ms.
  if (ranged)
    swprintf(text, 64, L"Exposure ( %ld.%03ld - %ld.%03ld ms) ", range.minimum / 1000, range.minimum % 1000,
             range.maximum / 1000, range.maximum % 1000);
  SetText(IDC_TM_EXPOSURE_RANGE, text);
  // Sets the new range but keeps the present position, which stands if an arrow key is held or the
  // exposure cannot be read.
  SetSlider(IDC_TM_EXPOSURE, 0, range.Steps(), SliderPosition(IDC_TM_EXPOSURE));
  long exposure = 0;
  if (!ArrowKeyHeld() && SUCCEEDED(pin->GetExposureTime(&exposure))) {
    swprintf(text, 64, L"%ld.%03ld", exposure / 1000, exposure % 1000);
    SetText(IDC_TM_EXPOSURE_VALUE, text);
    // Rounds to the nearest increment: exposure 230 with minimum 100 and increment 50 gives 2.6 +
    // 0.5, cut to 3.
    const long position =
        range.increment > 0 ? static_cast<long>((exposure - range.minimum) / static_cast<double>(range.increment) + 0.5)
                            : 0;
    SendMessageW(Control(IDC_TM_EXPOSURE), TBM_SETPOS, TRUE, position);
  }
  // Exposure is the user's to set when neither the camera nor the frame-time box decides it.
  const bool manual = !autoExposure && !IsChecked(IDC_TM_FRAME_TIME);
  Enable(IDC_TM_EXPOSURE, manual && range.Steps() > 0);
  Enable(IDC_TM_EXPOSURE_VALUE, manual);
  Enable(IDC_TM_FRAME_TIME, !autoExposure);
}

void CTimingPage::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  HRESULT hr = S_OK;
  switch (id) {
    case IDC_TM_FRAME_TIME:
      // Exposure 0 asks for the longest exposure the frame time allows.
      if (IsChecked(IDC_TM_FRAME_TIME)) hr = Held<ITarnCapturePin>(kPin)->SetExposureTime(0);
      break;
    case IDC_TM_AUTO_EXPOSURE:
      hr = SetAutoExposure(IsChecked(IDC_TM_AUTO_EXPOSURE));
      break;
    case IDC_TM_AUTO_RATE: {
      const TarnBool on = IsChecked(IDC_TM_AUTO_RATE) ? 1 : 0;
      // Drops a pending drag so that the next refresh shows the rate the camera runs at.
      if (on) m_dragging = false;
      ITarnAutoFramerate* rate = Held<ITarnAutoFramerate>(kAutoRate);
      // The driver's variant is preferred; the sensor's is switched when the driver has none.
      if (m_driverAutoRate)
        hr = rate->AutoFramerateDriver_Enable(on);
      else if (m_sensorAutoRate)
        hr = rate->AutoFramerateSensor_Enable(on);
      break;
    }
    default:
      // Other controls leave without Report, so they cause neither a refresh nor a status message.
      return;
  }
  Report(hr);
}

HRESULT CTimingPage::SetAutoExposure(bool on) {
  IAMCameraControl* control = Held<IAMCameraControl>(kCameraControl);
  long value = 0, flags = 0;
  // The current value is read so that Set can hand it back and change just the flag.
  HRESULT hr = control->Get(CameraControl_Exposure, &value, &flags);
  if (FAILED(hr)) return hr;
  if (on) {
    m_dragging = false;
    // The longest-exposure choice gives way to automatic exposure, which now sets the time.
    Check(IDC_TM_FRAME_TIME, false);
    hr = control->Set(CameraControl_Exposure, value, CameraControl_Flags_Auto);
    if (SUCCEEDED(hr)) StartTimer(kAutoExposurePeriodMs);
    return hr;
  }
  hr = control->Set(CameraControl_Exposure, value, CameraControl_Flags_Manual);
  StopTimer();
  // Without automatic exposure an automatic frame rate has nothing to follow.
  ITarnAutoFramerate* rate = Held<ITarnAutoFramerate>(kAutoRate);
  if (m_sensorAutoRate && Yes(rate, &ITarnAutoFramerate::AutoFramerateSensor_IsEnabled))
    rate->AutoFramerateSensor_Enable(0);
  if (m_driverAutoRate && Yes(rate, &ITarnAutoFramerate::AutoFramerateDriver_IsEnabled))
    rate->AutoFramerateDriver_Enable(0);
  // Reports the outcome for the exposure; failures to switch the frame rate off are not passed on.
  return hr;
}

void CTimingPage::OnScroll(int id, int code) {
  if (id == IDC_TM_RATE && code != SB_ENDSCROLL) {
    // Each rate is a new format: it is taken when the slider comes to rest.
    m_dragging = true;
    WCHAR text[32];
    FormatHundredths(text, 32, SliderPosition(IDC_TM_RATE));
    SetText(IDC_TM_RATE_VALUE, text);
    return;
  }
  // Must come before the refreshes below, since ShowFrameRate leaves the rate slider alone while
  // the flag is set. A clock move clears it as well.
  if (id == IDC_TM_RATE || id == IDC_TM_CLOCK) m_dragging = false;
  // While up or down is held the slider moves under the keys, not under the user's choice.
  if (ArrowKeyHeld()) return Refresh();
  switch (id) {
    case IDC_TM_CLOCK:
      // Clock and exposure are written during the movement too, unlike the frame rate, which waits
      // for SB_ENDSCROLL.
      if (m_clockSettable) Report(Held<ITarnCapturePin>(kPin)->SetPixelClock(SliderPosition(IDC_TM_CLOCK)));
      return;
    case IDC_TM_RATE:
      return Report(SetFrameRate(SliderPosition(IDC_TM_RATE)));
    case IDC_TM_EXPOSURE:
      return Report(SetExposureAt(SliderPosition(IDC_TM_EXPOSURE)));
    default:
      return;
  }
}

HRESULT CTimingPage::SetFrameRate(long hundredths) {
  // Keeps zero out of the division below; Hundredths yields 0 for a rate it cannot represent.
  if (hundredths <= 0) return E_INVALIDARG;
  if (!CanChangeFormat()) return VFW_E_NOT_STOPPED;
  IAMStreamConfig* config = Held<IAMStreamConfig>(kConfig);
  HRESULT hr = S_OK;
  OwnedMediaType type = CurrentFormat(config, &hr);
  VIDEOINFOHEADER* header = VideoHeader(type);
  // The format may have been read and still hold no video header, in which case hr is a success
  // code and must not be returned.
  if (header == nullptr) return FAILED(hr) ? hr : E_UNEXPECTED;
  // 2997 hundredths give 1000000000 / 2997, cut to 333667 units, which ShowFrameRate turns back
  // into 2997.
  header->AvgTimePerFrame = static_cast<REFERENCE_TIME>(kUnitsPerSecond * 100 / hundredths);
  // The sample size is worked out from the bitmap header so that the two agree in the format
  // handed to SetFormat.
  type->lSampleSize = GetBitmapSize(&header->bmiHeader);
  return config->SetFormat(type.get());
}

HRESULT CTimingPage::SetExposureAt(long position) {
  ExposureRange range;
  if (!ReadExposureRange(Held<ITarnCapturePin>(kPin), &range)) return E_FAIL;
  // The range is read anew, so a position taken from an older range may lie beyond its end.
  if (range.Steps() <= 0 || position < 0 || position > range.Steps()) return E_INVALIDARG;
  // The reverse of ShowExposure: position 3 with minimum 100 and increment 50 gives 250.
  return Held<ITarnCapturePin>(kPin)->SetExposureTime(range.minimum + range.increment * position);
}

void CTimingPage::Report(HRESULT hr) {
  Refresh();
  ReportWrite(IDC_TM_STATUS, hr, L"The camera refused the timing setting.");
}
