// Pixel clock, frame time, frame rate and exposure.
#include "camera/tarn.h"

namespace {

// Query codes that travel through the setter entry points in place of a real value, because the
// calls here reach the current and default clock through tn_SetPixelClock itself.
constexpr int kQueryCurrent = 0x8000;
constexpr int kQueryDefault = 0x8001;
// The same two codes for entry points whose parameter is a double: 0x8000 is 32768 and 0x8001 is
// 32769. Both are whole numbers that a double holds exactly, so nothing is lost on the way. Change
// an integer code and its double together.
constexpr double kQueryCurrentValue = 32768.0;
constexpr double kQueryDefaultValue = 32769.0;
constexpr double kRatePreset = 0.01;  // what the rate outputs hold when the library leaves them
// Exposure outputs start from zero, unlike the rate outputs, which start from kRatePreset. Keep
// the two presets apart when adding a method that returns a double.
constexpr double kExposurePreset = 0.0;
constexpr HCAM kBandwidthHandle = 1;  // the bandwidth query counts every camera, not one

}  // namespace

// Reads through the setter's slot: the query code takes the place of a clock value, and the reply
// is the call's result.
int CTarn::GetPixelClock() const { return Query(&TnEntryPoints::tn_SetPixelClock, kQueryCurrent); }

// Shares its slot with GetPixelClock, so a value of 32768 or 32769 would reach the library as a
// query code and not as a clock.
int CTarn::SetPixelClock(int value) { return PassThrough(1, &TnEntryPoints::tn_SetPixelClock, value); }

// Combines two library calls, one for the limits and one for the default. Without a camera it
// returns -1, and on a failed range call it returns the library's status; in both cases the
// caller's outputs keep what they held. The reply to the default query goes out through
// defaultValue and doesn't change the return value.
int CTarn::GetPixelClockRange(int* min, int* max, int* defaultValue) const {
  if (!m_hCam) return -1;
  // The library writes into these locals first, so a failing range call can't leave half a result
  // in the caller's variables.
  INT low = 0, high = 0;
  int status = Invoke(&TnEntryPoints::tn_GetPixelClockRange, &low, &high);
  if (status != 0) return status;
  Store(min, static_cast<int>(low));
  Store(max, static_cast<int>(high));
  Store(defaultValue, Query(&TnEntryPoints::tn_SetPixelClock, kQueryDefault));
  return 0;
}

// Goes through InvokeFree with a fixed handle, not m_hCam, since the figure doesn't belong to this
// camera.
int CTarn::GetUsedBandwidth() const { return InvokeFree(&TnEntryPoints::tn_GetUsedBandwidth, kBandwidthHandle); }

int CTarn::GetFrameTimeRange(double* min, double* max, double* increment) const {
  return PassThrough(1, &TnEntryPoints::tn_GetFrameTimeRange, min, max, increment);
}

// Asks tn_SetFrameRate with 32768.0, which the library takes as a question and not as a rate. The
// answer comes through the entry point's double output, not its INT result.
double CTarn::GetFrameRate() const {
  return DoubleResult(kRatePreset, &TnEntryPoints::tn_SetFrameRate, kQueryCurrentValue);
}

// A camera without a default rate of its own (0) runs as fast as its frame time allows.
double CTarn::GetDefaultFrameRate() const {
  // A negative result means failure, either because no camera is open or because the rate query
  // failed. GetTimingDefaults tests for exactly that, so keep failures below zero and leave 0.0
  // for a camera that gives no rate.
  if (!m_hCam) return -1.0;
  double fps = 0.0;
  if (Invoke(&TnEntryPoints::tn_SetFrameRate, kQueryDefaultValue, &fps) != 0) return -1.0;
  if (fps > 0.0) return fps;
  double min = kRatePreset, max = kRatePreset, increment = kRatePreset;
  // The shortest frame time gives the highest rate: a minimum of 0.02 yields 1.0 / 0.02 = 50
  // frames per second. The test for min > 0.0 keeps a zero frame time out of the division.
  if (Invoke(&TnEntryPoints::tn_GetFrameTimeRange, &min, &max, &increment) == 0 && min > 0.0) return 1.0 / min;
  // Reached when neither source gave a usable rate. The library's own reply, 0 for a camera
  // without a default, goes back unchanged.
  return fps;
}

// Hands back a status and leaves the resulting rate to newFps; SetFrameRateAndGet makes the same
// library call but returns a rate.
int CTarn::SetFrameRate(double fps, double* newFps) {
  return PassThrough(1, &TnEntryPoints::tn_SetFrameRate, fps, newFps);
}

// Uses the slot that GetFrameRate queries, so 32768.0 or 32769.0 as fps would ask for a rate and
// not set one.
double CTarn::SetFrameRateAndGet(double fps) { return DoubleResult(kRatePreset, &TnEntryPoints::tn_SetFrameRate, fps); }

// Has an entry point of its own that takes no input value, so no query code is needed here.
double CTarn::GetFramesPerSecond() const { return DoubleResult(kRatePreset, &TnEntryPoints::tn_GetFramesPerSecond); }

int CTarn::GetExposureRange(double* min, double* max, double* increment) const {
  return PassThrough(-1, &TnEntryPoints::tn_GetExposureRange, min, max, increment);
}

// The exposure counterpart of GetFrameRate: 32768.0 goes in as the exposure time and the current
// one comes back through the double output.
double CTarn::GetExposure() const {
  return DoubleResult(kExposurePreset, &TnEntryPoints::tn_SetExposureTime, kQueryCurrentValue);
}

double CTarn::GetDefaultExposure() const {
  return DoubleResult(kExposurePreset, &TnEntryPoints::tn_SetExposureTime, kQueryDefaultValue);
}

int CTarn::SetExposure(double ms, double* newMs) {
  return PassThrough(1, &TnEntryPoints::tn_SetExposureTime, ms, newMs);
}

double CTarn::SetExposureAndGet(double ms) {
  return DoubleResult(kExposurePreset, &TnEntryPoints::tn_SetExposureTime, ms);
}

// Gathers the three defaults for a caller that wants them together. A return of 0 means that the
// rate, the exposure and the clock range call all went through; otherwise the result is -1 or the
// status of the range call.
int CTarn::GetTimingDefaults(int* pixelClock, double* fps, double* exposure) const {
  // The outputs are cleared before the handle check, so a caller without an open camera still gets
  // zeros and not stale values.
  Store(pixelClock, 0);
  Store(fps, 0.0);
  Store(exposure, 0.0);
  if (!m_hCam) return -1;
  // Both values are fetched and stored before either is judged, so one failure doesn't hide the
  // other result. With a default rate of 25.0 and an exposure of -1.0, the caller gets fps 25.0,
  // exposure -1.0, pixelClock 0 and a return of -1.
  double defaultFps = GetDefaultFrameRate();
  double defaultExposure = GetDefaultExposure();
  Store(fps, defaultFps);
  Store(exposure, defaultExposure);
  if (defaultFps < 0.0 || defaultExposure < 0.0) return -1;
  INT low = 0, high = 0;
  // The range call serves as a gate: low and high go unused, but its status decides whether the
  // default clock is queried and is also what the method returns. On failure pixelClock stays at
  // the 0 stored above.
  int status = Invoke(&TnEntryPoints::tn_GetPixelClockRange, &low, &high);
  if (status == 0) Store(pixelClock, Query(&TnEntryPoints::tn_SetPixelClock, kQueryDefault));
  return status;
}
