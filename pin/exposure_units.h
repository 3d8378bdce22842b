// Exposure in the units of the pin's interfaces. The camera works in milliseconds;
// IAMCameraControl in whole powers of two of seconds, truncated toward zero; ITarnCapturePin in
// microseconds.
#pragma once

#include <cmath>
#include <limits>

namespace exposure_units {

// False for a value that is no exposure (a failed read: negative, or not finite).
inline bool IsExposure(double milliseconds) { return milliseconds >= 0.0 && std::isfinite(milliseconds); }

// 0 for an exposure of 0. The camera sets an exposure to its own step, a hair off the power of
// two asked for: a value within a thousandth of a power reads as that power, so that what was set
// reads back.
inline long ToLog2Seconds(double milliseconds) {
  if (milliseconds <= 0.0) return 0;
  const double power = std::log2(milliseconds / 1000.0);
  const double nearest = std::round(power);
  return static_cast<long>(std::fabs(power - nearest) < 1e-3 ? nearest : std::trunc(power));
}

inline double FromLog2Seconds(long value) { return std::ldexp(1000.0, static_cast<int>(value)); }

// Saturated at the range of a long.
inline long ToMicroseconds(double milliseconds) {
  const double us = std::round(milliseconds * 1000.0);
  if (us >= static_cast<double>(std::numeric_limits<long>::max())) return std::numeric_limits<long>::max();
  return us <= 0.0 ? 0 : static_cast<long>(us);
}

inline double FromMicroseconds(long microseconds) { return static_cast<double>(microseconds) / 1000.0; }

}  // namespace exposure_units
