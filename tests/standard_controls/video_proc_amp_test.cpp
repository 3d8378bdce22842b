// IAMVideoProcAmp on filters from the module, checked in the simulator's own state: what each
// property accepts, what it refuses without touching the camera, and what Get reports back.
#include <dshow.h>
#include <vfwmsgs.h>

#include <string>

#include "tests/support/capture_module.h"

namespace standard_controls_test {
namespace {

// The answer for a property the camera lacks, and also for the Auto flag on a white balance
// without an automatic. A gain without an automatic answers CO_E_NOT_SUPPORTED instead, so the two
// codes are not interchangeable.
constexpr HRESULT kUnsupported = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
constexpr long kAuto = VideoProcAmp_Flags_Auto;
constexpr long kManual = VideoProcAmp_Flags_Manual;

class VideoProcAmpTest : public testing_support::CaptureFilterTest {
 protected:
  // The interfaces are released before the base class takes down the surroundings they were
  // created in.
  void TearDown() override {
    procAmp.Reset();
    filter.Reset();
    CaptureFilterTest::TearDown();
  }
  void Create(const std::string& cameraKeys = "") {
    // With no keys nothing is loaded here and the scenario already in force stays. Keys are
    // appended below the section's camera_id, so several of them need a newline between them.
    if (!cameraKeys.empty()) LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys);
    ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
    ASSERT_EQ(filter.As(&procAmp), S_OK);
  }
  // Starts at -1, which is neither a value nor a flag the tests expect, so an output the call
  // never wrote stands out.
  struct Reading {
    long value = -1, flags = -1;
  };
  // Expects the property to be readable. A failed Get is reported but does not end the test, and
  // the caller then receives whatever the outputs hold.
  Reading Read(long property) {
    Reading r;
    EXPECT_EQ(procAmp->Get(property, &r.value, &r.flags), S_OK) << "property " << property;
    return r;
  }
  struct Range {
    long min = -1, max = -1, step = -1, def = -1, caps = -1;
  };
  // Hands the result code back instead of checking it, because the tests of missing properties
  // expect a failure here.
  HRESULT RangeOf(long property, Range* r) {
    return procAmp->GetRange(property, &r->min, &r->max, &r->step, &r->def, &r->caps);
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<IAMVideoProcAmp> procAmp;
};

TEST_F(VideoProcAmpTest, AMasterGainTakesItsRangeAndRefusesWhatLiesBeyond) {
  Create();
  Range range;
  ASSERT_EQ(RangeOf(VideoProcAmp_Gain, &range), S_OK);
  EXPECT_EQ(range.min, 0);
  EXPECT_EQ(range.max, 100);
  EXPECT_EQ(range.step, 1);
  EXPECT_EQ(range.caps, kManual | kAuto);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Gain, 60, kManual), S_OK);
  EXPECT_EQ(testing_support::CameraState().masterGain, 60);
  EXPECT_EQ(Read(VideoProcAmp_Gain).value, 60);
  EXPECT_EQ(Read(VideoProcAmp_Contrast).value, 60) << "contrast is the same gain";
  // 101 and -1 are the first values outside 0 to 100 on either side; the camera's own state is
  // read after each one, not just the result code.
  for (long refused : {101L, -1L, 1000L}) {
    EXPECT_EQ(procAmp->Set(VideoProcAmp_Gain, refused, kManual), E_INVALIDARG) << refused;
    EXPECT_EQ(testing_support::CameraState().masterGain, 60) << "a refused value changes nothing";
  }
  ASSERT_EQ(simctl_InjectStatusWhere("tn_SetHardwareGain", 30, 0, 1, 1), 0) << simctl_GetLastError();
  // 30 lies inside the range, so the failure can only come from the camera: that is E_FAIL, where
  // a value out of range is E_INVALIDARG. The gain of 60 set earlier stays.
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Gain, 30, kManual), E_FAIL) << "a refusal of the camera is a failure";
  EXPECT_EQ(testing_support::CameraState().masterGain, 60);
}

