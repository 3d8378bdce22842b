// The seven interfaces' queries and getters called in a loop on a thread of their own while a
// real graph streams with face detection and the sensor's white balance on: frames keep coming,
// every call succeeds, and the graph stops.

#include "TarnCapture.h"
#include "tests/support/getters_beside_stream.h"

namespace sensor_interfaces_test {
namespace {

struct Sensor {
  ComPtr<ITarnSensorAWB> awb;
  ComPtr<ITarnAutoContrast> contrast;
  ComPtr<ITarnAutoBacklight> backlight;
  ComPtr<ITarnAntiFlicker> flicker;
  ComPtr<ITarnScenePreset> scene;
  ComPtr<ITarnImageStabilization> stabilization;
  ComPtr<ITarnFaceDetection> faces;
};

// Every query and getter of the seven interfaces once; the number of calls that did not succeed.
int CallEveryGetter(const Sensor& s) {
  UINT u[2] = {};
  double d[3] = {};
  TarnBool flag = false;
  TARN_FACE_LIST list = {};
  list.entrySize = sizeof(TARN_FACE_INFO);
  list.entryCount = 1;
  return live_test::FailedCalls({
      s.awb->SensorAWB_IsSupported(&flag),
      s.awb->SensorAWB_IsEnabled(&flag),
      s.awb->SensorAWB_GetMode(&u[0]),
      s.awb->SensorAWB_GetSupportedModes(&u[0]),
      s.contrast->AutoContrast_IsSupported(&flag),
      s.contrast->AutoContrast_IsEnabled(&flag),
      s.contrast->AutoContrast_GetValue(&d[0]),
      s.contrast->AutoContrast_GetDefaultValue(&d[0]),
      s.contrast->AutoContrast_GetRange(&d[0], &d[1], &d[2]),
      s.backlight->AutoBacklight_IsSupported(&flag),
      s.backlight->AutoBacklight_IsEnabled(&flag),
      s.flicker->AntiFlicker_IsSupported(&flag),
      s.flicker->AntiFlicker_GetMode(&u[0]),
      s.flicker->AntiFlicker_GetDefaultMode(&u[0]),
      s.flicker->AntiFlicker_GetSupportedModes(&u[0]),
      s.scene->ScenePreset_IsSupported(&flag),
      s.scene->ScenePreset_GetMode(&u[0]),
      s.scene->ScenePreset_GetDefaultMode(&u[0]),
      s.scene->ScenePreset_GetSupportedModes(&u[0]),
      s.stabilization->ImgStab_IsSupported(&flag),
      s.stabilization->ImgStab_IsEnabled(&flag),
      s.faces->FDT_IsSupported(&flag),
      s.faces->FDT_IsEnabled(&flag),
      s.faces->FDT_IsSuspended(&flag),
      s.faces->FDT_IsSearchAngleEnabled(&flag),
      s.faces->FDT_GetSearchAngle(&u[0]),
      s.faces->FDT_GetFaceList(&list, sizeof(list)),
      s.faces->FDT_GetNumFaces(&u[0]),
      s.faces->FDT_GetMaxNumFaces(&u[0]),
      s.faces->FDT_GetMaxNumOvl(&u[0]),
      s.faces->FDT_GetLineWidthOvl(&u[0]),
      s.faces->FDT_GetResolution(&u[0], &u[1]),
  });
}

using StreamingTest = live_test::LiveGraphTest;

TEST_F(StreamingTest, GettersOnAnotherThreadLeaveTheStreamFlowingAndTheStopComplete) {
  UseSmallCamera(0);
  CreateFilter();
  ConnectGrabberChain();
  Sensor s;
  ASSERT_EQ(source.As(&s.awb), S_OK);
  ASSERT_EQ(source.As(&s.contrast), S_OK);
  ASSERT_EQ(source.As(&s.backlight), S_OK);
  ASSERT_EQ(source.As(&s.flicker), S_OK);
  ASSERT_EQ(source.As(&s.scene), S_OK);
  ASSERT_EQ(source.As(&s.stabilization), S_OK);
  ASSERT_EQ(source.As(&s.faces), S_OK);
  ASSERT_EQ(s.faces->FDT_Enable(true), S_OK);
  ASSERT_EQ(s.awb->SensorAWB_Enable(true), S_OK);
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_TRUE(recorder.WaitFor(1));

  live_test::ExpectGettersBesideStream(recorder, [&s] { return CallEveryGetter(s); });
  EXPECT_EQ(media->Stop(), S_OK);
}

}  // namespace
}  // namespace sensor_interfaces_test
