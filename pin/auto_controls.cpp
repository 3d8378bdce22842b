/*
 * Applies one request, to query or to switch an automatic, to the kinds of automatic control a
 * camera supports. The two tables list the kinds for exposure and for gain, and
 * ForEachSupportedKind walks the one that belongs to the function. What the visitor returns
 * decides whether the walk stops at the first supported kind or covers them all.
 */
#include "pin/auto_controls.h"

#include "camera/tarn.h"
#include "diag/trace.h"

namespace {

constexpr const char kEnable[] = "CTarnCaptureStream::_AutoEnable";

// One kind of automatic control and the camera object's operations for it.
struct AutoKind {
  bool (*supported)(const CTarn&);
  int (CTarn::*enable)(bool) const;
  bool (CTarn::*enabled)() const;
  const char* failure;
};

// The order is the preference, since Enable stops at the first supported row when switching on.
const AutoKind kExposureKinds[] = {
    {[](const CTarn& c) { return c.IsAutoShutterSupported(); }, &CTarn::SetAutoShutterEnabled,
     &CTarn::IsAutoShutterEnabled, "{%d} %s: ERROR: Enabling software auto exposure failed with status %#010x!\n"},
    {[](const CTarn& c) { return c.IsSensorAutoShutterSupported(); }, &CTarn::SetSensorAutoShutterEnabled,
     &CTarn::IsSensorAutoShutterEnabled, "{%d} %s: ERROR: Enabling sensor auto exposure failed with status %#010x!\n"},
    {[](const CTarn& c) { return c.IsSensorAutoGainShutterSupported(); }, &CTarn::SetSensorAutoGainShutterEnabled,
     &CTarn::IsSensorAutoGainShutterEnabled,
     "{%d} %s: ERROR: Enabling sensor auto gain shutter failed with status %#010x!\n"},
};

// The combined gain and shutter kind stands in both tables, so switching off the automatic of one
// function ends it for the other too.
const AutoKind kGainKinds[] = {
    {[](const CTarn& c) { return c.IsAutoGainSupported() != 0; }, &CTarn::SetAutoGainEnabled, &CTarn::IsAutoGainEnabled,
     "{%d} %s: ERROR: Enabling hardware auto gain failed with status %#010x!\n"},
    {[](const CTarn& c) { return c.IsSensorAutoGainSupported(); }, &CTarn::SetSensorAutoGainEnabled,
     &CTarn::IsSensorAutoGainEnabled, "{%d} %s: ERROR: Enabling sensor auto gain failed with status %#010x!\n"},
    {[](const CTarn& c) { return c.IsSensorAutoGainShutterSupported(); }, &CTarn::SetSensorAutoGainShutterEnabled,
     &CTarn::IsSensorAutoGainShutterEnabled,
     "{%d} %s: ERROR: Enabling sensor auto gain shutter failed with status %#010x!\n"},
};

// The visitor returns true to go on. The result tells whether a supported kind was found, not
// whether the visit succeeded.
template <typename Visit>
bool ForEachSupportedKind(const CTarn& camera, CAutoControls::Function function, Visit visit) {
  bool any = false;
  for (const AutoKind& kind : function == CAutoControls::Function::Exposure ? kExposureKinds : kGainKinds) {
    if (!kind.supported(camera)) continue;
    any = true;
    if (!visit(kind)) break;
  }
  return any;
}

}  // namespace

HRESULT CAutoControls::IsSupported(const CTarn* camera, Function function, bool* supported) {
  if (camera == nullptr) return E_FAIL;
  if (supported == nullptr) return E_INVALIDARG;
  *supported = ForEachSupportedKind(*camera, function, [](const AutoKind&) { return false; });
  return S_OK;
}

HRESULT CAutoControls::Enable(const CTarn* camera, Function function, bool on, DWORD traceNumber) {
  if (camera == nullptr) return E_FAIL;
  HRESULT result = S_OK;
  const bool any = ForEachSupportedKind(*camera, function, [&](const AutoKind& kind) {
    const int status = (camera->*kind.enable)(on);
    if (status != 0) {
      Trace(kTraceError, kind.failure, traceNumber, kEnable, status);
      result = E_FAIL;
    }
    // Switching on ends here even if the camera refused, so no second kind is tried. Switching off
    // goes on after a failure, and the E_FAIL is kept.
    return !on;
  });
  return any ? result : CO_E_NOT_SUPPORTED;
}

HRESULT CAutoControls::IsEnabled(const CTarn* camera, Function function, bool* enabled) {
  if (camera == nullptr) return E_FAIL;
  if (enabled == nullptr) return E_INVALIDARG;
  bool on = false;
  const bool any = ForEachSupportedKind(*camera, function, [&](const AutoKind& kind) {
    // Once one kind is on, the remaining ones are no longer asked.
    on = on || (camera->*kind.enabled)();
    return true;
  });
  if (!any) return CO_E_NOT_SUPPORTED;
  *enabled = on;
  return S_OK;
}
