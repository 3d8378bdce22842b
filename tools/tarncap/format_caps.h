// The range of a format as IAMStreamConfig::GetStreamCaps describes it, in one line of text.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <string>

namespace tarncap {

// "size 1280x1024, 1.00..25.00 fps", or for a range of sizes
// "size 32x4..1280x1024 step 8x2, 1.00..25.00 fps". Frame intervals of 0 (not given) leave that
// end of the rate range open.
std::string DescribeCaps(const VIDEO_STREAM_CONFIG_CAPS& caps);

}  // namespace tarncap
