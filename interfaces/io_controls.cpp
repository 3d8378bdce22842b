#include "interfaces/io_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnIo = {"ITarnIO", E_INVALIDARG};

// tn_SetIO and tn_SetIOMask read a value from 0x8000 on as a query: passed on as a set, it would
// answer a value and pass for success.
constexpr long kFirstQueryCode = 0x8000;
bool IsLineMask(long lines) { return lines >= 0 && lines < kFirstQueryCode; }
const char kNotLines[] = "Not a mask of lines: %#x";

}  // namespace

CTarnIoControls::CTarnIoControls(ICaptureControlHost& host) : ControlInterface(host, kTarnIo) {}

// A camera without GPIO lines (155) refuses the set like any other failure.
STDMETHODIMP CTarnIoControls::IO_SetGPIO(long state) {
  const controls::Method method = Call("IO_SetGPIO");
  const HRESULT hr = method.Require(IsLineMask(state), kNotLines, static_cast<unsigned>(state));
  if (FAILED(hr)) return hr;
  return method.Set([state](CTarn& c) { return c.SetGpio(state); }, "Retrieving SetGPIO");
}

STDMETHODIMP CTarnIoControls::IO_GetGPIO(long* state) {
  return Call("IO_GetGPIO")
      .Value(
          state, [](CTarn& c) { return c.GetGpio(); }, "Retrieving GetGPIO");
}

STDMETHODIMP CTarnIoControls::IO_SetIOMask(long mask) {
  const controls::Method method = Call("IO_SetIOMask");
  const HRESULT hr = method.Require(IsLineMask(mask), kNotLines, static_cast<unsigned>(mask));
  if (FAILED(hr)) return hr;
  return method.Set([mask](CTarn& c) { return c.SetIoMask(mask); }, "Retrieving SetIOMask");
}

STDMETHODIMP CTarnIoControls::IO_GetIOMask(long* mask) {
  return Call("IO_GetIOMask")
      .Value(
          mask, [](CTarn& c) { return c.GetIoMask(); }, "Retrieving GetIOMask");
}

STDMETHODIMP CTarnIoControls::IO_IOMaskInputSupported(long* mask) {
  return Call("IO_IOMaskInputSupported")
      .Value(
          mask, [](CTarn& c) { return c.GetIoInputsSupported(); }, "Retrieving GetGPIO");
}

STDMETHODIMP CTarnIoControls::IO_IOMaskOutputSupported(long* mask) {
  return Call("IO_IOMaskOutputSupported")
      .Value(
          mask, [](CTarn& c) { return c.GetIoOutputsSupported(); }, "Retrieving GetGPIO");
}
