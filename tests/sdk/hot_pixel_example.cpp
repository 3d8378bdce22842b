/*
 * Reads the camera's factory hot pixel list through the filter's ITarnHotPixel and then switches
 * on the camera's correction; the caller's vector changes after all calls have succeeded.
 */
#include "tests/sdk/hot_pixel_example.h"

#include <wrl/client.h>

#include "TarnCapture.h"

HRESULT CorrectFactoryHotPixels(IBaseFilter* filter, std::vector<HotPixel>* pixels) {
  Microsoft::WRL::ComPtr<ITarnHotPixel> hotPixels;
  HRESULT hr = filter->QueryInterface(IID_PPV_ARGS(&hotPixels));
  if (FAILED(hr)) return hr;
  if (FAILED(hr = hotPixels->HotPixel_CheckCameraFactoryList())) return hr;  // the camera has none
  UINT count = 0;
  if (FAILED(hr = hotPixels->HotPixel_GetCameraFactoryListNumber(&count))) return hr;
  std::vector<WORD> list(TARN_HOT_PIXEL_LIST_WORDS(count));
  if (count > 0 && FAILED(hr = hotPixels->HotPixel_GetCameraFactoryList(list.data(), count))) return hr;
  if (FAILED(hr = hotPixels->HotPixel_EnableCameraCorrection())) return hr;
  pixels->clear();
  // Coordinates start at word 1 as x, y pairs, so pixel 1 is list[3] and list[4]. With a count of
  // 0 the vector ends empty, though correction is on.
  for (UINT i = 0; i < count; ++i) pixels->push_back({list[1 + 2 * i], list[2 + 2 * i]});
  return S_OK;
}
