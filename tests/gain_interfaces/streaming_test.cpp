// The four interfaces' queries and getters called in a loop on a thread of their own while a real
// graph streams: frames keep coming, every call succeeds, and the graph stops.
#include "TarnCapture.h"
#include "tests/support/getters_beside_stream.h"

namespace gain_interfaces_test {
namespace {

// Four views of one capture filter, filled by querying the source filter in the test. The ComPtr
// members hold references, so the interfaces stay valid while the other thread calls through them.
// CallEveryGetter dereferences all four without a null check, so they have to be filled first.
struct Brightness {
  ComPtr<ITarnGain> gain;
  ComPtr<ITarnAutoFeatures> features;
  ComPtr<ITarnPhotometry> photometry;
  ComPtr<ITarnAutoFramerate> framerate;
};

// Every query and getter of the four interfaces once; the number of calls that did not succeed.
int CallEveryGetter(const Brightness& b) {
  // The calls overwrite the same few locals again and again. Only their return codes matter here,
  // and since the variables live on the stack of the calling thread, nothing is shared with the
  // streaming side.
  long v[4] = {};
  UINT mode = 0;
  TarnBool flag = false;
  double fps = 0.0;
  // Elements of a braced list are evaluated from left to right, and all of them before FailedCalls
  // runs, so one failing getter does not keep the later ones from being called.
  return live_test::FailedCalls({
      b.gain->Gain_IsMasterGainSupported(&flag),
      b.gain->Gain_IsRGBGainSupported(&flag),
      b.gain->Gain_GetHwGain(TARN_GAIN_MASTER, &v[0]),
      b.gain->Gain_GetHwGain(TARN_GAIN_BLUE, &v[0]),
      b.gain->Gain_GetHwGainDefaults(&v[0], &v[1], &v[2], &v[3]),
      b.gain->Gain_GetHwGainRange(TARN_GAIN_RED, &v[0], &v[1]),
      b.gain->Gain_GetHwGainFactor(TARN_GAIN_GREEN, &v[0]),
      b.gain->Gain_GetHwGainFactorDefaults(&v[0], &v[1], &v[2], &v[3]),
      b.gain->Gain_InquireHwGainFactor(TARN_GAIN_RED, 50, &v[0]),
      b.gain->Gain_GetHwGainFactorRange(TARN_GAIN_BLUE, &v[0], &v[1]),
      b.gain->Gain_IsGainBoostSupported(&flag),
      b.gain->Gain_GetGainBoostValue(&v[0]),
      b.features->GetAutoBrightnessReference(&v[0]),
      b.features->GetAutoBrightnessMaxExposure(&v[0]),
      b.features->GetAutoBrightnessMaxGain(&v[0]),
      b.features->GetAutoBrightnessSpeed(&v[0]),
      b.features->GetAutoBrightnessAOI(&v[0], &v[1], &v[2], &v[3]),
      b.features->GetAutoWBGainOffsets(&v[0], &v[1]),
      b.features->GetAutoWBGainRange(&v[0], &v[1]),
      b.features->GetAutoWBSpeed(&v[0]),
      b.features->GetAutoWBAOI(&v[0], &v[1], &v[2], &v[3]),
      b.photometry->Photometry_IsAutoGainSupported(&flag),
      b.photometry->Photometry_IsAutoGainEnabled(&flag),
      b.photometry->Photometry_GetAutoGainMode(&mode),
      b.photometry->Photometry_GetDefaultAutoGainMode(&mode),
      b.photometry->Photometry_GetSupportedAutoGainModes(&mode),
      b.photometry->Photometry_IsAutoShutterSupported(&flag),
      b.photometry->Photometry_IsAutoShutterEnabled(&flag),
      b.photometry->Photometry_GetAutoShutterMode(&mode),
      b.photometry->Photometry_GetDefaultAutoShutterMode(&mode),
      b.photometry->Photometry_GetSupportedAutoShutterModes(&mode),
      b.photometry->Photometry_IsAutoGainShutterSupported(&flag),
      b.photometry->Photometry_IsAutoGainShutterEnabled(&flag),
      b.framerate->AutoFramerateSensor_IsSupported(&flag),
      b.framerate->AutoFramerateSensor_IsEnabled(&flag),
      b.framerate->AutoFramerateDriver_IsSupported(&flag),
      b.framerate->AutoFramerateDriver_IsEnabled(&flag),
      b.framerate->AutoFramerate_GetFramerate(&fps),
  });
}

using StreamingTest = live_test::LiveGraphTest;

TEST_F(StreamingTest, GettersOnAnotherThreadLeaveTheStreamFlowingAndTheStopComplete) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  Brightness b;
  // The queries come before Run, and each ASSERT ends the test on failure, so the getter thread
  // never starts with an empty pointer.
  ASSERT_EQ(source.As(&b.gain), S_OK);
  ASSERT_EQ(source.As(&b.features), S_OK);
  ASSERT_EQ(source.As(&b.photometry), S_OK);
  ASSERT_EQ(source.As(&b.framerate), S_OK);
  // SUCCEEDED also lets S_FALSE through, which Run may answer while filters are still changing
  // state.
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  // Holds the getters back until the recorder has seen the stream begin, so they do not merely
  // race the start-up.
  ASSERT_TRUE(recorder.WaitFor(1));

  // The lambda borrows b by reference; b is a local of the test body and outlives the Stop below.
  live_test::ExpectGettersBesideStream(recorder, [&b] { return CallEveryGetter(b); });
  EXPECT_EQ(media->Stop(), S_OK);
}

}  // namespace
}  // namespace gain_interfaces_test
