// The camera object's pixel clock, frame rate and exposure operations, against the simulator.
#include "tests/geometry/geometry_fixture.h"

namespace {

using geometry_test::CameraTest;
using geometry_test::CaseName;
using geometry_test::ShapeCase;
using geometry_test::Str;

std::string Triple(int status, double a, double b, double c) {
  return Str(status) + " " + Str(a) + "," + Str(b) + "," + Str(c);
}

// The outputs start at 0, so a call that fails without writing them reads as "0,0,0" after its
// status.
std::string RangeOf(CTarn& c, int (CTarn::*read)(double*, double*, double*) const) {
  double min = 0, max = 0, inc = 0;
  int status = (c.*read)(&min, &max, &inc);
  return Triple(status, min, max, inc);
}

// The third number is the default clock, not an increment as in RangeOf.
std::string PixelClockRangeOf(CTarn& c) {
  int min = 0, max = 0, def = 0;
  int status = c.GetPixelClockRange(&min, &max, &def);
  return Str(status) + " " + Str(min) + "," + Str(max) + "," + Str(def);
}

// The outputs start at 7, a value no expected result contains, so a field that the call forgets to
// write shows up in the string.
std::string TimingDefaultsOf(CTarn& c) {
  int clock = 7;
  double fps = 7, exposure = 7;
  int status = c.GetTimingDefaults(&clock, &fps, &exposure);
  return Str(status) + " " + Str(clock) + "," + Str(fps) + "," + Str(exposure);
}

// Takes the setter as a template argument, so SetFrameRate and SetExposure share one helper. taken
// is the value the setter reports back, and it stays 0 if nothing is written.
template <int (CTarn::*Set)(double, double*)>
std::string SetAndReport(CTarn& c, double value) {
  double taken = 0;
  int status = (c.*Set)(value, &taken);
  return Str(status) + " " + Str(taken);
}

// The prepared camera: the default colour camera, 1280 x 1024 at 40 MHz, 25 fps, 10 ms.
class TimingShapes : public CameraTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TimingShapes, AnswersWithCameraWithoutCameraAndOnFailure) {
  // Opening is passed as a callable, so the camera is still closed when CheckShape starts and the
  // answers without a camera can be tested.
  geometry_test::CheckShape(*camera, GetParam(), [this] { Open(); });
}

