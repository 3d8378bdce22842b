// The nine interfaces' queries and getters called in a loop on a thread of their own while a real
// graph streams: frames keep coming, every call succeeds, and the graph stops.

#include "TarnCapture.h"
#include "tests/support/getters_beside_stream.h"

namespace colour_interfaces_test {
namespace {

constexpr int kLeastLoops = 3;

// Each member holds its own reference, so the interfaces stay alive for as long as the getter loop
// uses them. CallEveryGetter dereferences all nine without a null check.
struct Colour {
  ComPtr<ITarnColorConverter> converter;
  ComPtr<ITarnColorTemperature> color;
  ComPtr<ITarnSaturation> saturation;
  ComPtr<ITarnSharpness> sharpness;
  ComPtr<ITarnEdgeEnhancement> edge;
  ComPtr<ITarnAutoParameter> awb;
  ComPtr<ITarnCameraLUT> lut;
  ComPtr<ITarnFocus> focus;
  ComPtr<ITarnDigitalZoom> zoom;
};

// Every query and getter of the nine interfaces once; the number of calls that did not succeed.
int CallEveryGetter(const Colour& c) {
  // The outputs are scratch space that later calls overwrite, since only the results of the calls
  // count. Calls with several outputs still get a separate element for each one.
  long v[3] = {};
  UINT u[3] = {};
  double d[3] = {};
  TarnBool flag = false;
  RECT zone = {};
  POINT point = {};
  SIZE size = {};
  // Nine entries match the count of 9 passed to both weight getters.
  long weights[9] = {};
  // The zoom getter is given this array's size in bytes, 7 * 8 = 56, whereas the weight getters
  // take a number of entries.
  double factors[7] = {};
  // Each of the three tables has room for the full number of entries requested, because the getter
  // is asked for the maximum from index 0.
  double tables[3][TARN_CAMERA_LUT_MAX_ENTRIES] = {};
  UINT models = 0;
  // A braced list is evaluated from left to right and completely before FailedCalls starts, so one
  // failing getter does not keep the later ones from running. The order also makes the comma
  // expression in the list work: models is set to 0 first, and the value entered in the list is
  // the result of the call after it.
  return live_test::FailedCalls({
      c.converter->ColorConverter_GetCurrentMode(&v[0]),
      c.converter->ColorConverter_GetDefaultMode(&v[0]),
      c.converter->ColorConverter_GetSupportedModes(&v[0]),
      c.color->RGBModel_IsSupported(&flag),
      c.color->RGBModel_GetMode(&v[0]),
      c.color->RGBModel_GetDefaultMode(&v[0]),
      c.color->RGBModel_GetSupportedModes(&v[0]),
      c.color->ColorTemperature_IsSupported(&flag),
      c.color->ColorTemperature_GetValue(&u[0]),
      c.color->ColorTemperature_GetDefaultValue(&u[0]),
      c.color->ColorTemperature_GetRange(&u[0], &u[1], &u[2]),
      c.color->ColorTemperature_GetLensShadingModel(&u[0]),
      c.color->ColorTemperature_GetLensShadingModelSupported(&u[0]),
      c.color->ColorTemperature_GetLensShadingModelDefault(&u[0]),
      c.saturation->Saturation_IsSupported(&flag),
      c.saturation->Saturation_GetValue(&v[0]),
      c.saturation->Saturation_GetDefaultValue(&v[0]),
      c.saturation->Saturation_GetRange(&v[0], &v[1], &v[2]),
      c.sharpness->Sharpness_IsSupported(&flag),
      c.sharpness->Sharpness_GetValue(&v[0]),
      c.sharpness->Sharpness_GetDefaultValue(&v[0]),
      c.sharpness->Sharpness_GetRange(&v[0], &v[1], &v[2]),
      c.edge->GetEdgeEnhancementRange(&u[0], &u[1], &u[2]),
      c.edge->GetEdgeEnhancementDefault(&u[0]),
      c.edge->GetEdgeEnhancement(&u[0]),
      c.awb->AutoParameter_GetSupportedAWBTypes(&u[0]),
      c.awb->AutoParameter_GetAWBType(&u[0]),
      c.awb->AutoParameter_GetEnableAWB(&u[0]),
      (models = 0, c.awb->AutoParameter_GetSupportedRGBColorModelAWB(&models)),
      c.awb->AutoParameter_GetRGBColorModelAWB(&u[0]),
      c.lut->GetCameraLUT(0, TARN_CAMERA_LUT_MAX_ENTRIES, tables[0], tables[1], tables[2]),
      c.focus->Focus_IsSupported(&flag),
      c.focus->Focus_GetAutoFocus(&flag),
      c.focus->Focus_GetAutoFocusStatus(&v[0]),
      c.focus->Focus_GetManualFocus(&u[0]),
      c.focus->Focus_GetManualFocusRange(&u[0], &u[1], &u[2]),
      c.focus->Focus_GetAutoFocusZone(&zone),
      c.focus->Focus_GetAutoFocusZoneDefault(&zone),
      c.focus->Focus_GetAutoFocusZonePosMin(&point),
      c.focus->Focus_GetAutoFocusZonePosMax(&point),
      c.focus->Focus_GetAutoFocusZonePosInc(&point),
      c.focus->Focus_GetAutoFocusZoneSizeMin(&size),
      c.focus->Focus_GetAutoFocusZoneSizeMax(&size),
      c.focus->Focus_GetAutoFocusZoneSizeInc(&size),
      c.focus->Focus_GetAutoFocusZoneWeight(9, weights),
      c.focus->Focus_GetAutoFocusZoneWeightDefault(9, weights),
      c.focus->Focus_GetAutoFocusZoneWeightCount(&u[0]),
      c.zoom->DigitalZoom_IsSupported(&flag),
      c.zoom->DigitalZoom_GetNumZoomFactors(&u[0]),
      c.zoom->DigitalZoom_GetZoomFactors(factors, sizeof(factors)),
      c.zoom->DigitalZoom_GetZoomFactor(&d[0]),
      c.zoom->DigitalZoom_GetZoomFactorDefault(&d[0]),
      c.zoom->DigitalZoom_GetZoomFactorRange(&d[0], &d[1], &d[2]),
  });
}

using StreamingTest = live_test::LiveGraphTest;

// The automatic focus and white balance are on, so the frames the getters run beside move them.
TEST_F(StreamingTest, GettersOnAnotherThreadLeaveTheStreamFlowingAndTheStopComplete) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  Colour c;
  // These are assertions because a missing interface must end the test here; otherwise the getter
  // loop would call through a null pointer.
  ASSERT_EQ(source.As(&c.converter), S_OK);
  ASSERT_EQ(source.As(&c.color), S_OK);
  ASSERT_EQ(source.As(&c.saturation), S_OK);
  ASSERT_EQ(source.As(&c.sharpness), S_OK);
  ASSERT_EQ(source.As(&c.edge), S_OK);
  ASSERT_EQ(source.As(&c.awb), S_OK);
  ASSERT_EQ(source.As(&c.lut), S_OK);
  ASSERT_EQ(source.As(&c.focus), S_OK);
  ASSERT_EQ(source.As(&c.zoom), S_OK);
  // Both automatics are switched on before the graph runs, so they are already active when the
  // first frame arrives. The lens check at the end depends on the focus being on.
  ASSERT_EQ(c.focus->Focus_SetAutoFocus(true), S_OK);
  ASSERT_EQ(c.awb->AutoParameter_SetEnableAWB(1), S_OK);
  // Run may return S_FALSE while the graph is still changing state, which is a success too, so the
  // test does not insist on S_OK.
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  // Waiting for one recorded frame makes the getters start beside a stream that is already
  // flowing, not beside one still starting up.
  ASSERT_TRUE(recorder.WaitFor(1));

  // The lambda borrows c by reference, so the loop must have finished with it before this test
  // body ends and releases the interfaces.
  live_test::ExpectGettersBesideStream(
      recorder, [&c] { return CallEveryGetter(c); }, kLeastLoops);
  EXPECT_EQ(media->Stop(), S_OK);
  // The position is read after the stop, so it is where the live frames left the lens. The
  // comparison is strict: a lens resting at 500 fails.
  EXPECT_GT(testing_support::CameraState().focusPosition, 500) << "the automatic focus moved the lens while live";
}

}  // namespace
}  // namespace colour_interfaces_test