// Without a master gain the colour gains move by the value's distance from their defaults' mean,
// each held inside 0 to 100.
struct ColourGainCase {
  long value;
  int red, green, blue;
};
// The defaults 10, 20 and 30 have the mean 20. A value of 60 lies 40 above it and gives 50, 60,
// 70. A value of 0 lies 20 below and gives -10, 0, 10, with red held at 0. A value of 100 gives
// 90, 100, 110, with blue held at 100.
const ColourGainCase kColourGains[] = {{60, 50, 60, 70}, {0, 0, 0, 10}, {100, 90, 100, 100}, {20, 10, 20, 30}};

TEST_F(VideoProcAmpTest, ColourGainsMoveTogether) {
  // The gains key leaves the master gain out, which sends the property to the colour gains; the
  // last three defaults are those of red, green and blue.
  Create("gains = red,green,blue\ndefault_gains = 0,10,20,30\n");
  Range range;
  ASSERT_EQ(RangeOf(VideoProcAmp_Gain, &range), S_OK);
  EXPECT_EQ(range.def, 20);
  for (const ColourGainCase& c : kColourGains) {
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Gain, c.value, kManual), S_OK) << c.value;
    const SimCameraState state = testing_support::CameraState();
    EXPECT_EQ(state.redGain, c.red) << c.value;
    EXPECT_EQ(state.greenGain, c.green) << c.value;
    EXPECT_EQ(state.blueGain, c.blue) << c.value;
    // What reads back is the whole-number mean of the held gains, so it can differ from the value
    // set: after 0 it is (0 + 0 + 10) / 3 = 3, after 100 it is 290 / 3 = 96.
    EXPECT_EQ(Read(VideoProcAmp_Gain).value, (c.red + c.green + c.blue) / 3);
  }
}

// Manual alone hands the gain to the caller: the automatic goes off. Auto switches it on; both
// flags set the value and keep the automatic.
TEST_F(VideoProcAmpTest, TheAutomaticGainFollowsTheFlags) {
  Create();
  struct Step {
    long flags;
    long expected;
  };
  // The order matters, since each step starts from the automatic the previous one left. The second
  // step finds it on and must keep it, and the last finds it on and shows that no flags at all act
  // like Manual.
  const Step steps[] = {{kAuto, kAuto}, {kAuto | kManual, kAuto}, {kManual, kManual}, {kAuto, kAuto}, {0, kManual}};
  for (const Step& step : steps) {
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Gain, 40, step.flags), S_OK) << step.flags;
    EXPECT_EQ(Read(VideoProcAmp_Gain).flags, step.expected) << "after flags " << step.flags;
  }
}

TEST_F(VideoProcAmpTest, ACameraWithoutAutomaticsReadsAsManual) {
  Create("automatics = none\n");
  Range range;
  ASSERT_EQ(RangeOf(VideoProcAmp_Gain, &range), S_OK);
  EXPECT_EQ(range.caps, kManual);
  EXPECT_EQ(Read(VideoProcAmp_Gain).flags, kManual);
  // Only the flag is at fault, as 0 is a valid gain; the manual set that follows shows the
  // property itself still works.
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Gain, 0, kAuto), CO_E_NOT_SUPPORTED);
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Gain, 25, kManual), S_OK);
  EXPECT_EQ(testing_support::CameraState().masterGain, 25);
}

TEST_F(VideoProcAmpTest, BlackLevelIsBrightnessAndBacklightCompensation) {
  Create();
  Range range;
  ASSERT_EQ(RangeOf(VideoProcAmp_Brightness, &range), S_OK);
  EXPECT_EQ(range.max, 255);
  EXPECT_EQ(range.caps, kManual | kAuto);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Brightness, 40, kManual), S_OK);
  EXPECT_EQ(testing_support::CameraState().blackLevelOffset, 40);
  EXPECT_EQ(testing_support::CameraState().blackLevelMode, 0);
  // Set through the other property on purpose: Brightness reporting Auto afterwards shows that
  // both names reach one black level.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_BacklightCompensation, 40, kAuto), S_OK);
  EXPECT_EQ(testing_support::CameraState().blackLevelMode, 1);
  // Only the Auto bit is tested, so a Manual bit beside it would not fail the check.
  EXPECT_EQ(Read(VideoProcAmp_Brightness).flags & kAuto, kAuto);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Brightness, 50, kManual), S_OK);
  EXPECT_EQ(testing_support::CameraState().blackLevelMode, 0) << "a manual value switches the automatic off";
  EXPECT_EQ(Read(VideoProcAmp_Brightness).value, 50);
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Brightness, 256, kManual), E_INVALIDARG);
  EXPECT_EQ(testing_support::CameraState().blackLevelOffset, 50);
  // The set of the manual mode with its offset; the capability queries go on answering.
  ASSERT_EQ(simctl_InjectStatusWhere("tn_SetBlCompensation", 0, 0, 1, 1), 0) << simctl_GetLastError();
  // 60 is within the maximum of 255, so this is the camera's refusal passed on as E_FAIL, unlike
  // the E_INVALIDARG for 256 above.
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Brightness, 60, kManual), E_FAIL);
}

