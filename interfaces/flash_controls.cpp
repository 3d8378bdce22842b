/*
 * Controls the flash output: strobe mode, delay, duration and the GPIO ports that carry it. Camera
 * calls that return the value itself go through Value or, for the ranges, through ReadRange, where
 * -1 means failure; calls that return a status go through Read. Values to be set are checked here
 * first, because the library would take some of them as queries or as other mode bits. Enabling a
 * port therefore reads the supported ports before it sets anything.
 */
#include "interfaces/flash_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnFlash = {"ITarnFlash", E_INVALIDARG};

// tn_SetFlashStrobe reads a mode from 0x8000 on as a query, and tn_SetFlashDelay a negative
// delay: passed on as a set, such a value would answer a value and pass for success.
constexpr long kFirstQueryCode = 0x8000;
// For example, 0 and 0x7FFF pass, while -1 and 0x8000 are refused.
bool IsStrobeMode(long mode) { return mode >= 0 && mode < kFirstQueryCode; }

// A range read value by value, each value with its own error text; only -1 is a failure.
struct RangeValue {
  // The camera function returns the value itself, so 0 is a valid answer and must not be taken for
  // a success code.
  int (CTarn::*read)() const;
  const char* errorText;
};
using RangeReads = RangeValue[3];

// ReadRange hands out the results by position, so both tables must keep the order minimum,
// maximum, increment.
constexpr RangeReads kDurationRange = {
    {&CTarn::GetFlashDurationMin, "Retrieving minimum duration of flash feature"},
    {&CTarn::GetFlashDurationMax, "Retrieving maximum duration of flash feature"},
    {&CTarn::GetFlashDurationInc, "Retrieving duration step width of flash feature"},
};
constexpr RangeReads kDelayRange = {
    {&CTarn::GetFlashDelayMin, "Retrieving minimum delay of flash feature"},
    {&CTarn::GetFlashDelayMax, "Retrieving maximum delay of flash feature"},
    {&CTarn::GetFlashDelayInc, "Retrieving delay step width of flash feature"},
};

// The three values into locals, handed out together only when none failed.
HRESULT ReadRange(const controls::Method& method, const RangeReads& reads, long* minimum, long* maximum,
                  long* increment) {
  // All three pointers are checked before the first camera call, as the results are written
  // without another check at the end.
  const HRESULT hr = method.Check(minimum, maximum, increment);
  if (FAILED(hr)) return hr;
  long values[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    values[i] = (method.Camera().*reads[i].read)();
    // The first failure ends the loop under its own text. If the minimum reads 20 and the maximum
    // answers -1, the increment is not asked for and the caller's three variables keep their old
    // values.
    if (values[i] == -1) return method.Failed(-1, reads[i].errorText);
  }
  *minimum = values[0];
  *maximum = values[1];
  *increment = values[2];
  return S_OK;
}

// The camera function fills ULONG variables while the Read helper works with INT, so the values
// pass through locals. On failure the outputs are not written.
int ReadGlobalWindow(const CTarn& camera, INT* delay, INT* duration) {
  ULONG delayUs = 0, durationUs = 0;
  const int status = camera.GetGlobalFlashDelays(&delayUs, &durationUs);
  if (status != 0) return status;
  *delay = static_cast<INT>(delayUs);
  *duration = static_cast<INT>(durationUs);
  return 0;
}

}  // namespace

CTarnFlashControls::CTarnFlashControls(ICaptureControlHost& host) : ControlInterface(host, kTarnFlash) {}

STDMETHODIMP CTarnFlashControls::Flash_SetStrobeMode(long mode) {
  const controls::Method method = Call("Flash_SetStrobeMode");
  // The refusal comes before the camera call, so a query code cannot be reported as a successful
  // set.
  const HRESULT hr = method.Require(IsStrobeMode(mode), "Not a strobe mode: %d", static_cast<int>(mode));
  if (FAILED(hr)) return hr;
  return method.Set([mode](CTarn& c) { return c.SetFlashStrobe(mode, 0); }, "Setting strobe mode of flash feature");
}

