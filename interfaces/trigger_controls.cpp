/*
 * Answers the trigger interface: which trigger sources the camera supports, the trigger mode, the
 * input status and the burst size. The burst methods share one camera entry point, Trigger, which
 * takes a command, a buffer and the buffer's size; BurstValue and ReadBurstRange put it into the
 * form Read works with. Trigger_SetTriggerMode differs from the rest in that its result goes to
 * the host, not to the camera object.
 */
#include "interfaces/trigger_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnTrigger = {"ITarnTrigger", E_INVALIDARG};

// Burst commands of tn_Trigger; the range is a record of five values, the first three minimum,
// maximum and increment.
enum BurstCommand : UINT { kBurstSupported = 1, kBurstRange = 2, kBurstCurrent = 3, kBurstSet = 4 };
struct BurstRange {
  UINT minimum, maximum, increment, reserved[2];
};
// Five UINTs of 4 bytes each. The size is sent along with kBurstRange, so a member added or
// removed would change the request itself.
static_assert(sizeof(BurstRange) == 20, "the burst range record is 20 bytes");

// For the commands that answer with a single UINT. The target is written on status 0 alone, so a
// failure leaves it as it was.
int BurstValue(const CTarn& camera, BurstCommand command, INT* value) {
  UINT answer = 0;
  const int status = camera.Trigger(command, &answer, sizeof(answer));
  if (status == 0) *value = static_cast<INT>(answer);
  return status;
}

// Reads into a local record first, so a failure leaves all three outputs untouched. A record of
// {2, 16, 2, 0, 0} gives minimum 2, maximum 16 and increment 2; the reserved values are dropped.
int ReadBurstRange(const CTarn& camera, INT* minimum, INT* maximum, INT* increment) {
  BurstRange range = {};
  const int status = camera.Trigger(kBurstRange, &range, sizeof(range));
  if (status != 0) return status;
  *minimum = static_cast<INT>(range.minimum);
  *maximum = static_cast<INT>(range.maximum);
  *increment = static_cast<INT>(range.increment);
  return 0;
}

}  // namespace

CTarnTriggerControls::CTarnTriggerControls(ICaptureControlHost& host) : ControlInterface(host, kTarnTrigger) {}

STDMETHODIMP CTarnTriggerControls::Trigger_IsFallingEdgeSupported(TarnBool* supported) {
  // The names in this class are written out as literals, so renaming a method means changing its
  // string too.
  return Call("Trigger_IsFallingEdgeSupported").Query(supported, [](CTarn& c) {
    return c.IsFallingEdgeTriggerSupported(true);
  });
}

STDMETHODIMP CTarnTriggerControls::Trigger_IsRisingEdgeSupported(TarnBool* supported) {
  return Call("Trigger_IsRisingEdgeSupported").Query(supported, [](CTarn& c) {
    return c.IsRisingEdgeTriggerSupported(true);
  });
}

STDMETHODIMP CTarnTriggerControls::Trigger_IsSoftwareTriggerSupported(TarnBool* supported) {
  return Call("Trigger_IsSoftwareTriggerSupported").Query(supported, [](CTarn& c) {
    return c.IsSoftwareTriggerSupported();
  });
}

// Only the choice is made here: the camera takes the mode when IAMVideoControl::SetMode switches
// the external trigger on. A refused mode keeps the earlier choice.
STDMETHODIMP CTarnTriggerControls::Trigger_SetTriggerMode(long mode) {
  const controls::Method method = Call("Trigger_SetTriggerMode");
  // Has to come before Camera() below, which is used directly here and not through a helper such
  // as Query or Set.
  const HRESULT hr = method.Check();
  if (FAILED(hr)) return hr;
  if (!method.Camera().IsTriggerModeAvailable(static_cast<INT>(mode))) return E_FAIL;
  m_host.ControlSetTriggerMode(mode);
  return S_OK;
}

// Asks the camera, not the host, so a mode just chosen with Trigger_SetTriggerMode need not show
// here until the external trigger is switched on.
STDMETHODIMP CTarnTriggerControls::Trigger_GetTriggerMode(long* mode) {
  return Call("Trigger_GetTriggerMode")
      .Value(
          mode, [](CTarn& c) { return c.GetExternalTrigger(); }, "Retrieving trigger mode");
}

STDMETHODIMP CTarnTriggerControls::Trigger_GetTriggerStatus(long* status) {
  return Call("Trigger_GetTriggerStatus")
      .Value(
          status, [](CTarn& c) { return c.GetTriggerInputStatus(); }, "Retrieving trigger status");
}

STDMETHODIMP CTarnTriggerControls::Trigger_GetBurstSizeSupported(UINT* supported) {
  // The reader writes an INT while the caller's pointer is to a UINT; Read bridges the two.
  return Call("Trigger_GetBurstSizeSupported")
      .Read([](CTarn& c, INT* v) { return BurstValue(c, kBurstSupported, v); },
            "Retrieving the supported trigger burst size", supported);
}

STDMETHODIMP CTarnTriggerControls::Trigger_GetBurstSizeRange(UINT* minimum, UINT* maximum, UINT* increment) {
  return Call("Trigger_GetBurstSizeRange")
      .Read(ReadBurstRange, "Retrieving the trigger burst size range", minimum, maximum, increment);
}

STDMETHODIMP CTarnTriggerControls::Trigger_GetBurstSize(UINT* size) {
  return Call("Trigger_GetBurstSize")
      .Read([](CTarn& c, INT* v) { return BurstValue(c, kBurstCurrent, v); }, "Retrieving the trigger burst size",
            size);
}

STDMETHODIMP CTarnTriggerControls::Trigger_SetBurstSize(UINT size) {
  return Call("Trigger_SetBurstSize")
      .Set(
          [size](CTarn& c) {
            // A captured size is const inside the lambda, so a local copy supplies the writable
            // buffer for Trigger.
            UINT value = size;
            return c.Trigger(kBurstSet, &value, sizeof(value));
          },
          "Setting the trigger burst size to %u", size);
}
