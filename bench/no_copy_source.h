// A source that delivers RGB32 samples of a given size at a given rate without writing a byte of
// them: what the graph's own runtime costs per sample, the floor under any capture source.
#pragma once

#include <windows.h>
#include <dshow.h>

namespace bench {

// A new source filter with one reference; null when it cannot be made.
IBaseFilter* CreateNoCopySource(int width, int height, double framesPerSecond);

}  // namespace bench