// The property's values and the camera's codes do not run in parallel: sharpness 1 is code 2,
// sharpness 2 is code 1, and 0 is 0 in both.
struct SharpnessCase {
  long value;
  int edgeCode;
};

TEST_F(VideoProcAmpTest, SharpnessSetsTheEdgeEnhancementCodes) {
  Create();
  for (const SharpnessCase& c : {SharpnessCase{1, 2}, SharpnessCase{2, 1}, SharpnessCase{0, 0}}) {
    // Cleared in each round, so that the count below covers this value's calls alone.
    simctl_ClearCallLog();
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Sharpness, c.value, kManual), S_OK);
    // Counts the logged calls whose argument list ends in the expected code, such as ", 2)" for
    // sharpness 1. Calls of the same entry point with another last argument may be in the log
    // without disturbing the count.
    int sets = 0;
    for (const std::string& line : testing_support::CallsOf("tn_SetEdgeEnhancement"))
      if (line.find(", " + std::to_string(c.edgeCode) + ")") != std::string::npos) ++sets;
    EXPECT_EQ(sets, 1) << "edge enhancement code " << c.edgeCode;
    EXPECT_EQ(Read(VideoProcAmp_Sharpness).value, c.value);
  }
  // 3 is the first value above the three levels.
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Sharpness, 3, kManual), E_INVALIDARG);
}

TEST_F(VideoProcAmpTest, GammaTakesOneToAThousand) {
  Create();
  Range range;
  ASSERT_EQ(RangeOf(VideoProcAmp_Gamma, &range), S_OK);
  EXPECT_EQ(range.min, 1);
  EXPECT_EQ(range.max, 1000);
  EXPECT_EQ(range.def, 100);
  // Gamma offers no automatic, so Manual is its only capability.
  EXPECT_EQ(range.caps, kManual);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Gamma, 180, kManual), S_OK);
  EXPECT_EQ(Read(VideoProcAmp_Gamma).value, 180);
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Gamma, 2000, kManual), E_INVALIDARG);
  EXPECT_EQ(procAmp->Set(VideoProcAmp_Gamma, 0, kManual), E_INVALIDARG);
  // Neither the value above the range nor the 0 below it reached the camera: the last accepted
  // gamma still reads back.
  EXPECT_EQ(Read(VideoProcAmp_Gamma).value, 180);
}

// ColorEnable reads 1 when colour correction is on, as the standard's 0 and 1 say.
TEST_F(VideoProcAmpTest, ColorEnableReadsWhatItSet) {
  Create();
  ASSERT_EQ(procAmp->Set(VideoProcAmp_ColorEnable, 1, kManual), S_OK);
  EXPECT_EQ(Read(VideoProcAmp_ColorEnable).value, 1);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_ColorEnable, 0, kManual), S_OK);
  EXPECT_EQ(Read(VideoProcAmp_ColorEnable).value, 0);
  // The value passed is 0, yet the property reads 1 afterwards: with Auto the flag decides and the
  // value does not.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_ColorEnable, 0, kAuto), S_OK);
  EXPECT_EQ(Read(VideoProcAmp_ColorEnable).value, 1) << "the Auto flag switches it on";
  EXPECT_EQ(procAmp->Set(VideoProcAmp_ColorEnable, 2, kManual), E_INVALIDARG);
}

