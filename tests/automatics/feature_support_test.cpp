// Support checks of the command-style feature families: library version, probe command, caps.
#include <gtest/gtest.h>

#include "tests/automatics/automatics_fixture.h"

namespace automatics_tests {
namespace {

using automatics_tests::operator<<;

// One support question to one feature family, with the library version and scenario that decide
// it. The families answer through different library functions, so each row names the entry point
// whose calls are counted.
struct SupportCase {
  const char* name;
  const char* keys;
  DWORD version;
  int (*test)(const CTarn&);
  const char* entryPoint;
  int expected;
  // This is 0 when the version is too old to ask, and 1 when the library was asked, whatever it
  // answered.
  int calls;  // of the family's entry point
};

class Support : public CameraTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(Support, AsksTheLibraryOnlyFromItsVersionOn) {
  const SupportCase& c = GetParam();
  Open(c.keys, c.version);
  EXPECT_EQ(c.test(*camera), c.expected);
  // A result of 0 can come from the version or from the camera, and only the call count tells them
  // apart. On a library below the gate the entry point must not be called at all, while above it a
  // single call has to settle the question.
  EXPECT_EQ(CallsSinceOpen(c.entryPoint), c.calls);
}

// In these versions the second byte is the minor number: 0x0334 is 3.52, 0x033D is 3.61 and 0x0346
// is 3.70. A low half of FFFF, as in 0x0333FFFF, is the highest build of the minor version before,
// and so the last value a gate must refuse.
constexpr DWORD kV4 = 0x04000000;

// A gated family is tried three ways: at its first version it gives 1 after one call, just below
// it 0 after none, and on a camera without the feature 0 after one. The gates are 3.52 for focus,
// face detection and stabilization, 3.61 for zoom, scene presets and sharpness, and 3.70 for RGB
// models, colour temperature and trigger debounce. Automatic and manual focus share one entry
// point and differ by a bit: caps of 0x2 mean manual focus only, and 0x1 is enough for automatic
// focus.
INSTANTIATE_TEST_SUITE_P(
    Families, Support,
    ::testing::Values(
        SupportCase{"AutoFocus", "focus = 0xB", kV4, Call<&CTarn::IsAutoFocusSupported>, "tn_Focus", 1, 1},
        SupportCase{"AutoFocusAt3_52", "focus = 0x1", 0x03340000, Call<&CTarn::IsAutoFocusSupported>, "tn_Focus", 1, 1},
        SupportCase{"AutoFocusBefore3_52", "focus = 0xB", 0x0333FFFF, Call<&CTarn::IsAutoFocusSupported>, "tn_Focus", 0,
                    0},
        SupportCase{"AutoFocusCapsMissing", "focus = 0x2", kV4, Call<&CTarn::IsAutoFocusSupported>, "tn_Focus", 0, 1},
        SupportCase{"ManualFocus", "focus = 0x2", kV4, Call<&CTarn::IsManualFocusSupported>, "tn_Focus", 1, 1},
        SupportCase{"FocusAbsent", "focus = none", kV4, Call<&CTarn::IsManualFocusSupported>, "tn_Focus", 0, 1},
        SupportCase{"FaceDetection", "face_detection = 0x1", 0x03340000, Call<&CTarn::IsFaceDetectionSupported>,
                    "tn_FaceDetection", 1, 1},
        SupportCase{"FaceDetectionBefore3_52", "", 0x0333FFFF, Call<&CTarn::IsFaceDetectionSupported>,
                    "tn_FaceDetection", 0, 0},
        SupportCase{"FaceDetectionAbsent", "face_detection = none", kV4, Call<&CTarn::IsFaceDetectionSupported>,
                    "tn_FaceDetection", 0, 1},
        SupportCase{"Stabilization", "", 0x03340000, Call<&CTarn::IsImageStabilizationSupported>,
                    "tn_ImageStabilization", 1, 1},
        SupportCase{"StabilizationBefore3_52", "", 0x0333FFFF, Call<&CTarn::IsImageStabilizationSupported>,
                    "tn_ImageStabilization", 0, 0},
        SupportCase{"StabilizationAbsent", "stabilization = no", kV4, Call<&CTarn::IsImageStabilizationSupported>,
                    "tn_ImageStabilization", 0, 1},
        SupportCase{"Zoom", "", 0x033D0000, Call<&CTarn::IsDigitalZoomSupported>, "tn_Zoom", 1, 1},
        SupportCase{"ZoomBefore3_61", "", 0x033CFFFF, Call<&CTarn::IsDigitalZoomSupported>, "tn_Zoom", 0, 0},
        SupportCase{"ZoomAbsent", "zoom = no", kV4, Call<&CTarn::IsDigitalZoomSupported>, "tn_Zoom", 0, 1},
        SupportCase{"ScenePreset", "", 0x033D0000, Call<&CTarn::IsScenePresetSupported>, "tn_ScenePreset", 1, 1},
        SupportCase{"ScenePresetBefore3_61", "", 0x033CFFFF, Call<&CTarn::IsScenePresetSupported>, "tn_ScenePreset", 0,
                    0},
        SupportCase{"ScenePresetMaskZero", "scene_presets = 0", kV4, Call<&CTarn::IsScenePresetSupported>,
                    "tn_ScenePreset", 0, 1},
        SupportCase{"Sharpness", "", 0x033D0000, Call<&CTarn::IsSharpnessSupported>, "tn_Sharpness", 1, 1},
        SupportCase{"SharpnessBefore3_61", "", 0x033CFFFF, Call<&CTarn::IsSharpnessSupported>, "tn_Sharpness", 0, 0},
        SupportCase{"SharpnessAnswerZero", "sharpness = 0", kV4, Call<&CTarn::IsSharpnessSupported>, "tn_Sharpness", 0,
                    1},
        SupportCase{"Saturation", "", kV4, Call<&CTarn::IsSaturationSupported>, "tn_Saturation", 1, 1},
        SupportCase{"SaturationOnMono", "color = mono", kV4, Call<&CTarn::IsSaturationSupported>, "tn_Saturation", 0,
                    1},
        SupportCase{"RgbModel", "", 0x03460000, Call<&CTarn::IsRgbModelSupported>, "tn_ColorTemperature", 1, 1},
        SupportCase{"RgbModelBefore3_70", "", 0x0345FFFF, Call<&CTarn::IsRgbModelSupported>, "tn_ColorTemperature", 0,
                    0},
        SupportCase{"RgbModelMaskZero", "rgb_models = 0", kV4, Call<&CTarn::IsRgbModelSupported>, "tn_ColorTemperature",
                    0, 1},
        SupportCase{"ColorTemperature", "", 0x03460000, Call<&CTarn::IsColorTemperatureSupported>,
                    "tn_ColorTemperature", 1, 1},
        SupportCase{"ColorTemperatureBefore3_70", "", 0x0345FFFF, Call<&CTarn::IsColorTemperatureSupported>,
                    "tn_ColorTemperature", 0, 0},
        SupportCase{"ColorTemperatureAbsent", "color_temperature = no", kV4, Call<&CTarn::IsColorTemperatureSupported>,
                    "tn_ColorTemperature", 0, 1},
        SupportCase{"TriggerDebounce", "", 0x03460000, Call<&CTarn::IsTriggerDebounceSupported>, "tn_TriggerDebounce",
                    1, 1},
        SupportCase{"TriggerDebounceBefore3_70", "", 0x0345FFFF, Call<&CTarn::IsTriggerDebounceSupported>,
                    "tn_TriggerDebounce", 0, 0},
        SupportCase{"TriggerDebounceModesZero", "trigger_debounce_modes = 0", kV4,
                    Call<&CTarn::IsTriggerDebounceSupported>, "tn_TriggerDebounce", 0, 1}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CameraTest, CapsChecksNeedEveryBitOfTheMask) {
  // The caps 0x3 hold the bits 0x1 and 0x2. The mask 0x9 asks for 0x8 and 0x1, of which only 0x1
  // is there, so the answer is false; a check for any common bit would say true. For faces, 0x801
  // matches in full and 0x2 not at all.
  Open("focus = 0x3\nface_detection = 0x801");
  EXPECT_TRUE(camera->IsFocusCapable(0x3));
  EXPECT_FALSE(camera->IsFocusCapable(0x9));
  EXPECT_TRUE(camera->IsFaceDetectionCapable(0x801));
  EXPECT_FALSE(camera->IsFaceDetectionCapable(0x2));
}

// Before 3.52 the focus, face-detection and stabilisation operations exist only as refusals.
TEST_F(CameraTest, Before3_52FocusFaceAndStabilisationAreRefusedWithoutALibraryCall) {
  // This is the last version below 3.52. The empty scenario leaves the camera's features at their
  // defaults, so the refusals have to come from the version.
  Open("", 0x0333FFFF);
  INT value = 5;
  bool on = true;
  // Getters, setters and one-shot commands are mixed on purpose of coverage: each has to check the
  // version for itself. `value` and `on` only serve as places for outputs. All calls are made
  // before the loop compares their statuses, so one wrong answer does not keep the others from
  // being reported.
  const int statuses[] = {camera->SetAutoFocusEnabled(true),
                          camera->SetAutoFocus(1),
                          camera->GetAutoFocus(&on),
                          camera->GetAutoFocusStatus(&value),
                          camera->TriggerAutoFocusOnce(),
                          camera->GetAutoFocusRange(&value),
                          camera->SetAutoFocusRange(1),
                          camera->GetManualFocus(&value),
                          camera->SetManualFocus(10),
                          camera->GetManualFocusRange(&value, &value, &value),
                          camera->SetFaceDetectionEnabled(true),
                          camera->SetFaceDetectionSuspended(true),
                          camera->SetSearchAngleEnabled(true),
                          camera->GetSearchAngle(&value),
                          camera->SetSearchAngle(15),
                          camera->GetFaceList(&value, 4),
                          camera->GetNumFaces(&value),
                          camera->GetMaxNumFaces(&value),
                          camera->GetMaxNumOverlays(&value),
                          camera->SetMaxNumOverlays(2),
                          camera->GetOverlayLineWidth(&value),
                          camera->SetOverlayLineWidth(2),
                          camera->GetFaceDetectionResolution(&value, &value),
                          camera->SetImageStabilizationEnabled(true)};
  for (int status : statuses) EXPECT_EQ(status, kTnNotSupported);
  // An empty mask asks for no bits, so a bare mask comparison would be true for it. The false
  // expected for IsFocusCapable(0) and IsFaceDetectionCapable(0) shows that the version is checked
  // before the mask.
  const bool tests[] = {camera->IsFocusCapable(0),
                        camera->IsAutoFocusSupported(),
                        camera->IsManualFocusSupported(),
                        camera->IsAutoFocusEnabled(),
                        camera->IsFaceDetectionCapable(0),
                        camera->IsFaceDetectionSupported(),
                        camera->IsFaceDetectionEnabled(),
                        camera->IsFaceDetectionSuspended(),
                        camera->IsSearchAngleEnabled(),
                        camera->IsImageStabilizationSupported(),
                        camera->IsImageStabilizationEnabled()};
  for (bool test : tests) EXPECT_FALSE(test);
  // Call counts are not negative, so a sum of 0 means that none of the three entry points was
  // reached.
  EXPECT_EQ(simctl_GetCallCount("tn_Focus") + simctl_GetCallCount("tn_FaceDetection") +
                simctl_GetCallCount("tn_ImageStabilization"),
            0);
}

TEST_F(CameraTest, WithoutACameraFeatureOperationsAnswerOneAndTestsFalse) {
  Open("");
  // The camera is opened and closed again, so the object is used in its state after ExitCamera.
  // The log is cleared only then, because opening and closing may leave calls in it.
  camera->ExitCamera();
  simctl_ClearCallLog();
  INT value = 0;
  double factor = 0.0;
  RECT zone = {};
  // Without a camera these operations answer 1, which differs from kTnNotSupported: a caller can
  // tell a missing camera from a missing feature. Getters and setters from several families are
  // sampled, and the arguments are ordinary ones, so the closed camera is the only reason to
  // refuse.
  EXPECT_EQ(camera->GetManualFocus(&value), 1);
  EXPECT_EQ(camera->GetAutoFocusZone(&zone), 1);
  EXPECT_EQ(camera->SetZoomFactor(2.0), 1);
  EXPECT_EQ(camera->GetZoomFactor(&factor), 1);
  EXPECT_EQ(camera->GetSharpnessRange(&value, &value, &value), 1);
  EXPECT_EQ(camera->SetLensShadingModel(1), 1);
  EXPECT_EQ(camera->GetTriggerDebounceDelay(&value), 1);
  // Support tests have no status to return, so a closed camera looks the same as an absent
  // feature: false.
  EXPECT_FALSE(camera->IsAutoFocusSupported());
  EXPECT_FALSE(camera->IsTriggerDebounceSupported());
  // The whole log is checked, not one entry point, so the missing camera must be noticed before a
  // library call of whatever family.
  EXPECT_TRUE(testing_support::CallLog().empty());
}

}  // namespace
}  // namespace automatics_tests
