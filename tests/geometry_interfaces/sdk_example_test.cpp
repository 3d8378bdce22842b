// The application developer's example of the README for the image geometry, as it stands there:
// an area of the sensor binned 2 x 2 on a stopped graph, and the size of the frames that follow.
#include <gtest/gtest.h>

#include <dshow.h>
#include <wrl/client.h>

#include <cstdlib>

#include "TarnCapture.h"
#include "tests/support/live_graph.h"

namespace geometry_interfaces_test {
namespace {

using Microsoft::WRL::ComPtr;

// The middle of a 1280 x 1024 sensor binned 2 x 2, set on a capture filter whose graph is
// stopped; the size of the frames that follow, as the pin's format gives it.
HRESULT UseBinnedMiddle(IBaseFilter* filter, IPin* capturePin, SIZE* frameSize) {
  ComPtr<ITarnAOI> aoi;
  ComPtr<ITarnResample> resample;
  ComPtr<IAMStreamConfig> config;
  HRESULT hr = filter->QueryInterface(IID_PPV_ARGS(&aoi));
  if (SUCCEEDED(hr)) hr = filter->QueryInterface(IID_PPV_ARGS(&resample));
  if (SUCCEEDED(hr)) hr = capturePin->QueryInterface(IID_PPV_ARGS(&config));
  if (FAILED(hr)) return hr;
  TARN_AOI_RECT middle = {320, 256, 640, 512};
  hr = aoi->AOI_SetImageAOI(&middle);  // VFW_E_NOT_STOPPED while the graph is paused or runs
  if (SUCCEEDED(hr)) hr = resample->Binning_SetMode(TARN_RESAMPLE_2X_VERTICAL | TARN_RESAMPLE_2X_HORIZONTAL);
  if (FAILED(hr)) return hr;
  AM_MEDIA_TYPE* format = nullptr;
  hr = config->GetFormat(&format);  // a connected pin was reconnected with this format
  if (FAILED(hr)) return hr;
  const auto* video = reinterpret_cast<const VIDEOINFOHEADER*>(format->pbFormat);
  *frameSize = {video->bmiHeader.biWidth, std::abs(video->bmiHeader.biHeight)};
  CoTaskMemFree(format->pbFormat);
  if (format->pUnk != nullptr) format->pUnk->Release();
  CoTaskMemFree(format);
  return S_OK;
}

class SdkGeometryExample : public live_test::LiveGraphTest {};

TEST_F(SdkGeometryExample, BinsTheMiddleOfTheSensorAndTheFramesFollow) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  SIZE size = {};
  ASSERT_EQ(UseBinnedMiddle(source.Get(), SourcePin().Get(), &size), S_OK);
  EXPECT_EQ(size.cx, 320);
  EXPECT_EQ(size.cy, 256);
  const SimCameraState state = testing_support::CameraState();
  EXPECT_EQ(state.binning, 0x3);
  EXPECT_EQ(state.imageAoi.x, 160) << "the area keeps its part of the sensor";
  EXPECT_EQ(state.imageAoi.width, 320);

  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(3));
  EXPECT_EQ(UseBinnedMiddle(source.Get(), SourcePin().Get(), &size), VFW_E_NOT_STOPPED);
  ASSERT_EQ(media->Stop(), S_OK);
  for (const live_test::Delivered& sample : recorder.Samples()) {
    EXPECT_TRUE(sample.stamped);
    EXPECT_EQ(sample.length, 320 * 256 * 4);
  }
}

}  // namespace
}  // namespace geometry_interfaces_test
