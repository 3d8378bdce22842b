/*
 * Drives focus through IAMCameraControl and image stabilisation through its own camera interface.
 * Prepare finds out what the camera supports, and the resulting flags gate both the controls and
 * the handlers. After each focus change ShowFocus reads the camera again, so the controls follow
 * what it reports and not what was asked for. The stabilisation box is read back in the same way.
 */
#include "pages/lens_page.h"

#include <commctrl.h>
#include <strmif.h>

#include "TarnCapture.h"
#include "pages/page_ids.h"

namespace {

// These values index kInterfaces, so both lists must keep the same order.
enum { kPin, kCameraControl, kStabilisation };
const CTarnPage::InterfaceList kInterfaces = {
    {&IID_ITarnCapturePin, &IID_IAMCameraControl, &IID_ITarnImageStabilization}, 3};

}  // namespace

CLensPage::CLensPage(LPUNKNOWN outer) : CTarnPage(TEXT("Lens page"), outer, IDD_LENS, IDS_TITLE_LENS, kInterfaces) {}

void CLensPage::ResetState() { m_focus = m_manualFocus = m_automaticFocus = m_stabilisation = false; }

void CLensPage::Prepare() {
  IAMCameraControl* control = Held<IAMCameraControl>(kCameraControl);
  long value = 0, flags = 0;
  m_focus = SUCCEEDED(control->Get(CameraControl_Focus, &value, &flags));
  long minimum = 0, maximum = 0, step = 0, initial = 0, caps = 0;
  // If the range cannot be read, both mode flags keep the false that ResetState gave them, and the
  // focus controls stay disabled.
  if (m_focus && SUCCEEDED(control->GetRange(CameraControl_Focus, &minimum, &maximum, &step, &initial, &caps))) {
    m_automaticFocus = (caps & CameraControl_Flags_Auto) != 0;
    m_manualFocus = (caps & CameraControl_Flags_Manual) != 0 && maximum >= minimum;
    if (m_manualFocus) {
      // The minimum is a starting position; ShowFocus, at the end of Prepare, moves the slider if
      // the camera reports manual focus. A step of 0 or less becomes 1.
      SetSlider(IDC_LN_FOCUS, minimum, maximum, minimum);
      SendMessageW(Control(IDC_LN_FOCUS), TBM_SETLINESIZE, 0, step > 0 ? step : 1);
    }
  }
  Enable(IDC_LN_FOCUS_GROUP, m_focus);
  TarnBool supported = false;
  m_stabilisation =
      SUCCEEDED(Held<ITarnImageStabilization>(kStabilisation)->ImgStab_IsSupported(&supported)) && supported;
  Enable(IDC_LN_STAB_GROUP, m_stabilisation);
  Enable(IDC_LN_STAB_ENABLE, m_stabilisation);
  TarnBool enabled = false;
  Check(IDC_LN_STAB_ENABLE, m_stabilisation &&
                                SUCCEEDED(Held<ITarnImageStabilization>(kStabilisation)->ImgStab_IsEnabled(&enabled)) &&
                                enabled);
  ShowFocus();
}

// The page shows the camera's focus after its own changes only; a repaint reads nothing.
void CLensPage::Show() {}

void CLensPage::ShowFocus() {
  Filling filling(*this);
  long value = 0, flags = 0;
  const bool read =
      m_focus && SUCCEEDED(Held<IAMCameraControl>(kCameraControl)->Get(CameraControl_Focus, &value, &flags));
  const bool automatic = read && (flags & CameraControl_Flags_Auto) != 0;
  Check(IDC_LN_AUTO_FOCUS, automatic);
  Enable(IDC_LN_AUTO_FOCUS, m_automaticFocus);
  // When the focus cannot be read, `automatic` is false, so a camera with manual focus keeps its
  // slider usable.
  const bool manual = m_manualFocus && !automatic;
  EnableRange(IDC_LN_MANUAL_LABEL, IDC_LN_FOCUS_VALUE, manual);
  // Without the manual flag the slider and number keep their last values, so under automatic focus
  // they may differ from the lens position.
  if (read && (flags & CameraControl_Flags_Manual) != 0) {
    SendMessageW(Control(IDC_LN_FOCUS), TBM_SETPOS, TRUE, value);
    SetNumber(IDC_LN_FOCUS_VALUE, value);
  }
}

void CLensPage::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  if (id == IDC_LN_AUTO_FOCUS && m_focus) {
    // Switching the automatic off leaves the lens where the automatic put it: no position is
    // given, so none the slider may still show from earlier is sent.
    Held<IAMCameraControl>(kCameraControl)
        ->Set(CameraControl_Focus, 0, IsChecked(IDC_LN_AUTO_FOCUS) ? CameraControl_Flags_Auto : 0);
    ShowFocus();
  } else if (id == IDC_LN_STAB_ENABLE && m_stabilisation) {
    Held<ITarnImageStabilization>(kStabilisation)->ImgStab_Enable(IsChecked(IDC_LN_STAB_ENABLE));
    TarnBool enabled = false;
    // The box shows the state read back, so a refused switch reverts it; if that read fails, the
    // box is cleared.
    Check(IDC_LN_STAB_ENABLE,
          SUCCEEDED(Held<ITarnImageStabilization>(kStabilisation)->ImgStab_IsEnabled(&enabled)) && enabled);
  }
}

// The scroll code is not looked at, so the camera gets positions during a drag as well as at its
// end. ShowFocus then moves the slider to the position the camera reports.
void CLensPage::OnScroll(int id, int code) {
  if (id != IDC_LN_FOCUS || !m_manualFocus) return;
  Held<IAMCameraControl>(kCameraControl)
      ->Set(CameraControl_Focus, SliderPosition(IDC_LN_FOCUS), CameraControl_Flags_Manual);
  ShowFocus();
}
