// What the simulator must have written into an image memory for one frame, drawn with its own
// pattern and marker code (sim/test_pattern.h): tests compare captured frames with it byte for byte.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/frame_stamp.h"

namespace testing_support {

struct FrameGeometry {
  int colorMode;
  int width;
  int height;
  int bitsPerPixel;
  int pitch;
};

// The test pattern in the colour mode (shifted by `phase`: 0 unless the camera writes every byte
// of every frame, then the frame number), the frame marker of the stamp's frame number and the
// stamp; padding bytes 0.
std::vector<char> ExpectedFrame(const FrameGeometry& geometry, const sim::FrameStamp& stamp, uint64_t phase = 0);

}  // namespace testing_support
