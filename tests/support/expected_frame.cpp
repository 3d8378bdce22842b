/*
 * Builds the reference image in a fixed order: pattern, then marker, then stamp, each overwriting
 * what it covers.
 */
#include "tests/support/expected_frame.h"

#include "sim/test_pattern.h"

namespace testing_support {

std::vector<char> ExpectedFrame(const FrameGeometry& geometry, const sim::FrameStamp& stamp, uint64_t phase) {
  const FrameGeometry& g = geometry;
  // Rounds up to whole bytes: 15 bits give 22 / 8 = 2, 24 bits give 31 / 8 = 3.
  const int bytesPerPixel = (g.bitsPerPixel + 7) / 8;
  std::vector<char> image(static_cast<size_t>(g.pitch) * static_cast<size_t>(g.height));
  sim::DrawTestPattern(image.data(), g.width, g.height, g.pitch, bytesPerPixel, g.colorMode, phase);
  sim::DrawFrameMarker(image.data(), g.width, g.height, g.pitch, bytesPerPixel, g.colorMode, stamp.frameNumber);
  if (image.size() >= sim::kFrameStampSize) sim::WriteFrameStamp(image.data(), stamp);
  return image;
}

}  // namespace testing_support
