// The pin's camera controls: IAMCameraControl (exposure in powers of two of seconds, focus) and
// ITarnCapturePin (pixel clock, exposure in microseconds, the RGB8 colour mode), reached from the
// pin and from the filter.
#include <vfwmsgs.h>

#include <cstdlib>

#include "TarnCapture.h"
#include "tests/stream_config/stream_config_fixture.h"

namespace stream_config_test {
namespace {

// What Get, Set and GetRange answer for a property the camera lacks; a missing automatic on an
// existing exposure is CO_E_NOT_SUPPORTED instead.
constexpr HRESULT kPropertyUnsupported = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

class PinControlsTest : public StreamConfigTest {
 protected:
  // The two interfaces of the pin are let go before the base class tears down.
  void TearDown() override {
    control.Reset();
    tarnPin.Reset();
    StreamConfigTest::TearDown();
  }
  void Create(const char* scenario = nullptr) {
    if (scenario != nullptr) LoadScenario(scenario);
    // A fatal failure inside CreateFilter only leaves that function. Without this check the
    // queries below would go on with a pin that may not exist.
    ASSERT_NO_FATAL_FAILURE(CreateFilter());
    ASSERT_EQ(pin.As(&control), S_OK);
    ASSERT_EQ(pin.As(&tarnPin), S_OK);
  }
  // Starts at -1, so a read that failed cannot pass for an exposure.
  long ExposureMicroseconds() {
    long us = -1;
    EXPECT_EQ(tarnPin->GetExposureTime(&us), S_OK);
    return us;
  }
  // Returns nothing and answers through pointers, because the fatal assertion it uses is allowed
  // only in a void function.
  void Get(long property, long* value, long* flags) { ASSERT_EQ(control->Get(property, value, flags), S_OK); }

