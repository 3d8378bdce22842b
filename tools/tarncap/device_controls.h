// A device filter's camera controls through one door: the properties of IAMVideoProcAmp and
// IAMCameraControl and the mode bits of IAMVideoControl, all looked up on the filter (the Tarn
// filter hands out its pin's IAMCameraControl), and the Tarn filter's image geometry. A mode bit
// reads as a property of 0 or 1 that only takes the Manual flag, offered when the caps carry it.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include "tools/tarncap/control_names.h"
#include "tools/tarncap/geometry_settings.h"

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

// What a call answered and which interface method it was, for messages.
struct ControlAnswer {
  HRESULT hr = S_OK;
  const char* call = "";
};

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

 private:
  ControlAnswer GetModeBit(long bit, ControlValue* value) const;
  ControlAnswer SetModeBit(long bit, long value) const;

  Microsoft::WRL::ComPtr<IAMVideoProcAmp> m_procAmp;
  Microsoft::WRL::ComPtr<IAMCameraControl> m_cameraControl;
  Microsoft::WRL::ComPtr<IAMVideoControl> m_videoControl;
  Microsoft::WRL::ComPtr<IPin> m_pin;
  DeviceGeometry m_geometry;
};

}  // namespace tarncap
