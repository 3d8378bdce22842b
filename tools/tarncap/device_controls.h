// A device filter's camera controls through one door: the properties of IAMVideoProcAmp and
// IAMCameraControl and the mode bits of IAMVideoControl, all looked up on the filter (the Tarn
// filter hands out its pin's IAMCameraControl), and the Tarn filter's image geometry, trigger and
// flash. A mode bit
// reads as a property of 0 or 1 that only takes the Manual flag, offered when the caps carry it.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <string>

#include "tools/tarncap/control_names.h"
#include "tools/tarncap/geometry_settings.h"
#include "tools/tarncap/trigger_flash_settings.h"

namespace tarncap {

struct ControlRange {
  long minimum = 0;
  long maximum = 0;
  long step = 0;
  long defaultValue = 0;
  long capsFlags = 0;  // the Auto and Manual flags the property takes
};

struct ControlValue {
  long value = 0;
  long flags = 0;
};

// Inside the range and on its steps, counted from the minimum.
bool InControlRange(long value, const ControlRange& range);
// "0..100 in steps of 1"
std::string DescribeControlRange(const ControlRange& range);

// What a call answered and which interface method it was, for messages.
struct ControlAnswer {
  HRESULT hr = S_OK;
  const char* call = "";
};

// A SetMode of the pin's current mode (GetMode) with the bit on or off.
ControlAnswer ChangeModeBit(IAMVideoControl* videoControl, IPin* pin, long bit, bool on);

class DeviceControls {
 public:
  explicit DeviceControls(IBaseFilter* filter);

  // Whether the filter has the kind's interface; without it every call answers E_NOINTERFACE.
  bool Has(ControlKind kind) const;
  ControlAnswer GetRange(const NamedControl& control, ControlRange* range) const;
  ControlAnswer Get(const NamedControl& control, ControlValue* value) const;
  // A mode bit is set by a SetMode of the current mode with that bit changed.
  ControlAnswer Set(const NamedControl& control, long value, long flags) const;

  // Null when the filter has no IAMVideoControl; the pin is the one its calls name.
  IAMVideoControl* VideoControl() const { return m_videoControl.Get(); }
  IPin* CapturePin() const { return m_pin.Get(); }
  const DeviceGeometry& Geometry() const { return m_geometry; }
  const DeviceTriggerFlash& TriggerFlash() const { return m_triggerFlash; }

 private:
  ControlAnswer GetModeBit(long bit, ControlValue* value) const;

  Microsoft::WRL::ComPtr<IAMVideoProcAmp> m_procAmp;
  Microsoft::WRL::ComPtr<IAMCameraControl> m_cameraControl;
  Microsoft::WRL::ComPtr<IAMVideoControl> m_videoControl;
  Microsoft::WRL::ComPtr<IPin> m_pin;
  DeviceGeometry m_geometry;
  DeviceTriggerFlash m_triggerFlash;
};

}  // namespace tarncap
