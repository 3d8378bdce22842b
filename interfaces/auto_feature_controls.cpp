/*
 * Each call is a chain that ends in the camera access. Sets first record their arguments with
 * Entry and then run a lambda through Set; gets first name their outputs with Exit and then fetch
 * them. Most gets hand a CTarn member function straight to Read, as its outputs line up with those
 * of the interface. The longest exposure is the exception, because it is converted between
 * microseconds and milliseconds in both directions.
 */
#include "interfaces/auto_feature_controls.h"

#include "pin/exposure_units.h"

namespace {

// Failures carry no error trace here: a failed set or get shows as the missing exit trace.
constexpr controls::InterfaceTraits kTarnAutoFeatures = {"ITarnAutoFeatures", E_POINTER, E_FAIL, "-->"};

// The library keeps the longest exposure in milliseconds; what was set in microseconds reads back
// as set, so the way back rounds instead of truncating.
int ReadMaxExposure(CTarn& camera, long* microseconds) {
  // Starts at zero because the conversion below runs even after a failed read, which may have left
  // the variable unwritten.
  double ms = 0.0;
  const int status = camera.ReadAutoBrightnessMaxExposure(&ms);
  *microseconds = exposure_units::ToMicroseconds(ms);
  // Returned after the output is written, so a caller must go by the status and not by the value.
  // As an example of the rounding, a product of 10000.9999 becomes 10001, where truncation would
  // give 10000.
  return status;
}

}  // namespace

CTarnAutoFeatureControls::CTarnAutoFeatureControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnAutoFeatures) {}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoBrightnessReference(long value) {
  // Set runs the operation and yields the HRESULT, so Entry has to stand before it in the chain.
  return Call("SetAutoBrightnessReference")
      .Entry("value", value)
      .Set([value](CTarn& c) { return c.SetAutoBrightnessReference(value); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoBrightnessReference(long* value) {
  // The name given to Exit labels the value in the trace; nullptr stands where other interfaces
  // pass an error text.
  return Call("GetAutoBrightnessReference").Exit("value").Read(&CTarn::ReadAutoBrightnessReference, nullptr, value);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoBrightnessMaxExposure(long microseconds) {
  // The trace shows the microseconds as the caller gave them, and the conversion happens only
  // inside the lambda: 5000 is traced as 5000 and reaches the camera as 5 ms.
  return Call("SetAutoBrightnessMaxExposure")
      .Entry("value", microseconds)
      .Set([microseconds](
               CTarn& c) { return c.SetAutoBrightnessMaxExposure(exposure_units::FromMicroseconds(microseconds)); },
           nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoBrightnessMaxExposure(long* microseconds) {
  // Uses Get instead of Read because ReadMaxExposure already writes a long, with the unit
  // converted.
  return Call("GetAutoBrightnessMaxExposure").Exit("value").Get(microseconds, ReadMaxExposure, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoBrightnessMaxGain(long value) {
  return Call("SetAutoBrightnessMaxGain")
      .Entry("value", value)
      .Set([value](CTarn& c) { return c.SetAutoBrightnessMaxGain(value); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoBrightnessMaxGain(long* value) {
  return Call("GetAutoBrightnessMaxGain").Exit("value").Read(&CTarn::ReadAutoBrightnessMaxGain, nullptr, value);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoBrightnessSpeed(long value) {
  return Call("SetAutoBrightnessSpeed")
      .Entry("value", value)
      .Set([value](CTarn& c) { return c.SetAutoBrightnessSpeed(value); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoBrightnessSpeed(long* value) {
  return Call("GetAutoBrightnessSpeed").Exit("value").Read(&CTarn::ReadAutoBrightnessSpeed, nullptr, value);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoBrightnessAOI(long x, long y, long width, long height) {
  // Capturing by reference relies on Set running the lambda before this method returns, while the
  // parameters still exist.
  return Call("SetAutoBrightnessAOI")
      .Entry({{"x", x}, {"y", y}, {"w", width}, {"h", height}})
      .Set([&](CTarn& c) { return c.SetAutoBrightnessAoi(x, y, width, height); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoBrightnessAOI(long* x, long* y, long* width, long* height) {
  // Trace names and output pointers are paired by position, so both lists must keep the order x,
  // y, width, height of the camera's reader.
  return Call("GetAutoBrightnessAOI")
      .Exit({"x", "y", "w", "h"})
      .Read(&CTarn::ReadAutoBrightnessAoi, nullptr, x, y, width, height);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoWBGainOffsets(long red, long blue) {
  return Call("SetAutoWBGainOffsets")
      .Entry({{"red", red}, {"blue", blue}})
      .Set([&](CTarn& c) { return c.SetAutoWbGainOffsets(red, blue); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoWBGainOffsets(long* red, long* blue) {
  return Call("GetAutoWBGainOffsets").Exit({"red", "blue"}).Read(&CTarn::ReadAutoWbGainOffsets, nullptr, red, blue);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoWBGainRange(long minimum, long maximum) {
  // Both limits are passed on as given; they are not compared or swapped here.
  return Call("SetAutoWBGainRange")
      .Entry({{"min", minimum}, {"max", maximum}})
      .Set([&](CTarn& c) { return c.SetAutoWbGainRange(minimum, maximum); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoWBGainRange(long* minimum, long* maximum) {
  return Call("GetAutoWBGainRange").Exit({"min", "max"}).Read(&CTarn::ReadAutoWbGainRange, nullptr, minimum, maximum);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoWBSpeed(long value) {
  return Call("SetAutoWBSpeed")
      .Entry("value", value)
      .Set([value](CTarn& c) { return c.SetAutoWbSpeed(value); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoWBSpeed(long* value) {
  return Call("GetAutoWBSpeed").Exit("value").Read(&CTarn::ReadAutoWbSpeed, nullptr, value);
}

STDMETHODIMP CTarnAutoFeatureControls::SetAutoWBAOI(long x, long y, long width, long height) {
  // Reaches the camera through the same call as AOI_SetAutoWBAOI of ITarnAOI, so a later set
  // through either interface replaces the area.
  return Call("SetAutoWBAOI")
      .Entry({{"x", x}, {"y", y}, {"w", width}, {"h", height}})
      .Set([&](CTarn& c) { return c.SetAutoWbAoi(x, y, width, height); }, nullptr);
}

STDMETHODIMP CTarnAutoFeatureControls::GetAutoWBAOI(long* x, long* y, long* width, long* height) {
  return Call("GetAutoWBAOI").Exit({"x", "y", "w", "h"}).Read(&CTarn::ReadAutoWbAoi, nullptr, x, y, width, height);
}
