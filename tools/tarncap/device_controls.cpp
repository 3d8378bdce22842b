/*
 * Gives the properties of two DirectShow interfaces and the mode bits of a third the same three
 * operations: range, read and set. The constructor looks the interfaces up once and keeps null for
 * a missing one, which later calls turn into E_NOINTERFACE. Properties pass straight to the
 * driver, while a mode bit is presented as a number from 0 to 1 built from the caps and the mode.
 * Each answer carries the name of the method called, so messages can tell which step failed.
 */
#include "tools/tarncap/device_controls.h"

#include <vfwmsgs.h>

#include "tools/tarncap/devices.h"

namespace tarncap {
namespace {

// IAMVideoProcAmp and IAMCameraControl share their methods' shapes.
template <typename Properties>
ControlAnswer RangeOf(Properties* properties, long id, ControlRange* range, const char* call) {
  // A missing interface is answered like a failed call, so callers need no null check of their
  // own.
  if (properties == nullptr) return {E_NOINTERFACE, call};
  return {
      properties->GetRange(id, &range->minimum, &range->maximum, &range->step, &range->defaultValue, &range->capsFlags),
      call};
}

template <typename Properties>
ControlAnswer ValueOf(Properties* properties, long id, ControlValue* value, const char* call) {
  if (properties == nullptr) return {E_NOINTERFACE, call};
  return {properties->Get(id, &value->value, &value->flags), call};
}

template <typename Properties>
ControlAnswer SetOn(Properties* properties, long id, long value, long flags, const char* call) {
  if (properties == nullptr) return {E_NOINTERFACE, call};
  // Nothing is checked against the range here; ApplyControlSettings does that beforehand.
  return {properties->Set(id, value, flags), call};
}

}  // namespace

bool InControlRange(long value, const ControlRange& range) {
  if (value < range.minimum || value > range.maximum) return false;
  // With a range of -10..10 in steps of 5, 0 passes (10 % 5 is 0) and 3 does not (13 % 5 is 3). A
  // step of 0 or less leaves only the limits to hold. The wider type is needed because the
  // distance from a negative minimum can exceed a 32-bit long.
  return range.step <= 0 || (static_cast<long long>(value) - range.minimum) % range.step == 0;
}

std::string DescribeControlRange(const ControlRange& range) {
  return std::to_string(range.minimum) + ".." + std::to_string(range.maximum) + " in steps of " +
         std::to_string(range.step);
}

// SetMode replaces the whole mode, so the present one is read first and the other bits are carried
// over. With mode 0x1 and bit 0x8, on sends 0x9 and off sends 0x1.
ControlAnswer ChangeModeBit(IAMVideoControl* videoControl, IPin* pin, long bit, bool on) {
  ControlAnswer answer = {E_NOINTERFACE, "IAMVideoControl::GetMode"};
  if (videoControl == nullptr) return answer;
  long mode = 0;
  answer.hr = videoControl->GetMode(pin, &mode);
  if (FAILED(answer.hr)) return answer;
  // Changed before the call, so that a failure is reported under SetMode and not GetMode.
  answer.call = "IAMVideoControl::SetMode";
  answer.hr = videoControl->SetMode(pin, on ? (mode | bit) : (mode & ~bit));
  return answer;
}

DeviceControls::DeviceControls(IBaseFilter* filter) : m_geometry(filter), m_triggerFlash(filter) {
  // The results are not looked at: a failed query leaves the pointer null, and that is what the
  // other methods test.
  filter->QueryInterface(IID_PPV_ARGS(&m_procAmp));
  filter->QueryInterface(IID_PPV_ARGS(&m_cameraControl));
  // IAMVideoControl's calls name the pin they are about: without a capture pin there is none to ask.
  if (SUCCEEDED(filter->QueryInterface(IID_PPV_ARGS(&m_videoControl))) && FAILED(FindCapturePin(filter, &m_pin)))
    m_videoControl.Reset();
}

bool DeviceControls::Has(ControlKind kind) const {
  switch (kind) {
    case ControlKind::kVideoProcAmp:
      return m_procAmp != nullptr;
    case ControlKind::kCameraControl:
      return m_cameraControl != nullptr;
    default:
      return m_videoControl != nullptr;
  }
}

ControlAnswer DeviceControls::GetRange(const NamedControl& control, ControlRange* range) const {
  *range = ControlRange();
  switch (control.kind) {
    case ControlKind::kVideoProcAmp:
      return RangeOf(m_procAmp.Get(), control.id, range, "IAMVideoProcAmp::GetRange");
    case ControlKind::kCameraControl:
      return RangeOf(m_cameraControl.Get(), control.id, range, "IAMCameraControl::GetRange");
    // Mode bits are handled below. ApplyControlSettings sends the geometry, trigger and flash
    // kinds to their own families instead.
    default:
      break;
  }
  ControlAnswer answer = {E_NOINTERFACE, "IAMVideoControl::GetCaps"};
  // When this pointer is set, so is m_pin: the constructor drops the interface if it finds no
  // capture pin.
  if (!m_videoControl) return answer;
  long caps = 0;
  answer.hr = m_videoControl->GetCaps(m_pin.Get(), &caps);
  if (FAILED(answer.hr)) return answer;
  if ((caps & control.id) == 0) {
    // The property interfaces give this answer for an unsupported property, so callers can treat a
    // missing mode bit the same way.
    answer.hr = E_PROP_ID_UNSUPPORTED;
    return answer;
  }
  // The minimum and the default stay 0 from the reset above, which makes the range 0..1.
  range->maximum = 1;
  range->step = 1;
  range->capsFlags = VideoProcAmp_Flags_Manual;
  return answer;
}

ControlAnswer DeviceControls::Get(const NamedControl& control, ControlValue* value) const {
  *value = ControlValue();
  switch (control.kind) {
    case ControlKind::kVideoProcAmp:
      return ValueOf(m_procAmp.Get(), control.id, value, "IAMVideoProcAmp::Get");
    case ControlKind::kCameraControl:
      return ValueOf(m_cameraControl.Get(), control.id, value, "IAMCameraControl::Get");
    default:
      return GetModeBit(control.id, value);
  }
}

ControlAnswer DeviceControls::Set(const NamedControl& control, long value, long flags) const {
  switch (control.kind) {
    case ControlKind::kVideoProcAmp:
      return SetOn(m_procAmp.Get(), control.id, value, flags, "IAMVideoProcAmp::Set");
    case ControlKind::kCameraControl:
      return SetOn(m_cameraControl.Get(), control.id, value, flags, "IAMCameraControl::Set");
    default:
      // The flags have no meaning for a mode bit and are ignored; a value other than 0 switches it
      // on.
      return ChangeModeBit(m_videoControl.Get(), m_pin.Get(), control.id, value != 0);
  }
}

ControlAnswer DeviceControls::GetModeBit(long bit, ControlValue* value) const {
  ControlAnswer answer = {E_NOINTERFACE, "IAMVideoControl::GetMode"};
  if (!m_videoControl) return answer;
  long mode = 0;
  answer.hr = m_videoControl->GetMode(m_pin.Get(), &mode);
  if (FAILED(answer.hr)) return answer;
  // Reduced to 0 or 1 to fit the range: mode 0x9 with bit 0x8 masks to 0x8 and reads as 1.
  value->value = (mode & bit) != 0 ? 1 : 0;
  value->flags = VideoProcAmp_Flags_Manual;
  return answer;
}

}  // namespace tarncap
