/*
 * Builds the list of zoom factors a camera offers and moves a typed factor onto an entry.
 * ReadZoomFactors prefers the camera's own list and falls back to ZoomRangeFactors.
 * TypedZoomFactor asks for the range first and uses the list it is given only when the range
 * cannot be read.
 */
#include "pages/zoom_factors.h"

#include <cmath>

#include "pages/framework/value_text.h"

namespace {

// Factors typed with four decimals, as the page shows them, and no larger than a zoom could be:
// "1e10" is no zoom factor.
constexpr double kTypedScale = 10000.0;
// In units of 1/10000, so the largest factor that can be typed is 1000.
constexpr long kLargestTyped = 1000L * 10000L;

bool Increasing(const std::vector<double>& factors) {
  for (size_t i = 0; i < factors.size(); ++i)
    if (!std::isfinite(factors[i]) || (i > 0 && !(factors[i] > factors[i - 1]))) return false;
  return !factors.empty();
}

}  // namespace

std::vector<double> ZoomRangeFactors(double minimum, double maximum, double increment) {
  std::vector<double> factors;
  if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(increment) || !(increment > 0) ||
      maximum < minimum)
    return factors;
  // A step that does not divide the range exactly still reaches its last whole step.
  const double steps = std::floor((maximum - minimum) / increment + 1e-9);
  // 1.0 to 2.0 in steps of 0.1 is 10 steps and 11 entries, so 1024 steps would already be one
  // entry too many. The negated test also refuses an infinite quotient.
  if (!(steps < kMaxZoomFactors)) return factors;
  for (int i = 0; i <= static_cast<int>(steps); ++i) factors.push_back(minimum + i * increment);
  return factors;
}

std::vector<double> ReadZoomFactors(ITarnDigitalZoom* zoom) {
  UINT count = 0;
  if (SUCCEEDED(zoom->DigitalZoom_GetNumZoomFactors(&count)) && count >= 1 && count <= kMaxZoomFactors) {
    std::vector<double> factors(count);
    // The size is passed in bytes: 3 factors make 24.
    if (SUCCEEDED(zoom->DigitalZoom_GetZoomFactors(factors.data(), count * static_cast<UINT>(sizeof(double)))) &&
        Increasing(factors))
      return factors;
  }
  double minimum = 0, maximum = 0, increment = 0;
  if (FAILED(zoom->DigitalZoom_GetZoomFactorRange(&minimum, &maximum, &increment))) return {};
  return ZoomRangeFactors(minimum, maximum, increment);
}

int NearestZoomIndex(const std::vector<double>& factors, double factor) {
  int nearest = -1;
  // With <= the later entry wins a tie: 1.5 between 1.0 and 2.0 gives index 1.
  for (int i = 0; i < static_cast<int>(factors.size()); ++i)
    if (nearest < 0 || std::fabs(factors[i] - factor) <= std::fabs(factors[nearest] - factor)) nearest = i;
  return nearest;
}

bool TypedZoomFactor(ITarnDigitalZoom* zoom, const std::vector<double>& factors, const WCHAR* text, double* factor) {
  long scaled = 0;
  if (!ParseScaled(text, kTypedScale, 0, kLargestTyped, &scaled)) return false;
  const double typed = scaled / kTypedScale;
  double minimum = 0, maximum = 0, increment = 0;
  if (SUCCEEDED(zoom->DigitalZoom_GetZoomFactorRange(&minimum, &maximum, &increment))) {
    const std::vector<double> steps = ZoomRangeFactors(minimum, maximum, increment);
    // A range that was read but is unusable refuses the text; `factors` is not tried.
    if (steps.empty()) return false;
    *factor = steps[NearestZoomIndex(steps, typed)];
    return true;
  }
  const int index = NearestZoomIndex(factors, typed);
  if (index < 0) return false;
  *factor = factors[index];
  return true;
}
