// Values, ranges and defaults of the command-style feature families, and their edge cases.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/automatics/automatics_fixture.h"

namespace automatics_tests {
namespace {

using automatics_tests::operator<<;

using testing_support::CallsOf;

// One row of the Ranged table. Lambdas without captures convert to these plain function pointers,
// so one test body can drive families whose methods have different names. A null pointer makes the
// body skip that read.
struct RangedCase {
  const char* name;
  int (*get)(const CTarn&, INT*);
  int (*set)(const CTarn&, INT);
  int (*standard)(const CTarn&, INT*);           // null: the family has no default read
  int (*range)(const CTarn&, INT*, INT*, INT*);  // null: no range read
  // expectedDefault is also checked against the first plain read, so a freshly opened camera must
  // already stand at its default. The range fields count only when range is set; the zeros in the
  // SearchAngle and MaxNumOverlays rows just fill the places.
  INT expectedDefault, min, max, increment;
  // refused need not lie outside the range, it only has to draw status 125. ColorTemperature uses
  // 6550, inside 2000 to 10000 but off the step of 100. accepted must differ from expectedDefault,
  // or the last read would prove nothing.
  INT accepted, refused;
};

class Ranged : public CameraTest, public ::testing::WithParamInterface<RangedCase> {};

TEST_P(Ranged, ReadsItsRangeAndDefaultAndRefusesValuesOutsideIt) {
  const RangedCase& c = GetParam();
  Open("");
  // No row expects -99, so a call that answers 0 without writing its output still fails the
  // comparison.
  INT value = -99, min = -99, max = -99, increment = -99;
  if (c.range) {
    EXPECT_EQ(c.range(*camera, &min, &max, &increment), 0);
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
    EXPECT_EQ(increment, c.increment);
  }
  if (c.standard) {
    EXPECT_EQ(c.standard(*camera, &value), 0);
    EXPECT_EQ(value, c.expectedDefault);
  }
  EXPECT_EQ(c.get(*camera, &value), 0);
  EXPECT_EQ(value, c.expectedDefault);
  EXPECT_EQ(c.set(*camera, c.accepted), 0);
  // The refused set must leave the earlier value in force. For ManualFocus, 250 is taken, 1001 is
  // above the maximum of 1000 and answers 125, and the read still gives 250.
  EXPECT_EQ(c.set(*camera, c.refused), 125);
  EXPECT_EQ(c.get(*camera, &value), 0);
  EXPECT_EQ(value, c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Families, Ranged,
    ::testing::Values(
        RangedCase{"ManualFocus", [](const CTarn& t, INT* v) { return t.GetManualFocus(v); },
                   [](const CTarn& t, INT v) { return t.SetManualFocus(v); }, nullptr,
                   [](const CTarn& t, INT* a, INT* b, INT* c) { return t.GetManualFocusRange(a, b, c); }, 500, 0, 1000,
                   1, 250, 1001},
        RangedCase{"Sharpness", [](const CTarn& t, INT* v) { return t.GetSharpness(v); },
                   [](const CTarn& t, INT v) { return t.SetSharpness(v); },
                   [](const CTarn& t, INT* v) { return t.GetDefaultSharpness(v); },
                   [](const CTarn& t, INT* a, INT* b, INT* c) { return t.GetSharpnessRange(a, b, c); }, 0, -5, 10, 1, 7,
                   11},
        RangedCase{"Saturation", [](const CTarn& t, INT* v) { return t.GetSaturation(v); },
                   [](const CTarn& t, INT v) { return t.SetSaturation(v); },
                   [](const CTarn& t, INT* v) { return t.GetDefaultSaturation(v); },
                   [](const CTarn& t, INT* a, INT* b, INT* c) { return t.GetSaturationRange(a, b, c); }, 100, 0, 200, 1,
                   150, -1},
        RangedCase{"ColorTemperature", [](const CTarn& t, INT* v) { return t.GetColorTemperature(v); },
                   [](const CTarn& t, INT v) { return t.SetColorTemperature(v); },
                   [](const CTarn& t, INT* v) { return t.GetDefaultColorTemperature(v); },
                   [](const CTarn& t, INT* a, INT* b, INT* c) { return t.GetColorTemperatureRange(a, b, c); }, 5000,
                   2000, 10000, 100, 6500, 6550},
        RangedCase{"TriggerDebounceDelay", [](const CTarn& t, INT* v) { return t.GetTriggerDebounceDelay(v); },
                   [](const CTarn& t, INT v) { return t.SetTriggerDebounceDelay(v); },
                   [](const CTarn& t, INT* v) { return t.GetDefaultTriggerDebounceDelay(v); },
                   [](const CTarn& t, INT* a, INT* b, INT* c) { return t.GetTriggerDebounceDelayRange(a, b, c); }, 1, 1,
                   20, 1, 12, 0},
        RangedCase{"SearchAngle", [](const CTarn& t, INT* v) { return t.GetSearchAngle(v); },
                   [](const CTarn& t, INT v) { return t.SetSearchAngle(v); }, nullptr, nullptr, 0, 0, 0, 0, 30, 40},
        RangedCase{"MaxNumOverlays", [](const CTarn& t, INT* v) { return t.GetMaxNumOverlays(v); },
                   [](const CTarn& t, INT v) { return t.SetMaxNumOverlays(v); }, nullptr, nullptr, 16, 0, 0, 0, 4, 17}),
    [](const auto& info) { return CaseName(info.param.name); });

struct ModeCase {
  const char* name;
  int (*supported)(const CTarn&, INT*);
  int (*standard)(const CTarn&, INT*);
  int (*get)(const CTarn&, INT*);
  int (*set)(const CTarn&, INT);
  // One bit for each mode on offer: 0x7 stands for the modes 1, 2 and 4. The test expects 1 as the
  // default and sets 2, so a row's mask needs both of these bits.
  INT supportedModes;
};

class Mode : public CameraTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Mode, ChoosesAmongTheSupportedModes) {
  const ModeCase& c = GetParam();
  Open("");
  INT value = -99;
  EXPECT_EQ(c.supported(*camera, &value), 0);
  EXPECT_EQ(value, c.supportedModes);
  EXPECT_EQ(c.standard(*camera, &value), 0);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(c.set(*camera, 2), 0);
  // 3 is 1 | 2, and both bits are in each row's mask, even in the 0x3 of LensShading. It is
  // refused because a set takes a single mode, not a combination; mode 2 stays in force.
  EXPECT_EQ(c.set(*camera, 3), 125);
  EXPECT_EQ(c.get(*camera, &value), 0);
  EXPECT_EQ(value, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Families, Mode,
    ::testing::Values(ModeCase{"ScenePreset", [](const CTarn& t, INT* v) { return t.GetSupportedScenePresets(v); },
                               [](const CTarn& t, INT* v) { return t.GetDefaultScenePreset(v); },
                               [](const CTarn& t, INT* v) { return t.GetScenePreset(v); },
                               [](const CTarn& t, INT v) { return t.SetScenePreset(v); }, 0xF},
                      ModeCase{"RgbModel", [](const CTarn& t, INT* v) { return t.GetSupportedRgbModels(v); },
                               [](const CTarn& t, INT* v) { return t.GetDefaultRgbModel(v); },
                               [](const CTarn& t, INT* v) { return t.GetRgbModel(v); },
                               [](const CTarn& t, INT v) { return t.SetRgbModel(v); }, 0x7},
                      ModeCase{"LensShading", [](const CTarn& t, INT* v) { return t.GetSupportedLensShadingModels(v); },
                               [](const CTarn& t, INT* v) { return t.GetDefaultLensShadingModel(v); },
                               [](const CTarn& t, INT* v) { return t.GetLensShadingModel(v); },
                               [](const CTarn& t, INT v) { return t.SetLensShadingModel(v); }, 0x3},
                      ModeCase{"TriggerDebounceMode",
                               [](const CTarn& t, INT* v) { return t.GetSupportedTriggerDebounceModes(v); },
                               [](const CTarn& t, INT* v) { return t.GetDefaultTriggerDebounceMode(v); },
                               [](const CTarn& t, INT* v) { return t.GetTriggerDebounceMode(v); },
                               [](const CTarn& t, INT v) { return t.SetTriggerDebounceMode(v); }, 0xF}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(CameraTest, FeatureOutputsAreClearedFirstWhereTheFamilySaysSo) {
  Open("scene_presets = none\nsharpness = none\nzoom = no");
  INT preset = 9, sharpness = 9, count = 9, min = 9;
  EXPECT_EQ(camera->GetScenePreset(&preset), kTnNotSupported);
  EXPECT_EQ(camera->GetSharpness(&sharpness), kTnNotSupported);
  EXPECT_EQ(camera->GetNumZoomFactors(&count), kTnNotSupported);
  EXPECT_EQ(camera->GetSharpnessRange(&min, nullptr, nullptr), kTnNotSupported);
  // The outputs started at 9, so a single one left standing beside three zeros would give 9. The
  // range read clears the minimum although the other two pointers are null.
  EXPECT_EQ(preset + sharpness + count + min, 0);
}

TEST_F(CameraTest, RangeChainsEndAtTheFirstFailingCommand) {
  Open("");
  INT min = -1, max = -1, increment = -1;
  // The probe and the minimum run; the maximum fails.
  simctl_InjectStatusAfter("tn_Sharpness", 2, 1, 61);
  EXPECT_EQ(camera->GetSharpnessRange(&min, &max, &increment), 61);
  EXPECT_EQ(min, -5);
  // max and increment started at -1, so the zeros show that the outputs are cleared before the
  // first value is read. The increment command is not sent once the maximum has failed, which
  // leaves three calls: probe, minimum, maximum.
  EXPECT_EQ(max, 0);
  EXPECT_EQ(increment, 0);
  EXPECT_EQ(CallsSinceOpen("tn_Sharpness"), 3);
}

TEST_F(CameraTest, FocusCaps3RefusesTheAutoFocusRangeButNotTheManualFocus) {
  Open("focus = 0x3");
  INT value = -1;
  EXPECT_EQ(camera->GetAutoFocusRange(&value), kTnNotSupported);
  // Unlike the sharpness reads, this refusal leaves the output as it was.
  EXPECT_EQ(value, -1);
  EXPECT_EQ(camera->GetManualFocus(&value), 0);
  EXPECT_EQ(value, 500);
  auto calls = CallsOf("tn_Focus");
  // The refused range read stops after its probe; the manual focus read adds a probe and then its
  // command.
  ASSERT_EQ(calls.size(), 3u) << "probe, probe, command 8";
  // rfind with position 0 tests for a prefix. The entry goes on with an address, which can differ
  // from run to run, so only the fixed part is compared.
  EXPECT_EQ(calls[2].rfind("tn_Focus(1, 8, 0x", 0), 0u) << calls[2];
}

TEST_F(CameraTest, AutoFocusSwitchAndItsCommands) {
  Open("");
  EXPECT_EQ(camera->SetAutoFocusEnabled(true), 0);
  EXPECT_TRUE(camera->IsAutoFocusEnabled());
  EXPECT_EQ(camera->SetAutoFocus(0x101), 0) << "low byte 1: on";
  bool on = false;
  EXPECT_EQ(camera->GetAutoFocus(&on), 0);
  EXPECT_TRUE(on);
  EXPECT_EQ(camera->SetAutoFocus(2), 0) << "low byte 2: off";
  EXPECT_FALSE(camera->IsAutoFocusEnabled());
  INT range = 0;
  EXPECT_EQ(camera->SetAutoFocusRange(2), 0);
  EXPECT_EQ(camera->SetAutoFocusRange(4), 125);
  EXPECT_EQ(camera->GetAutoFocusRange(&range), 0);
  EXPECT_EQ(range, 2);
  INT status = -1;
  EXPECT_EQ(camera->TriggerAutoFocusOnce(), 0);
  EXPECT_EQ(camera->GetAutoFocusStatus(&status), 0);
  EXPECT_EQ(status, 1);
  auto calls = CallsOf("tn_Focus");
  // Looked up anywhere in the log, so the number of probes and commands before it does not matter.
  // The null and 0 show that command 15 carries no data.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "tn_Focus(1, 15, null, 0) -> 0"), calls.end());
}

TEST_F(CameraTest, GetAutoFocusReportsFalseAndTheStatusWhenCommand3Fails) {
  Open("");
  ASSERT_EQ(camera->SetAutoFocusEnabled(true), 0);
  // Lets one more tn_Focus call through and fails the next with 64. The one let through is the
  // probe, so the failure hits the read command itself. on starts true, so false proves that the
  // method wrote it despite the failure.
  simctl_InjectStatusAfter("tn_Focus", 1, 1, 64);
  bool on = true;
  EXPECT_EQ(camera->GetAutoFocus(&on), 64);
  EXPECT_FALSE(on);
}

TEST_F(CameraTest, FocusZoneOperationsNeedOnlyAnOpenCamera) {
  Open("focus = 0\nmax_width = 1280\nmax_height = 1024", 0x03000000);
  RECT zone = {};
  // With focus = 0 the zone calls still answer 0. The default zone is centred and has half the
  // sensor's width and height: 1280 / 4 = 320 to 960 across, 1024 / 4 = 256 to 768 down.
  EXPECT_EQ(camera->GetDefaultAutoFocusZone(&zone), 0);
  EXPECT_EQ(zone.left, 320);
  EXPECT_EQ(zone.top, 256);
  EXPECT_EQ(zone.right, 960);
  EXPECT_EQ(zone.bottom, 768);
  EXPECT_EQ(camera->SetAutoFocusZone(RECT{100, 50, 300, 250}), 0);
  EXPECT_EQ(camera->GetAutoFocusZone(&zone), 0);
  EXPECT_EQ(zone.left, 100);
  EXPECT_EQ(zone.right, 300);
  EXPECT_EQ(zone.bottom, 250);
  auto calls = CallsOf("tn_Focus");
  EXPECT_EQ(calls.size(), 3u) << "no probe in front of the zone commands";
  EXPECT_EQ(camera->SetAutoFocusZone(RECT{1200, 0, 1400, 100}), 125) << "outside the sensor";
  RECT unchanged = zone;
  simctl_InjectStatus("tn_Focus", 1, 1);
  EXPECT_EQ(camera->GetAutoFocusZone(&unchanged), 1);
  EXPECT_EQ(unchanged.left, zone.left) << "written only on status 0";

  POINT pair = {-1, -1};
  // The greatest position is the sensor size less the smallest zone: 1280 - 32 = 1248 and 1024 -
  // 32 = 992. pair is not reset between rounds, but neighbouring rows expect different values, so
  // a call that leaves it alone is caught.
  const struct {
    int (CTarn::*get)(POINT*) const;
    LONG x, y;
  } pairs[] = {{&CTarn::GetAutoFocusZonePosMin, 0, 0},        {&CTarn::GetAutoFocusZonePosMax, 1248, 992},
               {&CTarn::GetAutoFocusZonePosInc, 2, 2},        {&CTarn::GetAutoFocusZoneSizeMin, 32, 32},
               {&CTarn::GetAutoFocusZoneSizeMax, 1280, 1024}, {&CTarn::GetAutoFocusZoneSizeInc, 2, 2}};
  for (const auto& p : pairs) {
    EXPECT_EQ(((*camera).*p.get)(&pair), 0);
    EXPECT_EQ(pair.x, p.x);
    EXPECT_EQ(pair.y, p.y);
  }

  INT count = 0;
  ASSERT_EQ(camera->GetAutoFocusZoneWeightCount(&count), 0);
  // The arrays below have nine places and the calls pass 9 as their length, so another count must
  // end the test here.
  ASSERT_EQ(count, 9);
  INT weights[9] = {}, defaults[9] = {};
  const INT wanted[9] = {0, 10, 20, 30, 100, 30, 20, 10, 0};
  EXPECT_EQ(camera->SetAutoFocusZoneWeights(9, wanted), 0);
  EXPECT_EQ(camera->GetAutoFocusZoneWeights(9, weights), 0);
  EXPECT_EQ(camera->GetDefaultAutoFocusZoneWeights(9, defaults), 0);
  EXPECT_EQ(weights[1], 10);
  EXPECT_EQ(weights[4], 100);
  // The default read is not touched by the weights just set: index 1 gives 100 here and 10 in the
  // current weights.
  EXPECT_EQ(defaults[1], 100);
  EXPECT_EQ(camera->GetAutoFocusZoneWeights(4, weights), 125) << "the library wants the whole grid";
  EXPECT_EQ(camera->GetAutoFocusZoneWeights(-1, weights), -1);
}

TEST_F(CameraTest, FaceDetectionSwitchesSendTheirCommands) {
  Open("");
  EXPECT_EQ(camera->SetFaceDetectionEnabled(true), 0);
  EXPECT_TRUE(camera->IsFaceDetectionEnabled());
  EXPECT_EQ(camera->SetFaceDetectionSuspended(true), 0);
  EXPECT_TRUE(camera->IsFaceDetectionSuspended());
  simctl_ClearCallLog();
  EXPECT_EQ(camera->SetFaceDetectionSuspended(false), 0);
  auto calls = CallsOf("tn_FaceDetection");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], "tn_FaceDetection(1, 13, null, 0) -> 0");
  EXPECT_FALSE(camera->IsFaceDetectionSuspended());
  EXPECT_EQ(camera->SetSearchAngleEnabled(true), 0);
  EXPECT_TRUE(camera->IsSearchAngleEnabled());

  INT width = 0, height = 0, faces = -1, maxFaces = 0;
  EXPECT_EQ(camera->GetFaceDetectionResolution(&width, &height), 0);
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 1024);
  EXPECT_EQ(camera->GetNumFaces(&faces), 0);
  EXPECT_EQ(faces, 0);
  EXPECT_EQ(camera->GetMaxNumFaces(&maxFaces), 0);
  EXPECT_EQ(maxFaces, 16);
  EXPECT_EQ(camera->SetOverlayLineWidth(9), 125);
}

TEST_F(CameraTest, FaceDetectionWithoutOverlaysRefusesTheOverlayOperations) {
  // With 0x1 faces can still be counted, but the overlay count and the search angle are refused,
  // so support is decided for parts of the family and not for the whole.
  Open("face_detection = 0x1");
  INT value = 0;
  EXPECT_EQ(camera->GetMaxNumOverlays(&value), kTnNotSupported);
  EXPECT_EQ(camera->SetSearchAngle(15), kTnNotSupported);
  EXPECT_EQ(camera->GetNumFaces(&value), 0);
}

TEST_F(CameraTest, StabilisationFollowsItsSwitch) {
  Open("");
  EXPECT_FALSE(camera->IsImageStabilizationEnabled());
  EXPECT_EQ(camera->SetImageStabilizationEnabled(true), 0);
  EXPECT_TRUE(camera->IsImageStabilizationEnabled());
  EXPECT_EQ(camera->SetImageStabilizationEnabled(false), 0);
  EXPECT_FALSE(camera->IsImageStabilizationEnabled());
}

TEST_F(CameraTest, ZoomListsItsFactorsAndTakesOnlyThose) {
  Open("");
  INT count = 0;
  ASSERT_EQ(camera->GetNumZoomFactors(&count), 0);
  ASSERT_EQ(count, 7);
  double factors[7] = {};
  // The second argument is a size in bytes, 7 * 8 = 56 with the usual eight-byte double, not the
  // number of factors.
  EXPECT_EQ(camera->GetZoomFactors(factors, sizeof(factors)), 0);
  // Seven factors from 1.0 to 4.0 in steps of 0.5 put 4.0 at index 6. Multiples of 0.5 are exact
  // in a double, so plain EXPECT_EQ is enough.
  EXPECT_EQ(factors[6], 4.0);
  double min = 0, max = 0, increment = 0, factor = 0;
  EXPECT_EQ(camera->GetZoomFactorRange(&min, &max, &increment), 0);
  EXPECT_EQ(min, 1.0);
  EXPECT_EQ(max, 4.0);
  EXPECT_EQ(increment, 0.5);
  EXPECT_EQ(camera->GetDefaultZoomFactor(&factor), 0);
  EXPECT_EQ(factor, 1.0);
  EXPECT_EQ(camera->SetZoomFactor(2.5), 0);
  // 2.25 is within 1.0 to 4.0 but falls between the listed 2.0 and 2.5, so it is refused and 2.5
  // stays.
  EXPECT_EQ(camera->SetZoomFactor(2.25), 125);
  EXPECT_EQ(camera->GetZoomFactor(&factor), 0);
  EXPECT_EQ(factor, 2.5);
}

TEST_F(CameraTest, TheRgbModelSettingIsTheObjectsOwn) {
  Open("");
  EXPECT_EQ(camera->GetRgbModelSetting(), 0);
  // Unlike SetRgbModel, which answers 125 to 3, this stores the number without asking the library.
  // The empty log below also relies on Open leaving no entries behind.
  camera->SetRgbModelSetting(3);
  EXPECT_EQ(camera->GetRgbModelSetting(), 3);
  EXPECT_TRUE(testing_support::CallLog().empty());
}

TEST_F(CameraTest, LensShadingNeedsNoVersionOrProbe) {
  Open("", 0x03000000);
  INT model = 0;
  EXPECT_EQ(camera->GetLensShadingModel(&model), 0);
  EXPECT_EQ(model, 1);
  // Lens shading travels through tn_ColorTemperature. A single call means that nothing is asked
  // there before the read itself.
  EXPECT_EQ(CallsSinceOpen("tn_ColorTemperature"), 1);
  Open("lens_shading_models = none");
  EXPECT_EQ(camera->SetLensShadingModel(1), kTnNotSupported) << "the library's own refusal";
}

}  // namespace
}  // namespace automatics_tests
