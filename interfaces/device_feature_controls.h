// ITarnDeviceFeature on the filter: the camera's model-specific features, each method one command
// of the camera library's device feature call with a 4-byte value or a 12-byte range.
//
// The filter derives from this class and supplies the IUnknown methods (its owning unknown).
// Methods run on any application thread, beside streaming; they keep no state.
#pragma once

#include "TarnCapture.h"
#include "interfaces/command_method.h"
#include "interfaces/control_host.h"
#include "interfaces/control_method.h"

// Declares one COM method per device feature operation, and a private helper through which the
// implementations reach the camera library. Getters write through pointers that the caller owns,
// setters take their value directly, and ranges come back through three pointers. The class adds
// no data members to the host and traits references of its base, so calls share nothing here but
// those two.
class CTarnDeviceFeatureControls : public controls::ControlInterface<ITarnDeviceFeature> {
 public:
  // STDMETHODIMP fixes the COM calling convention and an HRESULT result, so a failure reaches the
  // caller as a code and the value only through the pointer.
  STDMETHODIMP DeviceFeature_GetSupportedFeatures(UINT* features) override;
  STDMETHODIMP DeviceFeature_SetLineScanMode(UINT mode) override;
  STDMETHODIMP DeviceFeature_GetLineScanMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_SetLineScanNumber(UINT number) override;
  STDMETHODIMP DeviceFeature_GetLineScanNumber(UINT* number) override;
  STDMETHODIMP DeviceFeature_SetShutterMode(UINT mode) override;
  STDMETHODIMP DeviceFeature_GetShutterMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_SetPreferQJHSMode(UINT mode) override;
  STDMETHODIMP DeviceFeature_GetPreferQJHSMode(UINT* mode) override;
  // A default is only readable: it has a getter of its own and no setter, here and for the other
  // features that have one.
  STDMETHODIMP DeviceFeature_GetDefaultPreferQJHSMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_GetDefaultLogMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_SetLogMode(UINT mode) override;
  STDMETHODIMP DeviceFeature_GetLogMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_GetLogModeManualValueDefault(UINT* value) override;
  // The three pointers have the same type, so the compiler cannot catch a swapped order. Callers
  // and the implementation must both keep minimum, maximum, increment.
  STDMETHODIMP DeviceFeature_GetLogModeManualValueRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP DeviceFeature_SetLogModeManualValue(UINT value) override;
  STDMETHODIMP DeviceFeature_GetLogModeManualValue(UINT* value) override;
  STDMETHODIMP DeviceFeature_GetLogModeManualGainDefault(UINT* gain) override;
  STDMETHODIMP DeviceFeature_GetLogModeManualGainRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP DeviceFeature_SetLogModeManualGain(UINT gain) override;
  STDMETHODIMP DeviceFeature_GetLogModeManualGain(UINT* gain) override;
  STDMETHODIMP DeviceFeature_GetVerticalAOIMergeMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_SetVerticalAOIMergeMode(UINT mode) override;
  STDMETHODIMP DeviceFeature_GetVerticalAOIMergePosition(UINT* position) override;
  STDMETHODIMP DeviceFeature_SetVerticalAOIMergePosition(UINT position) override;
  STDMETHODIMP DeviceFeature_GetDefaultFPNCorrectionMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_GetFPNCorrectionMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_SetFPNCorrectionMode(UINT mode) override;
  // Same pointer order as the log mode ranges. A null for any of the three counts as a null
  // argument, which this interface's traits map to E_INVALIDARG.
  STDMETHODIMP DeviceFeature_GetSensorSourceGainRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP DeviceFeature_GetSensorSourceGainDefault(UINT* gain) override;
  STDMETHODIMP DeviceFeature_GetSensorSourceGain(UINT* gain) override;
  STDMETHODIMP DeviceFeature_SetSensorSourceGain(UINT gain) override;
  STDMETHODIMP DeviceFeature_GetBlackReferenceMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_SetBlackReferenceMode(UINT mode) override;
  STDMETHODIMP DeviceFeature_GetAllowRawWithLUT(UINT* allow) override;
  STDMETHODIMP DeviceFeature_SetAllowRawWithLUT(UINT allow) override;
  // Separate from the default and the current depth below, which have their own commands.
  STDMETHODIMP DeviceFeature_GetSensorBitDepthSupported(UINT* supported) override;
  STDMETHODIMP DeviceFeature_GetSensorBitDepthDefault(UINT* bitDepth) override;
  STDMETHODIMP DeviceFeature_GetSensorBitDepth(UINT* bitDepth) override;
  STDMETHODIMP DeviceFeature_SetSensorBitDepth(UINT bitDepth) override;
  STDMETHODIMP DeviceFeature_GetImageEffectModeDefault(UINT* effect) override;
  STDMETHODIMP DeviceFeature_GetImageEffectMode(UINT* effect) override;
  STDMETHODIMP DeviceFeature_SetImageEffectMode(UINT effect) override;
  STDMETHODIMP DeviceFeature_GetJPEGCompressionRange(UINT* minimum, UINT* maximum, UINT* increment) override;
  STDMETHODIMP DeviceFeature_GetJPEGCompressionDefault(UINT* value) override;
  STDMETHODIMP DeviceFeature_GetJPEGCompression(UINT* value) override;
  STDMETHODIMP DeviceFeature_SetJPEGCompression(UINT value) override;
  STDMETHODIMP DeviceFeature_GetNoiseReductionModeDefault(UINT* mode) override;
  STDMETHODIMP DeviceFeature_GetNoiseReductionMode(UINT* mode) override;
  STDMETHODIMP DeviceFeature_SetNoiseReductionMode(UINT mode) override;

 protected:
  // Protected, so the class can only be built as a base. The host is stored by reference and not
  // called during construction, but it must outlive this object.
  explicit CTarnDeviceFeatureControls(ICaptureControlHost& host);
  // Protected, so code that merely holds a pointer of this type cannot delete the filter through
  // it; the lifetime stays with the reference count that the filter supplies.
  ~CTarnDeviceFeatureControls() = default;

 private:
  // Builds a fresh object for each call, which is why concurrent calls do not share trace labels
  // or values.
  controls::CommandMethod Command(const char* name) const;
};