  ComPtr<IAMCameraControl> control;
  ComPtr<ITarnCapturePin> tarnPin;
};

TEST_F(PinControlsTest, ExposureTravelsInWholePowersOfTwoOfSeconds) {
  Create();
  // 1000 microseconds are 0.001 s, which lies between 2^-10 and 2^-9 s and so tests the rounding.
  ASSERT_EQ(tarnPin->SetExposureTime(1000), S_OK);
  long value = 0, flags = 0;
  Get(CameraControl_Exposure, &value, &flags);
  EXPECT_EQ(value, -9) << "log2 of 1 ms is -9.97, truncated toward zero";
  EXPECT_EQ(flags, CameraControl_Flags_Manual);

  ASSERT_EQ(control->Set(CameraControl_Exposure, -9, CameraControl_Flags_Manual), S_OK);
  // The exact time is 1953.125 microseconds; the tolerance leaves room for the camera's own
  // exposure step.
  EXPECT_NEAR(ExposureMicroseconds(), 1953, 20) << "2^-9 s";
  // Truncation alone would not be enough here. If the camera's step lands just above 2^-9 s, the
  // logarithm is something like -8.99 and would be cut to -8, one more than was set.
  for (long power : {-9L, -8L, -7L, -6L}) {
    ASSERT_EQ(control->Set(CameraControl_Exposure, power, CameraControl_Flags_Manual), S_OK);
    Get(CameraControl_Exposure, &value, &flags);
    EXPECT_EQ(value, power) << "what was set reads back, though the camera rounds to its own step";
  }

  long min = 0, max = 0, step = 0, def = 0, caps = 0;
  ASSERT_EQ(control->GetRange(CameraControl_Exposure, &min, &max, &step, &def, &caps), S_OK);
  // The limits depend on the camera's timing, so only their order is checked and no fixed numbers.
  EXPECT_LE(min, def);
  EXPECT_LE(def, max);
  EXPECT_EQ(step, 1);
  EXPECT_EQ(caps, CameraControl_Flags_Manual | CameraControl_Flags_Auto);
  // Taken after the last accepted set, as the value that the three refusals must leave alone: one
  // step past each end, and 31, where 2^31 no longer fits a 32-bit long.
  const long before = ExposureMicroseconds();
  EXPECT_EQ(control->Set(CameraControl_Exposure, max + 1, CameraControl_Flags_Manual), E_INVALIDARG);
  EXPECT_EQ(control->Set(CameraControl_Exposure, min - 1, CameraControl_Flags_Manual), E_INVALIDARG);
  EXPECT_EQ(control->Set(CameraControl_Exposure, 31, CameraControl_Flags_Manual), E_INVALIDARG);
  EXPECT_EQ(ExposureMicroseconds(), before) << "a refused value changes nothing";
}

// Auto switches the automatic on; Manual alone means the caller takes over and switches it off;
// Auto and Manual together set the value and leave the automatic as it is.
TEST_F(PinControlsTest, TheAutomaticFollowsTheFlags) {
  Create();
  long value = 0, flags = 0;
  struct Step {
    long flags;
    long expectedFlags;
  };
  // Each step builds on the one before. Auto with Manual comes once while the automatic is on and
  // once while it is off, and only the two together show that it is left as it is.
  const Step steps[] = {
      {CameraControl_Flags_Auto, CameraControl_Flags_Auto},
      {CameraControl_Flags_Auto | CameraControl_Flags_Manual, CameraControl_Flags_Auto},
      {CameraControl_Flags_Manual, CameraControl_Flags_Manual},
      {CameraControl_Flags_Auto | CameraControl_Flags_Manual, CameraControl_Flags_Manual},
      {0, CameraControl_Flags_Manual},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(control->Set(CameraControl_Exposure, -7, step.flags), S_OK) << step.flags;
    Get(CameraControl_Exposure, &value, &flags);
    EXPECT_EQ(flags, step.expectedFlags) << "after flags " << step.flags;
  }
}

TEST_F(PinControlsTest, ACameraWithoutAutomaticsHasManualExposureOnly) {
  Create("[camera]\ncamera_id = 1\nautomatics = none\n");
  long min = 0, max = 0, step = 0, def = 0, caps = 0;
  ASSERT_EQ(control->GetRange(CameraControl_Exposure, &min, &max, &step, &def, &caps), S_OK);
  EXPECT_EQ(caps, CameraControl_Flags_Manual);
  long value = 0, flags = 0;
  Get(CameraControl_Exposure, &value, &flags);
  EXPECT_EQ(flags, CameraControl_Flags_Manual) << "no automatic reads as automatic off";
  // Sets the exposure just read, so the Auto flag is the only thing left to refuse.
  EXPECT_EQ(control->Set(CameraControl_Exposure, value, CameraControl_Flags_Auto), CO_E_NOT_SUPPORTED);
  EXPECT_EQ(control->Set(CameraControl_Exposure, value, CameraControl_Flags_Manual), S_OK);
}

TEST_F(PinControlsTest, FocusIsManualOrAutomatic) {
  Create();
  long min = 0, max = 0, step = 0, def = 0, caps = 0;
  ASSERT_EQ(control->GetRange(CameraControl_Focus, &min, &max, &step, &def, &caps), S_OK);
  EXPECT_EQ(caps, CameraControl_Flags_Manual | CameraControl_Flags_Auto);
  ASSERT_LT(min, max);
  // One step above the minimum, a value the lens can take and one that differs from the lower end.
  const long target = min + step;
  ASSERT_EQ(control->Set(CameraControl_Focus, target, CameraControl_Flags_Manual), S_OK);
  long value = 0, flags = 0;
  Get(CameraControl_Focus, &value, &flags);
  EXPECT_EQ(value, target);
  EXPECT_EQ(flags, CameraControl_Flags_Manual);
  ASSERT_EQ(control->Set(CameraControl_Focus, 0, CameraControl_Flags_Auto), S_OK);
  Get(CameraControl_Focus, &value, &flags);
  EXPECT_EQ(value, 0) << "automatic focus has no value to report";
  EXPECT_EQ(flags, CameraControl_Flags_Auto);
  // The same target as before, now set while the automatic is on, so the flag has to change even
  // though the number is familiar.
  ASSERT_EQ(control->Set(CameraControl_Focus, target, CameraControl_Flags_Manual), S_OK);
  Get(CameraControl_Focus, &value, &flags);
  EXPECT_EQ(flags, CameraControl_Flags_Manual) << "manual focus switches the automatic off";
}

TEST_F(PinControlsTest, PropertiesTheCameraLacksAreUnsupported) {
  Create("[camera]\ncamera_id = 1\nfocus = none\n");
  // All start at 1, so the zeros checked below must have been written by the failing calls.
  long min = 1, max = 1, step = 1, def = 1, caps = 1, value = 1, flags = 1;
  EXPECT_EQ(control->GetRange(CameraControl_Focus, &min, &max, &step, &def, &caps), kPropertyUnsupported);
  EXPECT_EQ(control->Get(CameraControl_Focus, &value, &flags), kPropertyUnsupported);
  EXPECT_EQ(control->Set(CameraControl_Focus, 0, CameraControl_Flags_Manual), kPropertyUnsupported);
  EXPECT_EQ(control->GetRange(CameraControl_Zoom, &min, &max, &step, &def, &caps), kPropertyUnsupported);
  EXPECT_EQ(min | max | step | def | caps, 0);
  EXPECT_EQ(control->Get(CameraControl_Pan, &value, &flags), kPropertyUnsupported);
  EXPECT_EQ(value | flags, 0);
  // Exposure exists on this camera, so the null output alone causes the error here and in the next
  // call.
  EXPECT_EQ(control->Get(CameraControl_Exposure, nullptr, &flags), E_POINTER);
  EXPECT_EQ(control->GetRange(CameraControl_Exposure, &min, nullptr, &step, &def, &caps), E_POINTER);
}

TEST_F(PinControlsTest, TheFilterHandsOutThePinsControls) {
  Create();
  ComPtr<IAMCameraControl> fromFilter;
  ComPtr<ITarnCapturePin> tarnFromFilter;
  ASSERT_EQ(filter.As(&fromFilter), S_OK);
  ASSERT_EQ(filter.As(&tarnFromFilter), S_OK);
  // The raw pointers are compared: the filter passes on the pin's own interface and not a second
  // object, so a setting made through either is the same setting.
  EXPECT_EQ(fromFilter.Get(), control.Get());
  EXPECT_EQ(tarnFromFilter.Get(), tarnPin.Get());
}

TEST_F(PinControlsTest, ThePixelClockChangesTheFrameTimes) {
  Create();
  long min = 0, max = 0, def = 0, clock = 0;
  ASSERT_EQ(tarnPin->GetPixelClockRange(&min, &max, &def), S_OK);
  EXPECT_EQ(min, 5);
  EXPECT_EQ(max, 86);
  EXPECT_EQ(def, 40);
  ASSERT_EQ(tarnPin->GetPixelClock(&clock), S_OK);
  EXPECT_EQ(clock, 40);
  VIDEO_STREAM_CONFIG_CAPS before = {}, after = {};
  AM_MEDIA_TYPE* type = nullptr;
  ASSERT_EQ(config->GetStreamCaps(0, &type, reinterpret_cast<BYTE*>(&before)), S_OK);
  // The caller owns the type from each GetStreamCaps call, so it is freed before the pointer is
  // used again.
  DeleteMediaType(type);
  ASSERT_EQ(tarnPin->SetPixelClock(20), S_OK);
  ASSERT_EQ(tarnPin->GetPixelClock(&clock), S_OK);
  EXPECT_EQ(clock, 20);
  ASSERT_EQ(config->GetStreamCaps(0, &type, reinterpret_cast<BYTE*>(&after)), S_OK);
  DeleteMediaType(type);
  // Nothing but the clock changed between the two reads, from 40 to 20, so the capabilities must
  // follow the camera and cannot be kept from the first read.
  EXPECT_GT(after.MinFrameInterval, before.MinFrameInterval) << "a slower clock, a longer shortest frame time";

  struct Refusal {
    int status;
    HRESULT expected;
  };
  // The camera's status selects the result: 155 becomes CO_E_NOT_SUPPORTED and 1 becomes E_FAIL.
  // The clock of 30 lies inside 5 to 86, so the range is not what refuses it.
  for (const Refusal& r : {Refusal{155, CO_E_NOT_SUPPORTED}, Refusal{1, E_FAIL}}) {
    ASSERT_EQ(simctl_InjectStatus("tn_SetPixelClock", 1, r.status), 0);
    EXPECT_EQ(tarnPin->SetPixelClock(30), r.expected) << r.status;
  }
  long bandwidth = -1;
  EXPECT_EQ(tarnPin->GetUsedBandwith(&bandwidth), S_OK);
  EXPECT_GE(bandwidth, 0);
  EXPECT_EQ(tarnPin->GetPixelClock(nullptr), E_POINTER);
}

TEST_F(PinControlsTest, ExposureInMicroseconds) {
  Create();
  long min = 0, max = 0, increment = 0;
  ASSERT_EQ(tarnPin->GetExposureRange(&min, &max, &increment), S_OK);
  EXPECT_LT(min, max);
  EXPECT_GE(increment, 1) << "no step of 0 to divide by";
  ASSERT_EQ(tarnPin->SetExposureTime(5000), S_OK);
  // The camera rounds to its own step, so the time may be off by up to one increment.
  EXPECT_NEAR(ExposureMicroseconds(), 5000, increment);
  EXPECT_EQ(tarnPin->SetExposureTime(-1), E_INVALIDARG);
  EXPECT_EQ(tarnPin->GetExposureRange(&min, nullptr, &increment), E_POINTER);
}

// The RGB8 subtype stands for grey or raw Bayer data, never for UYVY's 16-bit pixels.
struct Rgb8Case {
  const char* name;
  const char* color;
  long requested;
  long stored;
  HRESULT expected;
};
// On a colour camera 11 and 6 are kept, while 7 and 12 are accepted but stored as 6. On a
// monochrome camera the raw mode 11 is refused with E_FAIL, and 6 is what remains.
const Rgb8Case kRgb8Modes[] = {
    {"ColourRaw", "color", 11, 11, S_OK},     {"ColourGrey", "color", 6, 6, S_OK},
    {"ColourOther", "color", 7, 6, S_OK},     {"ColourUyvyIsNoRgb8", "color", 12, 6, S_OK},
    {"MonochromeRaw", "mono", 11, 6, E_FAIL},
};

class Rgb8Mode : public PinControlsTest, public ::testing::WithParamInterface<Rgb8Case> {};

TEST_P(Rgb8Mode, ChoosesGreyOrRawBayer) {
  const Rgb8Case& c = GetParam();
  Create((std::string("[camera]\ncamera_id = 1\ncolor = ") + c.color + "\n").c_str());
  EXPECT_EQ(tarnPin->SetRGB8ColorMode(c.requested), c.expected);
  long mode = 0;
  ASSERT_EQ(tarnPin->GetRGB8ColorMode(&mode), S_OK);
  EXPECT_EQ(mode, c.stored);

  // The format is set after the mode has been chosen, and the rest of the test checks that the
  // choice reaches the camera through it.
  CMediaType request = ListedOf(MEDIASUBTYPE_RGB8);
  ASSERT_TRUE(request.IsValid());
  // Drops the colour modes set while the filter was created, so that a match below comes from this
  // SetFormat.
  simctl_ClearCallLog();
  ASSERT_EQ(config->SetFormat(&request), S_OK);
  const CMediaType stored = Format();
  EXPECT_EQ(HeaderOf(stored).bmiHeader.biBitCount, 8);
  // One byte a pixel makes the sample width times height. The height may be negative for a
  // top-down image, hence the absolute value.
  EXPECT_EQ(stored.lSampleSize, static_cast<ULONG>(HeaderOf(stored).bmiHeader.biWidth) *
                                    static_cast<ULONG>(std::abs(HeaderOf(stored).bmiHeader.biHeight)));
  bool modeSet = false;
  // Parses the number after the first comma, the mode argument, in decimal or hexadecimal as base
  // 0 allows. One matching call is enough, so other calls of the entry point do no harm.
  for (const std::string& line : testing_support::CallsOf("tn_SetColorMode"))
    if (std::strtol(line.c_str() + line.find(',') + 1, nullptr, 0) == c.stored) modeSet = true;
  EXPECT_TRUE(modeSet) << "the camera runs in the RGB8 colour mode " << c.stored;
}

INSTANTIATE_TEST_SUITE_P(Modes, Rgb8Mode, ::testing::ValuesIn(kRgb8Modes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stream_config_test