STDMETHODIMP CTarnFlashControls::Flash_GetStrobeMode(long* mode) {
  return Call("Flash_GetStrobeMode")
      .Value(
          mode, [](CTarn& c) { return c.GetFlashStrobe(); }, "Retrieving strobe mode of flash feature");
}

STDMETHODIMP CTarnFlashControls::Flash_GetDuration(long* duration) {
  return Call("Flash_GetDuration")
      .Value(
          duration, [](CTarn& c) { return c.GetFlashDuration(false); }, "Retrieving strobe duration of flash feature");
}

STDMETHODIMP CTarnFlashControls::Flash_GetDurationRange(long* minimum, long* maximum, long* increment) {
  return ReadRange(Call("Flash_GetDurationRange"), kDurationRange, minimum, maximum, increment);
}

// One camera call sets both values, so a caller who wants to change only one must pass the present
// value of the other. Zero is accepted for both; a negative value of either is refused before the
// camera is reached.
STDMETHODIMP CTarnFlashControls::Flash_SetDelayDuration(long delay, long duration) {
  const controls::Method method = Call("Flash_SetDelayDuration");
  const HRESULT hr = method.Require(delay >= 0 && duration >= 0, "Negative delay (%d) or duration (%d)",
                                    static_cast<int>(delay), static_cast<int>(duration));
  if (FAILED(hr)) return hr;
  return method.Set([&](CTarn& c) { return c.SetFlashDelay(delay, duration); },
                    "Setting delay and strobe duration of flash feature");
}

STDMETHODIMP CTarnFlashControls::Flash_GetDelay(long* delay) {
  return Call("Flash_GetDelay")
      .Value(
          delay, [](CTarn& c) { return c.GetFlashDelay(false); }, "Retrieving delay time of flash feature");
}

STDMETHODIMP CTarnFlashControls::Flash_GetDelayRange(long* minimum, long* maximum, long* increment) {
  return ReadRange(Call("Flash_GetDelayRange"), kDelayRange, minimum, maximum, increment);
}

STDMETHODIMP CTarnFlashControls::Flash_GetGlobalExposureWindow(long* delay, long* duration) {
  return Call("Flash_GetGlobalExposureWindow")
      .Read(ReadGlobalWindow, "Retrieving global exposure window of flash feature", delay, duration);
}

STDMETHODIMP CTarnFlashControls::Flash_GetSupportedGPIOPorts(long* ports) {
  return Call("Flash_GetSupportedGPIOPorts")
      .Read(&CTarn::GetSupportedFlashGpioPorts, "Retrieving additional ports of flash feature", ports);
}

// Only ports the camera reports can carry the flash: any other bit would land in the strobe mode
// itself (port 4 on mode 2 would make mode 6).
STDMETHODIMP CTarnFlashControls::Flash_EnableGPIOPort(long port) {
  const controls::Method method = Call("Flash_EnableGPIOPort");
  // There is no pointer to check, but this must still succeed before Camera() is used directly
  // below.
  HRESULT hr = method.Check();
  if (FAILED(hr)) return hr;
  const char kText[] = "Setting Port %d as flash output";
  INT supported = 0;
  const int status = method.Camera().GetSupportedFlashGpioPorts(&supported);
  // Without this exit a failed read would leave the supported ports at 0, and the next check would
  // refuse the port with a misleading reason.
  if (status != 0) return method.Failed(status, kText, static_cast<int>(port));
  // Any bit of the port outside the supported set leaves a nonzero rest. With supported ports
  // 0x18, port 0x10 leaves 0 and passes, while 0x12 leaves 0x02 and is refused. Several supported
  // bits together pass, and so does 0.
  hr = method.Require((port & ~static_cast<long>(supported)) == 0, "Port %d cannot carry the flash (ports %#x)",
                      static_cast<int>(port), static_cast<unsigned>(supported));
  if (FAILED(hr)) return hr;
  return method.Set([port](CTarn& c) { return c.EnableFlashGpioPort(port); }, kText, static_cast<int>(port));
}