TEST_F(VideoProcAmpTest, WhiteBalanceIsAutomaticOrAColourTemperature) {
  Create();
  Range range;
  ASSERT_EQ(RangeOf(VideoProcAmp_WhiteBalance, &range), S_OK);
  EXPECT_EQ(range.min, 2000);
  EXPECT_EQ(range.max, 10000);
  EXPECT_EQ(range.step, 100);
  EXPECT_EQ(range.caps, kManual | kAuto);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 6500, kManual), S_OK);
  Reading r = Read(VideoProcAmp_WhiteBalance);
  EXPECT_EQ(r.value, 6500);
  EXPECT_EQ(r.flags, kManual);
  EXPECT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 12000, kManual), E_INVALIDARG);
  EXPECT_EQ(Read(VideoProcAmp_WhiteBalance).value, 6500);
  // 0 lies below the minimum of 2000 and is accepted all the same, because with Auto the value is
  // not held against the range.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 0, kAuto), S_OK);
  EXPECT_EQ(Read(VideoProcAmp_WhiteBalance).flags, kAuto);
  // Switches back from the automatic, so both the flag and the temperature have to change with
  // this one call.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 5000, kManual), S_OK);
  r = Read(VideoProcAmp_WhiteBalance);
  EXPECT_EQ(r.flags, kManual) << "a manual temperature switches the automatic off";
  EXPECT_EQ(r.value, 5000);
}

TEST_F(VideoProcAmpTest, AColourTemperatureWithoutAutomaticReadsAsManual) {
  // The key names the automatics the camera has; white balance is not among them, while its colour
  // temperature remains.
  Create("automatics = shutter,gain\n");
  Range range;
  ASSERT_EQ(RangeOf(VideoProcAmp_WhiteBalance, &range), S_OK);
  EXPECT_EQ(range.caps, kManual);
  const Reading r = Read(VideoProcAmp_WhiteBalance);
  EXPECT_EQ(r.flags, kManual);
  // Nothing was set in this test, so this is the temperature the property reports from the start.
  EXPECT_EQ(r.value, 5000);
  EXPECT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 0, kAuto), kUnsupported);
}

// What the camera lacks is unsupported, with every output 0.
struct MissingCase {
  const char* name;
  const char* keys;
  long property;
};
// Hue and saturation are missing without any key, the gain and the colour properties go once a key
// takes away what they rest on, and 42 is no VideoProcAmp property at all.
const MissingCase kMissing[] = {
    {"Hue", "", VideoProcAmp_Hue},
    {"Saturation", "", VideoProcAmp_Saturation},
    {"GainWithoutGains", "gains = none\n", VideoProcAmp_Gain},
    {"WhiteBalanceOfAMonochromeCamera", "color = mono\n", VideoProcAmp_WhiteBalance},
    {"ColorEnableOfAMonochromeCamera", "color = mono\n", VideoProcAmp_ColorEnable},
    {"AnUnknownProperty", "", 42},
};

class MissingProperty : public VideoProcAmpTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingProperty, IsUnsupported) {
  Create(GetParam().keys);
  const long property = GetParam().property;
  Range range;
  EXPECT_EQ(RangeOf(property, &range), kUnsupported);
  // The OR is 0 only if all five outputs are 0. They start at -1, so the failing call itself must
  // have cleared them.
  EXPECT_EQ(range.min | range.max | range.step | range.def | range.caps, 0);
  long value = -1, flags = -1;
  EXPECT_EQ(procAmp->Get(property, &value, &flags), kUnsupported);
  EXPECT_EQ(value | flags, 0);
  EXPECT_EQ(procAmp->Set(property, 0, kManual), kUnsupported);
}

INSTANTIATE_TEST_SUITE_P(Properties, MissingProperty, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoProcAmpTest, NullOutputsArePointerErrors) {
  Create();
  long value = 0;
  // The gain exists on this camera, so the missing output is the only possible reason for the
  // error.
  EXPECT_EQ(procAmp->Get(VideoProcAmp_Gain, &value, nullptr), E_POINTER);
  EXPECT_EQ(procAmp->GetRange(VideoProcAmp_Gain, &value, nullptr, &value, &value, &value), E_POINTER);
}

}  // namespace
}  // namespace standard_controls_test
