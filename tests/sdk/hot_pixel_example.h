// The application developer's example in C++: the camera's factory hot-pixel list read through
// the SDK header, and the camera's own correction switched on.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <vector>

struct HotPixel {
  int x;
  int y;
};

// The pixels of the camera's factory list, in the order the camera keeps them; on success the
// camera corrects them itself from then on.
HRESULT CorrectFactoryHotPixels(IBaseFilter* filter, std::vector<HotPixel>* pixels);
