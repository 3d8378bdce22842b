/*
 * Shows the sensor scaler's state and writes a new factor or antialiasing setting. Nothing is
 * cached: Show and both input handlers read the scaler record afresh through ReadInfo. The slider
 * counts increments above the smallest factor, so Show and OnScroll convert in opposite
 * directions. Changes pass through Write, which checks that the format may change, refreshes the
 * page and then reports.
 */
#include "pages/scaler_page.h"

#include <commctrl.h>
#include <vfwmsgs.h>

#include <cmath>
#include <cstddef>
#include <cwchar>

#include "TarnCapture.h"
#include "pages/page_ids.h"

namespace {

enum { kScaler };
const CTarnPage::InterfaceList kInterfaces = {{&IID_ITarnScaler}, 1};

constexpr UINT kScalerActive = 0x1;
constexpr UINT kAntialiasing = 0x2;
constexpr UINT kBothModes = kScalerActive | kAntialiasing;

// The camera library's scaler information record, as GetSensorScalerInfo fills it.
struct ScalerInfo {
  UINT mode;
  INT steps;
  double increment;
  double smallest;
  double largest;
  double current;
  UINT supportedModes;
  BYTE unused[84];
};
static_assert(sizeof(ScalerInfo) == 128, "the record has 128 bytes");
static_assert(offsetof(ScalerInfo, supportedModes) == 40, "the supported modes follow the factors");

bool ReadInfo(ITarnScaler* scaler, ScalerInfo* info) {
  *info = {};
  // The finite checks keep the factor and position arithmetic of the callers away from infinities
  // and NaN.
  return SUCCEEDED(scaler->GetSensorScalerInfo(info, sizeof(*info))) && std::isfinite(info->increment) &&
         std::isfinite(info->smallest) && std::isfinite(info->current);
}

// The slider moves in the camera's steps; without a step there is nothing it can choose.
bool Steppable(const ScalerInfo& info) { return info.increment > 0 && (info.steps & 0xFFFF) > 0; }

void FormatFactor(WCHAR* text, size_t size, double factor) { swprintf(text, size, L"%.3f", factor); }

}  // namespace

CScalerPage::CScalerPage(LPUNKNOWN outer)
    : CTarnPage(TEXT("Scaler page"), outer, IDD_SCALER, IDS_TITLE_SCALER, kInterfaces) {}

void CScalerPage::Show() {
  ScalerInfo info;
  if (!ReadInfo(Held<ITarnScaler>(kScaler), &info)) {
    Enable(IDC_SC_FACTOR, false);
    Enable(IDC_SC_ANTIALIAS, false);
    SetText(IDC_SC_STATUS, L"The scaler cannot be read.");
    return;
  }
  const bool allowed = CanChangeFormat();
  // The step count is taken from the low 16 bits, as in Steppable, so the slider's end is at most
  // 65535.
  const long steps = info.steps & 0xFFFF;
  const bool active = (info.mode & kScalerActive) != 0;
  const double factor = active ? info.current : 1.0;
  long position = 0;
  if (active && Steppable(info)) {
    // Rounds to the nearest step: with smallest 1.0, increment 0.25 and current 1.5 this is
    // floor(2.5) = 2. The clamp works on the double, so the cast to long stays in range.
    const double step = std::floor((info.current - info.smallest) / info.increment + 0.5);
    position = step < 0 ? 0 : step > steps ? steps : static_cast<long>(step);
  }
  SetSlider(IDC_SC_FACTOR, 0, steps, position);
  WCHAR text[32];
  FormatFactor(text, 32, factor);
  SetText(IDC_SC_VALUE, text);
  FormatFactor(text, 32, info.smallest);
  SetText(IDC_SC_MIN, text);
  FormatFactor(text, 32, info.largest);
  SetText(IDC_SC_MAX, text);
  Check(IDC_SC_ANTIALIAS, (info.mode & kAntialiasing) != 0);
  Enable(IDC_SC_FACTOR, allowed && Steppable(info));
  // Both bits must be present; a camera that reports 0x1 alone gets a disabled box.
  Enable(IDC_SC_ANTIALIAS, allowed && (info.supportedModes & kBothModes) == kBothModes);
  ShowFormatLock(IDC_SC_STATUS, allowed);
}

void CScalerPage::OnCommand(int id, int code) {
  if (id != IDC_SC_ANTIALIAS || code != BN_CLICKED) return;
  ScalerInfo info;
  if (!ReadInfo(Held<ITarnScaler>(kScaler), &info)) return Refresh();
  // Replaces the antialiasing bit and hands back the active bit and factor just read, so the
  // scaling itself stays as it was.
  Write((info.mode & kScalerActive) | (IsChecked(IDC_SC_ANTIALIAS) ? kAntialiasing : 0), info.current);
}

void CScalerPage::OnScroll(int id, int code) {
  if (id != IDC_SC_FACTOR) return;
  ScalerInfo info;
  if (!ReadInfo(Held<ITarnScaler>(kScaler), &info) || !Steppable(info)) return Refresh();
  // The reverse of Show: position 2 with increment 0.25 and smallest 1.0 gives 1.5.
  const double factor = SliderPosition(IDC_SC_FACTOR) * info.increment + info.smallest;
  // Each factor is a new image size: the camera takes it when the slider comes to rest.
  if (code != SB_ENDSCROLL) {
    WCHAR text[32];
    FormatFactor(text, 32, factor);
    SetText(IDC_SC_VALUE, text);
    return;
  }
  Write((factor > 1.0 ? kScalerActive : 0) | (IsChecked(IDC_SC_ANTIALIAS) ? kAntialiasing : 0), factor);
}

void CScalerPage::Write(UINT mode, double factor) {
  const HRESULT hr = CanChangeFormat() ? Held<ITarnScaler>(kScaler)->SetSensorScaler(mode, factor) : VFW_E_NOT_STOPPED;
  Refresh();
  ReportWrite(IDC_SC_STATUS, hr, L"The camera refused the scaler setting.");
}