// Each row gives the operation, its answer with a camera and without one, the library entry made
// to fail, the injected status, the answer then, and whether the library is called without a
// camera. Some getters name a setter's entry, because that is the call they read through. The
// numbers follow from the prepared camera: 65535 lines x 37.5 us = 2.45756 s, and 1000 / 25 fps =
// 40 ms as the longest exposure. GetTimingDefaults still gives 25 and 10 when its clock range
// fails.
const ShapeCase kTimingShapes[] = {
    {"GetPixelClock", [](CTarn& c) { return Str(c.GetPixelClock()); }, "40", "-1", "tn_SetPixelClock", -1, "-1", false},
    {"SetPixelClock", [](CTarn& c) { return Str(c.SetPixelClock(30)); }, "0", "1", "tn_SetPixelClock", 125, "125",
     false},
    {"GetPixelClockRange", PixelClockRangeOf, "0 5,86,40", "-1 0,0,0", "tn_GetPixelClockRange", 125, "125 0,0,0",
     false},
    // Asked for every camera at once: the library is called even without a camera of our own.
    {"GetUsedBandwidth", [](CTarn& c) { return Str(c.GetUsedBandwidth()); }, "40", "0", "tn_GetUsedBandwidth", 125,
     "125", true},
    {"GetFrameTimeRange", [](CTarn& c) { return RangeOf(c, &CTarn::GetFrameTimeRange); }, "0 0.039975,2.45756,1e-06",
     "1 0,0,0", "tn_GetFrameTimeRange", 125, "125 0,0,0", false},
    {"GetFrameRate", [](CTarn& c) { return Str(c.GetFrameRate()); }, "25", "-1", "tn_SetFrameRate", 125, "-1", false},
    {"GetDefaultFrameRate", [](CTarn& c) { return Str(c.GetDefaultFrameRate()); }, "25", "-1", "tn_SetFrameRate", 125,
     "-1", false},
    {"SetFrameRate", [](CTarn& c) { return SetAndReport<&CTarn::SetFrameRate>(c, 20.0); }, "0 20", "1 0",
     "tn_SetFrameRate", 125, "125 0", false},
    {"SetFrameRateAndGet", [](CTarn& c) { return Str(c.SetFrameRateAndGet(20.0)); }, "20", "-1", "tn_SetFrameRate", 125,
     "-1", false},
    {"GetFramesPerSecond", [](CTarn& c) { return Str(c.GetFramesPerSecond()); }, "25", "-1", "tn_GetFramesPerSecond",
     125, "-1", false},
    {"GetExposureRange", [](CTarn& c) { return RangeOf(c, &CTarn::GetExposureRange); }, "0 0.01,40,0.001", "-1 0,0,0",
     "tn_GetExposureRange", 125, "125 0,0,0", false},
    {"GetExposure", [](CTarn& c) { return Str(c.GetExposure()); }, "10", "-1", "tn_SetExposureTime", 125, "-1", false},
    {"GetDefaultExposure", [](CTarn& c) { return Str(c.GetDefaultExposure()); }, "10", "-1", "tn_SetExposureTime", 125,
     "-1", false},
    {"SetExposure", [](CTarn& c) { return SetAndReport<&CTarn::SetExposure>(c, 5.0); }, "0 5", "1 0",
     "tn_SetExposureTime", 125, "125 0", false},
    {"SetExposureAndGet", [](CTarn& c) { return Str(c.SetExposureAndGet(5.0)); }, "5", "-1", "tn_SetExposureTime", 125,
     "-1", false},
    {"GetTimingDefaults", TimingDefaultsOf, "0 40,25,10", "-1 0,0,0", "tn_GetPixelClockRange", 125, "125 0,25,10",
     false},
};
INSTANTIATE_TEST_SUITE_P(Operations, TimingShapes, ::testing::ValuesIn(kTimingShapes), CaseName());

// What the double results give when the library succeeds without writing its output: the value
// the caller preset.
struct PresetCase {
  // entry is the library function that succeeds without writing, op the camera call that depends
  // on it.
  const char* name;
  const char* entry;
  double (*op)(CTarn& camera);
  double expected;
};

class UntouchedOutputs : public CameraTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(UntouchedOutputs, GiveThePreset) {
  const PresetCase& c = GetParam();
  Open();
  // A status of 0 reports success although nothing is written. It is injected after Open, so that
  // no call made while opening can use it up.
  ASSERT_EQ(simctl_InjectStatus(c.entry, 1, 0), 0);
  EXPECT_DOUBLE_EQ(c.op(*camera), c.expected);
}

// The rate calls preset 0.01 and the exposure calls 0.0, so a caller sees these numbers and no
// error. GetDefaultFrameRate differs because it treats a rate of 0 as unset and works from the
// frame time range.
INSTANTIATE_TEST_SUITE_P(
    Results, UntouchedOutputs,
    ::testing::Values(
        PresetCase{"FrameRate", "tn_SetFrameRate", [](CTarn& c) { return c.GetFrameRate(); }, 0.01},
        PresetCase{"SetFrameRateAndGet", "tn_SetFrameRate", [](CTarn& c) { return c.SetFrameRateAndGet(10.0); }, 0.01},
        PresetCase{"FramesPerSecond", "tn_GetFramesPerSecond", [](CTarn& c) { return c.GetFramesPerSecond(); }, 0.01},
        PresetCase{"Exposure", "tn_SetExposureTime", [](CTarn& c) { return c.GetExposure(); }, 0.0},
        PresetCase{"DefaultExposure", "tn_SetExposureTime", [](CTarn& c) { return c.GetDefaultExposure(); }, 0.0},
        PresetCase{"SetExposureAndGet", "tn_SetExposureTime", [](CTarn& c) { return c.SetExposureAndGet(3.0); }, 0.0},
        // The default rate stays 0, so the shortest frame time decides: 1 / 0.039975 s.
        PresetCase{"DefaultFrameRate", "tn_SetFrameRate", [](CTarn& c) { return c.GetDefaultFrameRate(); },
                   1.0 / 0.039975},
        // Frame time range untouched too: its minimum preset of 0.01 s.
        PresetCase{"DefaultFrameRateRangeUntouched", "tn_GetFrameTimeRange",
                   [](CTarn& c) {
                     // A case holds one entry, so the second injection happens here. With both
                     // outputs untouched the result is 1 / 0.01 = 100.
                     simctl_InjectStatus("tn_SetFrameRate", 1, 0);
                     return c.GetDefaultFrameRate();
                   },
                   100.0}),
    CaseName());

