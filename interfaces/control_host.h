// What the custom control interfaces reach in the filter that carries them. The interfaces keep
// no state of their own: each method reads the camera object and the slot through the host, and
// the operations that belong to the filter (its settings) are the host's.
#pragma once

#include <windows.h>

class CTarn;

class ICaptureControlHost {
 public:
  // The filter's camera object: null when no camera was opened for the slot.
  virtual CTarn* ControlCamera() const = 0;
  // The slot number, the first value of every trace line.
  virtual int ControlSlot() const = 0;

  // The slot's settings and the camera's parameter sets (ITarnCaptureEx).
  virtual HRESULT ControlLoadSettings() = 0;
  virtual HRESULT ControlSaveSettings() = 0;
  virtual HRESULT ControlResetDefaults() = 0;
  virtual HRESULT ControlLoadParameters(const char* name) = 0;
  virtual HRESULT ControlSaveParameters(const char* name) = 0;

 protected:
  ~ICaptureControlHost() = default;
};
