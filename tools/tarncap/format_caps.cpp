/*
 * Describes a capability structure in one line by joining two parts built separately, the size
 * range and the rate range. Both shorten to a single value when their limits are equal, and the
 * rate part also copes with missing intervals.
 */
#include "tools/tarncap/format_caps.h"

#include <algorithm>
#include <cstdio>

namespace tarncap {
namespace {

std::string SizeText(const SIZE& size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

std::string SizeRange(const VIDEO_STREAM_CONFIG_CAPS& caps) {
  const SIZE& least = caps.MinOutputSize;
  const SIZE& most = caps.MaxOutputSize;
  if (least.cx == most.cx && least.cy == most.cy) return "size " + SizeText(least);
  return "size " + SizeText(least) + ".." + SizeText(most) + " step " + std::to_string(caps.OutputGranularityX) + "x" +
         std::to_string(caps.OutputGranularityY);
}

std::string Rate(LONGLONG interval) {
  char text[32];
  // Intervals count units of 100 ns, 1e7 to the second, so 400000 gives "25.00". RateRange passes
  // only positive intervals, which rules out a division by zero.
  std::snprintf(text, sizeof(text), "%.2f", 1e7 / static_cast<double>(interval));
  return text;
}

// The shortest interval gives the highest rate.
std::string RateRange(const VIDEO_STREAM_CONFIG_CAPS& caps) {
  const LONGLONG shortest = caps.MinFrameInterval, longest = caps.MaxFrameInterval;
  // Zero and negative intervals both count as missing.
  if (shortest <= 0 && longest <= 0) return "rate not given";
  if (shortest <= 0) return "from " + Rate(longest) + " fps";
  if (longest <= 0) return "up to " + Rate(shortest) + " fps";
  if (shortest == longest) return Rate(shortest) + " fps";
  // Slowest first, whichever order the pin gave the two in.
  return Rate(std::max(shortest, longest)) + ".." + Rate(std::min(shortest, longest)) + " fps";
}

}  // namespace

std::string DescribeCaps(const VIDEO_STREAM_CONFIG_CAPS& caps) { return SizeRange(caps) + ", " + RateRange(caps); }

}  // namespace tarncap
