// What the custom control interfaces reach in the filter that carries them. The interfaces keep
// no state of their own: each method reads the camera object and the slot through the host, and
// the operations that belong to the filter (its settings) are the host's.
#pragma once

#include <windows.h>

class CTarn;

// A camera operation lent to the host for the length of one call: it gives the camera's status.
// Borrowing a callable costs neither an allocation nor an exception.
class CameraOperation {
 public:
  template <class Operation>
  explicit CameraOperation(Operation& operation)
      : m_operation(&operation),
        m_call([](void* op, CTarn& camera) { return static_cast<int>((*static_cast<Operation*>(op))(camera)); }) {}
  int operator()(CTarn& camera) const { return m_call(m_operation, camera); }

 private:
  void* m_operation;
  int (*m_call)(void*, CTarn&);
};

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

  // A change of the picture's geometry (ITarnAOI, ITarnResample, ITarnScaler, ITarnImageFormat),
  // on an application thread. Under the filter's state lock: unless the filter is stopped the
  // result is VFW_E_NOT_STOPPED and the camera is not touched; else `change` runs and *status is
  // its camera status. After the lock is let go, when the camera's image size is not what it was,
  // the pin's format is set from the camera and a failure of that is the result (the camera
  // keeps its new geometry). `method` names the caller in trace lines.
  virtual HRESULT ControlChangeGeometry(const char* method, CameraOperation change, int* status) = 0;

  // The trigger mode that IAMVideoControl::SetMode switches the camera to when it enables the
  // external trigger (ITarnTrigger), chosen on an application thread. Takes the filter's state
  // lock, under which SetMode reads the choice; the camera is not touched.
  virtual void ControlSetTriggerMode(LONG mode) = 0;

 protected:
  ~ICaptureControlHost() = default;
};
