/*
 * Computes the capability block for one media type from its video header and the camera's present
 * ranges. Sizes come first, then frame intervals, then bit rates, which divide by those intervals
 * and so must come last. Without a video header the entry counts as 0 by 0 with 0 bits, and both
 * bit rates come out as 0.
 */
#include "pin/stream_caps.h"

#include <dshow.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "camera/tarn.h"
#include "pin/device_configuration.h"
#include "pin/video_info.h"

namespace {

constexpr double kUnitsPerSecond = 10000000.0;
constexpr double kMaxBitRate = static_cast<double>(std::numeric_limits<LONG>::max());

LONG Gcd(LONG a, LONG b) {
  while (b != 0) {
    const LONG rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

// Increments the camera could not report count as 1.
LONG Lcm(LONG increment, LONG alignment) {
  if (increment <= 0) increment = 1;
  // Dividing before multiplying keeps the intermediate small: increment 6 with alignment 4 gives 6
  // / 2 * 4 = 12.
  return increment / Gcd(increment, alignment) * alignment;
}

LONG RoundUp(LONG value, LONG multiple) { return (value + multiple - 1) / multiple * multiple; }

// Computed in double because the product soon passes LONG: 640 by 480 at 24 bits and an interval
// of 333333 gives 221184221, while 1920 by 1080 at 32 bits and 166667 would pass 2147483647 and is
// capped.
LONG BitRate(SIZE size, WORD bits, REFERENCE_TIME interval) {
  const double rate = static_cast<double>(size.cx) * size.cy * bits * kUnitsPerSecond / static_cast<double>(interval);
  return rate >= kMaxBitRate ? std::numeric_limits<LONG>::max() : static_cast<LONG>(std::max(rate, 0.0));
}

void FillFrameIntervals(const CTarn& camera, REFERENCE_TIME entryFrameTime, VIDEO_STREAM_CONFIG_CAPS* caps) {
  double minSeconds = 0.0, maxSeconds = 0.0, increment = 0.0;
  const bool known = camera.GetFrameTimeRange(&minSeconds, &maxSeconds, &increment) == 0 && minSeconds > 0.0 &&
                     maxSeconds >= minSeconds && maxSeconds < 1e6;
  const REFERENCE_TIME fallback = std::max<REFERENCE_TIME>(entryFrameTime, 1);
  caps->MinFrameInterval =
      known ? std::max<REFERENCE_TIME>(CDeviceConfiguration::FrameTimeOfSeconds(minSeconds), 1) : fallback;
  caps->MaxFrameInterval =
      known ? std::max<REFERENCE_TIME>(CDeviceConfiguration::FrameTimeOfSeconds(maxSeconds), 1) : fallback;
}

}  // namespace

// 24 bits are 3 bytes, which share no factor with 4, so the width must be a multiple of 4; 16 bits
// need 2 and 32 bits need 1.
LONG CStreamCaps::RowAlignment(WORD bitsPerPixel) {
  const LONG bytes = std::max<LONG>(bitsPerPixel / 8, 1);
  return 4 / Gcd(4, bytes);
}

void CStreamCaps::Fill(const CTarn& camera, const AM_MEDIA_TYPE& entry, bool arbitraryAoi,
                       VIDEO_STREAM_CONFIG_CAPS* caps) {
  *caps = VIDEO_STREAM_CONFIG_CAPS();
  caps->guid = FORMAT_VideoInfo;
  const VIDEOINFOHEADER* header = CVideoInfo::Header(entry);
  const SIZE entrySize =
      header == nullptr ? SIZE{0, 0} : SIZE{header->bmiHeader.biWidth, std::abs(header->bmiHeader.biHeight)};
  const WORD bits = header == nullptr ? 0 : header->bmiHeader.biBitCount;

  int posIncX = 0, posIncY = 0;
  camera.GetAoiPosIncrement(&posIncX, &posIncY);
  caps->CropAlignX = posIncX;
  caps->CropAlignY = posIncY;

  if (arbitraryAoi) {
    const SIZE sensor = {static_cast<LONG>(camera.GetSensorMaxWidth()), static_cast<LONG>(camera.GetSensorMaxHeight())};
    int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0, incX = 0, incY = 0;
    camera.GetAoiSizeRange(&minWidth, &maxWidth, &minHeight, &maxHeight);
    camera.GetAoiSizeIncrement(&incX, &incY);
    const LONG granularityX = Lcm(incX, RowAlignment(bits));
    const LONG granularityY = std::max(incY, 1);
    // A minimum width of 33 with granularity 8 becomes 40; the cap stops the rounding from passing
    // the sensor width.
    const SIZE minimum = {std::min(RoundUp(std::max(minWidth, 1), granularityX), sensor.cx), std::max(minHeight, 1)};
    caps->InputSize = sensor;
    caps->MinCroppingSize = minimum;
    caps->MaxCroppingSize = sensor;
    caps->CropGranularityX = granularityX;
    caps->CropGranularityY = granularityY;
    caps->MinOutputSize = minimum;
    caps->MaxOutputSize = sensor;
    caps->OutputGranularityX = granularityX;
    caps->OutputGranularityY = granularityY;
  } else {
    // The granularities stay 0 from the clearing above, since a single size leaves nothing to
    // step.
    caps->InputSize = entrySize;
    caps->MinCroppingSize = entrySize;
    caps->MaxCroppingSize = entrySize;
    caps->MinOutputSize = entrySize;
    caps->MaxOutputSize = entrySize;
  }

  FillFrameIntervals(camera, header == nullptr ? 0 : header->AvgTimePerFrame, caps);
  // The lowest rate pairs the smallest size with the longest interval, the highest rate the
  // reverse.
  caps->MinBitsPerSecond = BitRate(caps->MinOutputSize, bits, caps->MaxFrameInterval);
  caps->MaxBitsPerSecond = BitRate(caps->MaxOutputSize, bits, caps->MinFrameInterval);
}
