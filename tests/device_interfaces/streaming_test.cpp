// Every getter of the two interfaces called in a loop on a thread of its own while a real graph
// streams: frames keep coming, every call succeeds, and the graph stops.
#include "TarnCapture.h"
#include "tests/support/getters_beside_stream.h"

namespace device_interfaces_test {
namespace {

// Every getter of both interfaces once (the simulated camera has every feature); the number of
// calls that did not succeed.
int CallEveryGetter(ITarnDeviceFeature* f, ITarnHotPixel* h) {
  // Every call writes into the same few variables, because only the results count here and the
  // values are never looked at. Three are needed for the range getters.
  UINT v[3] = {};
  // One count word and two words for each of four pixels, matching the 4 passed to the list
  // getters below. A list longer than its buffer makes the getter fail, so the lists in the camera
  // must stay within four pixels.
  WORD list[1 + 2 * 4] = {};
  // The braces have the calls made from left to right, and all of them are made before the
  // failures are counted, so one failing getter does not keep the later ones from running.
  return live_test::FailedCalls({
      f->DeviceFeature_GetSupportedFeatures(&v[0]),
      f->DeviceFeature_GetLineScanMode(&v[0]),
      f->DeviceFeature_GetLineScanNumber(&v[0]),
      f->DeviceFeature_GetShutterMode(&v[0]),
      f->DeviceFeature_GetPreferQJHSMode(&v[0]),
      f->DeviceFeature_GetDefaultPreferQJHSMode(&v[0]),
      f->DeviceFeature_GetDefaultLogMode(&v[0]),
      f->DeviceFeature_GetLogMode(&v[0]),
      f->DeviceFeature_GetLogModeManualValueDefault(&v[0]),
      f->DeviceFeature_GetLogModeManualValueRange(&v[0], &v[1], &v[2]),
      f->DeviceFeature_GetLogModeManualValue(&v[0]),
      f->DeviceFeature_GetLogModeManualGainDefault(&v[0]),
      f->DeviceFeature_GetLogModeManualGainRange(&v[0], &v[1], &v[2]),
      f->DeviceFeature_GetLogModeManualGain(&v[0]),
      f->DeviceFeature_GetVerticalAOIMergeMode(&v[0]),
      f->DeviceFeature_GetVerticalAOIMergePosition(&v[0]),
      f->DeviceFeature_GetDefaultFPNCorrectionMode(&v[0]),
      f->DeviceFeature_GetFPNCorrectionMode(&v[0]),
      f->DeviceFeature_GetSensorSourceGainRange(&v[0], &v[1], &v[2]),
      f->DeviceFeature_GetSensorSourceGainDefault(&v[0]),
      f->DeviceFeature_GetSensorSourceGain(&v[0]),
      f->DeviceFeature_GetBlackReferenceMode(&v[0]),
      f->DeviceFeature_GetAllowRawWithLUT(&v[0]),
      f->DeviceFeature_GetSensorBitDepthSupported(&v[0]),
      f->DeviceFeature_GetSensorBitDepthDefault(&v[0]),
      f->DeviceFeature_GetSensorBitDepth(&v[0]),
      f->DeviceFeature_GetImageEffectModeDefault(&v[0]),
      f->DeviceFeature_GetImageEffectMode(&v[0]),
      f->DeviceFeature_GetJPEGCompressionRange(&v[0], &v[1], &v[2]),
      f->DeviceFeature_GetJPEGCompressionDefault(&v[0]),
      f->DeviceFeature_GetJPEGCompression(&v[0]),
      f->DeviceFeature_GetNoiseReductionModeDefault(&v[0]),
      f->DeviceFeature_GetNoiseReductionMode(&v[0]),
      h->HotPixel_GetCorrectionMode(&v[0]),
      h->HotPixel_GetSupportedCorrectionModes(&v[0]),
      h->HotPixel_GetSoftwareUserListNumber(&v[0]),
      h->HotPixel_GetSoftwareUserList(list, 4),
      h->HotPixel_GetCameraFactoryListNumber(&v[0]),
      h->HotPixel_GetCameraFactoryList(list, 4),
      h->HotPixel_GetCameraUserListNumber(&v[0]),
      h->HotPixel_GetCameraUserList(list, 4),
      h->HotPixel_GetCameraUserListMaxNumber(&v[0]),
      h->HotPixel_GetMergedCameraListNumber(&v[0]),
      h->HotPixel_GetMergedCameraList(list, 4),
  });
}

using StreamingTest = live_test::LiveGraphTest;

// Builds and connects the graph, prepares the camera's list, waits for a first frame and only then
// lets the getters loop beside the stream.
TEST_F(StreamingTest, DeviceGettersOnAnotherThreadLeaveTheStreamFlowingAndTheStopComplete) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  ComPtr<ITarnDeviceFeature> feature;
  ComPtr<ITarnHotPixel> hotPixel;
  ASSERT_EQ(source.As(&feature), S_OK);
  ASSERT_EQ(source.As(&hotPixel), S_OK);
  // Two pixels, 3,3 and 4,4, give the camera user list getters something to return and still fit
  // the four-pixel buffer. The list is set before the graph runs, so only getters are called
  // during streaming.
  WORD twoPixels[] = {2, 3, 3, 4, 4};
  ASSERT_EQ(hotPixel->HotPixel_SetCameraUserList(twoPixels, 2), S_OK);
  // Run may answer S_FALSE while the graph is still changing state, so any success code is
  // accepted here, unlike at the stop.
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  // Without a frame already delivered, the getters could finish before streaming began and the
  // test would show nothing about the two together.
  ASSERT_TRUE(recorder.WaitFor(1));

  // The lambda captures the two interface pointers by reference, so both must stay alive until the
  // getter thread has finished with them.
  live_test::ExpectGettersBesideStream(
      recorder, [&feature, &hotPixel] { return CallEveryGetter(feature.Get(), hotPixel.Get()); });
  EXPECT_EQ(media->Stop(), S_OK);
}

}  // namespace
}  // namespace device_interfaces_test