TEST_F(CameraTest, DefaultFrameRateOfZeroFallsBackToTheShortestFrameTime) {
  Open(OneCamera("frame_rate = 0\n"));
  double min = 0, max = 0, inc = 0;
  ASSERT_EQ(camera->GetFrameTimeRange(&min, &max, &inc), 0);
  // A default of 0 is no usable rate, so the shortest frame time min stands in for it, giving 1 /
  // min.
  EXPECT_DOUBLE_EQ(camera->GetDefaultFrameRate(), 1.0 / min);
  EXPECT_NEAR(camera->GetFrameRate(), 1.0 / min, 1e-9) << "the camera starts at its fastest";

  // The fallback needs the range. If that call fails there is nothing to divide by, and the 0 is
  // passed on instead of -1.
  ASSERT_EQ(simctl_InjectStatus("tn_GetFrameTimeRange", 1, 125), 0);
  EXPECT_EQ(camera->GetDefaultFrameRate(), 0.0) << "no frame time range: the camera's own 0";
}

TEST_F(CameraTest, TimingDefaultsFailWhenARateOrExposureDefaultFails) {
  Open();
  int clock = 7;
  double fps = 7, exposure = 7;
  ASSERT_EQ(simctl_InjectStatus("tn_SetFrameRate", 1, 125), 0);
  EXPECT_EQ(camera->GetTimingDefaults(&clock, &fps, &exposure), -1);
  // The exposure is still read after the rate has failed, hence the 10. The clock is set to 0 and
  // does not keep the caller's 7.
  EXPECT_EQ(Str(clock) + "," + Str(fps) + "," + Str(exposure), "0,-1,10");
  ASSERT_EQ(simctl_InjectStatus("tn_SetExposureTime", 1, 125), 0);
  EXPECT_EQ(camera->GetTimingDefaults(&clock, &fps, &exposure), -1);
  // The injected rate failure was used up by the first round, so the rate is 25 again and only the
  // exposure fails.
  EXPECT_EQ(Str(clock) + "," + Str(fps) + "," + Str(exposure), "0,25,-1");
  // The clock range is asked for last, and not at all once the rate or the exposure has failed.
  EXPECT_EQ(testing_support::CallsOf("tn_GetPixelClockRange").size(), 0u);
}

TEST_F(CameraTest, PixelClockDefaultStaysWhileTheClockChanges) {
  Open();
  // 30 differs from the default 40, so the range below shows that the default is not simply the
  // present clock.
  ASSERT_EQ(camera->SetPixelClock(30), 0);
  EXPECT_EQ(camera->GetPixelClock(), 30);
  EXPECT_EQ(PixelClockRangeOf(*camera), "0 5,86,40");
}

TEST_F(CameraTest, UsedBandwidthCountsEveryOpenCameraThroughHandleOne) {
  Open();
  CTarn second;
  ASSERT_EQ(second.InitCamera(2, nullptr), 0);
  // 25 differs from the first camera's 40, so the sum 40 + 25 = 65 cannot be mistaken for one
  // clock counted twice.
  ASSERT_EQ(second.SetPixelClock(25), 0);
  // Clears the calls made so far, so that the count below covers this one query.
  simctl_ClearCallLog();
  EXPECT_EQ(camera->GetUsedBandwidth(), 65);
  std::vector<std::string> calls = testing_support::CallsOf("tn_GetUsedBandwidth");
  // One call gives the total for both cameras. Asking once per camera and adding up would count
  // the total twice.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "tn_GetUsedBandwidth(1) -> 65");
}

}  // namespace
