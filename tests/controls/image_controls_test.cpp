// Black level, gamma, edge enhancement, colour correction, mirroring, colour converter, lookup
// table, hot pixels and device features through the simulator.
#include <string>
#include <vector>

#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

// Checks the image controls of the camera object against a simulated camera, in two ways. Table
// rows each make one call on a camera described by configuration keys and name the expected
// result; the longer tests make several calls on one open camera and check what it keeps, what a
// refusal leaves alone and which library calls were logged. Open must come first in those tests,
// since it prepares the camera they use. The macro wraps an expression in a lambda without
// captures, so a row can use only its parameter c, constants and functions, and its result becomes
// an int.
#define OP(expression) [](CTarn& c) -> int { return expression; }

const char kBlack40[] = "black_level_offset = 40";
const char kMono[] = "color = mono";

// Sends a command with a zeroed 4-byte value and returns the status alone. The rows use it with
// command 3, which answers 0, and with command 9, which answers 155.
int EdgeCommand(CTarn& c, UINT command) {
  UINT value = 0;
  return c.EdgeEnhancement(command, &value, sizeof(value));
}
// Keeps the factor at 0.5, a value the camera accepts, so a refusal in the rows comes from the
// mode or the camera: mode 8 gives 125, and mode 1 on a mono camera gives 155.
int HalfColorCorrection(CTarn& c, INT mode) {
  double factor = 0.5;
  return c.SetColorCorrection(mode, &factor);
}
// Returns the status and drops the three values; the parameterised ColorConverter test checks
// those.
int ReadConverter(CTarn& c, INT colorMode) {
  INT current = 0, byDefault = 0, supported = 0;
  return c.GetColorConverter(colorMode, &current, &byDefault, &supported);
}
// The count is passed apart from the arrays, which hold 64 entries per channel. A count of 32 can
// therefore be tried, and is refused with 125, without reading past a buffer; a count above 64
// would need larger arrays here.
int WriteLut(CTarn& c, UINT count) {
  double table[3][64] = {};
  return c.SetCameraLUT(1, count, table[0], table[1], table[2]);
}
int ReadLut(CTarn& c) {
  double table[3][64] = {};
  return c.GetCameraLUT(0, 64, table[0], table[1], table[2]);
}
// Asks for the current mode with command 0x8000 and returns the status, not the mode read.
int HotPixelMode(CTarn& c) {
  UINT mode = 0;
  return c.HotPixel(0x8000, &mode, sizeof(mode));
}
// The value is 0 and its size is the full 4 bytes, so the outcome in the rows depends on the
// command and on the feature bits of the camera.
int Feature(CTarn& c, UINT command) {
  UINT value = 0;
  return c.DeviceFeature(command, &value, sizeof(value));
}

// The number after each call is the result expected from it. Many rows pair an accepted call with
// a refused one: gamma 160 gives 0 and gamma 0 gives 125, while 155 stands for something this
// camera cannot do, as with hardware_gamma = no. Support queries mostly answer 1 or 0, but
// IsHotPixelCorrectionSupported answers a status, so there 0 means supported and 155 means not.
// The brightness and contrast rows expect 155 and name no library function.
const std::vector<ShapeCase> kImageRows = {
    {"IsAutoBlackLevelSupported", OP(c.IsAutoBlackLevelSupported()), 1, 0, "tn_SetBlCompensation", -1, 0},
    {"IsAutoBlackLevelSupportedWithoutTheBit", OP(c.IsAutoBlackLevelSupported()), 0, 0, "tn_SetBlCompensation", 1, 1,
     "black_level_caps = 0x20"},
    {"IsAutoBlackLevelSupportedRestrictedSensor", OP(c.IsAutoBlackLevelSupported()), 0, 0, nullptr, 0, 0,
     "sensor_id = 150"},
    {"IsBlackLevelOffsetSupported", OP(c.IsBlackLevelOffsetSupported()), 1, 0, "tn_SetBlCompensation", -1, 0},
    {"IsBlackLevelOffsetSupportedWithoutTheBit", OP(c.IsBlackLevelOffsetSupported()), 0, 0, "tn_SetBlCompensation",
     0x20, 1, "black_level_caps = 0x1"},
    {"GetBlackLevelMode", OP(c.GetBlackLevelMode()), 1, 0, "tn_SetBlCompensation", -1, -1},
    {"GetBlackLevelOffset", OP(c.GetBlackLevelOffset()), 40, -1, "tn_SetBlCompensation", -1, -1, kBlack40},
    {"GetDefaultBlackLevelOffset", OP(c.GetDefaultBlackLevelOffset()), 40, 1, "tn_SetBlCompensation", -1, -1, kBlack40},
    {"SetBlackLevel", OP(c.SetBlackLevel(0, 20)), 0, 1, "tn_SetBlCompensation", 125, 125},
    {"SetBlackLevelKeepingBoth", OP(c.SetBlackLevel(-1, -1)), 0, 1, "tn_SetBlCompensation", -1, -1},
    {"SetBlackLevelOffsetOutOfRange", OP(c.SetBlackLevel(0, 256)), 125, 1, "tn_SetBlCompensation", 0, 0},
    {"SetBlackLevelFixedOffset", OP(c.SetBlackLevel(1, 20)), 155, 1, "tn_SetBlCompensation", 0, 0,
     "black_level_caps = 1"},
    {"GetGamma", OP(c.GetGamma()), 100, -1, "tn_SetGamma", -1, -1},
    {"SetGamma", OP(c.SetGamma(160)), 0, 1, "tn_SetGamma", 125, 125},
    {"SetGammaOutOfRange", OP(c.SetGamma(0)), 125, 1, "tn_SetGamma", 0, 0},
    {"IsHardwareGammaSupported", OP(c.IsHardwareGammaSupported()), 1, 0, "tn_SetHardwareGamma", -1, 0},
    {"IsHardwareGammaSupportedWithout", OP(c.IsHardwareGammaSupported()), 0, 0, "tn_SetHardwareGamma", 1, 1,
     "hardware_gamma = no"},
    {"GetHardwareGamma", OP(c.GetHardwareGamma()), 0, -1, "tn_SetHardwareGamma", -1, -1},
    {"SetHardwareGamma", OP(c.SetHardwareGamma(1)), 0, 1, "tn_SetHardwareGamma", 0, 155},
    {"SetHardwareGammaWithout", OP(c.SetHardwareGamma(1)), 155, 1, "tn_SetHardwareGamma", -1, 155,
     "hardware_gamma = no"},
    {"GetBrightness", OP(c.GetBrightness()), 155, 155, nullptr, 0, 0},
    {"SetBrightness", OP(c.SetBrightness(50)), 155, 155, nullptr, 0, 0},
    {"GetContrast", OP(c.GetContrast()), 155, 155, nullptr, 0, 0},
    {"SetContrast", OP(c.SetContrast(50)), 155, 155, nullptr, 0, 0},
    {"GetEdgeEnhancement", OP(c.GetEdgeEnhancement()), 0, -1, "tn_SetEdgeEnhancement", -1, -1},
    {"SetEdgeEnhancement", OP(c.SetEdgeEnhancement(5)), 0, 1, "tn_SetEdgeEnhancement", 125, 125},
    {"SetEdgeEnhancementOutOfRange", OP(c.SetEdgeEnhancement(10)), 125, 1, "tn_SetEdgeEnhancement", 0, 0},
    {"EdgeEnhancementCommand", OP(EdgeCommand(c, 3)), 0, -1, "tn_EdgeEnhancement", 155, 155},
    {"EdgeEnhancementUnknownCommand", OP(EdgeCommand(c, 9)), 155, -1, "tn_EdgeEnhancement", 0, 0},
    {"IsColorCorrectionSupported", OP(c.IsColorCorrectionSupported()), 1, -1, "tn_SetColorCorrection", -1, 0},
    {"IsColorCorrectionSupportedMono", OP(c.IsColorCorrectionSupported()), 0, -1, "tn_SetColorCorrection", 4, 1, kMono},
    {"GetColorCorrection", OP(c.GetColorCorrection()), 1, -1, "tn_SetColorCorrection", -1, -1},
    {"SetColorCorrection", OP(HalfColorCorrection(c, 4)), 0, 1, "tn_SetColorCorrection", 125, 125},
    {"SetColorCorrectionUnsupportedMode", OP(HalfColorCorrection(c, 8)), 125, 1, "tn_SetColorCorrection", 0, 0},
    {"SetColorCorrectionMono", OP(HalfColorCorrection(c, 1)), 155, 1, "tn_SetColorCorrection", 0, 0, kMono},
    {"IsColorCorrectionOn", OP(c.IsColorCorrectionOn()), 1, 1, "tn_SetColorCorrection", 0, 0},
    {"IsColorCorrectionOnMono", OP(c.IsColorCorrectionOn()), 0, 1, "tn_SetColorCorrection", 1, 1, kMono},
    {"GetRopEffect", OP(c.GetRopEffect()), 0, -1, "tn_SetRopEffect", -1, -1},
    {"SetRopEffect", OP(c.SetRopEffect(8, 1)), 0, 1, "tn_SetRopEffect", 155, 155},
    {"SetRopEffectUnsupported", OP(c.SetRopEffect(16, 1)), 155, 1, "tn_SetRopEffect", 0, 0},
    {"SetFlipFlags", OP(c.SetFlipFlags(0x48)), 0, 1, "tn_SetRopEffect", 155, 155},
    {"SetFlipFlagsWithoutLeftRight", OP(c.SetFlipFlags(0x48)), 155, 1, "tn_SetRopEffect", 125, 125, "rop_effects = 8"},
    {"GetColorConverter", OP(ReadConverter(c, 0)), 0, 1, "tn_GetColorConverter", 125, 125},
    {"GetColorConverterUnknownMode", OP(ReadConverter(c, 4)), 125, 1, "tn_GetColorConverter", 0, 0},
    {"SetColorConverter", OP(c.SetColorConverter(0, 2)), 0, 1, "tn_SetColorConverter", 125, 125},
    {"SetColorConverterUnsupported", OP(c.SetColorConverter(0, 4)), 125, 1, "tn_SetColorConverter", 0, 0},
    {"SetColorConverterRawMode", OP(c.SetColorConverter(11, 2)), 155, 1, "tn_SetColorConverter", 0, 0},
    {"SetColorConverterMonoColourMode", OP(c.SetColorConverter(0, 2)), 155, 1, "tn_SetColorConverter", 0, 0, kMono},
    {"SetColorConverterMonoGrey", OP(c.SetColorConverter(6, 2)), 0, 1, "tn_SetColorConverter", 125, 125, kMono},
    {"GetCameraLUT", OP(ReadLut(c)), 0, 1, "tn_GetCameraLUT", 125, 125},
    {"SetCameraLUT", OP(WriteLut(c, 64)), 0, 1, "tn_SetCameraLUT", 125, 125},
    {"SetCameraLUTWrongSize", OP(WriteLut(c, 32)), 125, 1, "tn_SetCameraLUT", 0, 0},
    {"SetCameraLUTWithout", OP(WriteLut(c, 64)), 155, 1, "tn_SetCameraLUT", 0, 0, "camera_lut = no"},
    {"HotPixel", OP(HotPixelMode(c)), 0, -1, "tn_HotPixel", 155, 155},
    {"IsHotPixelCorrectionSupported", OP(c.IsHotPixelCorrectionSupported()), 0, -1, "tn_HotPixel", 125, 125},
    {"IsHotPixelCorrectionSupportedNone", OP(c.IsHotPixelCorrectionSupported()), 155, -1, "tn_HotPixel", 0, 155,
     "hot_pixel_modes = 8"},
    {"IsHotPixelCorrectionOn", OP(c.IsHotPixelCorrectionOn()), 1, 0, "tn_HotPixel", 155, 0},
    {"IsHotPixelCorrectionOnSensorOnly", OP(c.IsHotPixelCorrectionOn()), 0, 0, "tn_HotPixel", 155, 0,
     "hot_pixel_modes = 1"},
    {"SetBadPixelCorrectionKeepingThreshold", OP(c.SetBadPixelCorrection(2, 0)), 0, 1, "tn_SetBadPixelCorrection", -1,
     -1},
    {"SetBadPixelCorrection", OP(c.SetBadPixelCorrection(2, 50)), 0, 1, "tn_SetBadPixelCorrection", 125, 125},
    {"SetBadPixelCorrectionOutOfRange", OP(c.SetBadPixelCorrection(2, 300)), 125, 1, "tn_SetBadPixelCorrection", 0, 0},
    {"DeviceFeature", OP(Feature(c, 1)), 0, 1, "tn_DeviceFeature", 155, 155},
    {"DeviceFeatureMissing", OP(Feature(c, 0x2E)), 155, 1, "tn_DeviceFeature", 0, 0, "device_features = 0x1B"},
    {"DeviceFeatureUnknownCommand", OP(Feature(c, 0x99)), 155, 1, "tn_DeviceFeature", 0, 0},
};
CONTROLS_SHAPE_TABLE(ImageControls, kImageRows);

using ImageControlsTest = ControlsTest;

// Passing -1 as the mode means "keep the current one", which takes a read from the camera before
// the write.
TEST_F(ImageControlsTest, SetBlackLevelKeepsTheCurrentModeAndSetsTheOffset) {
  Open();
  // Mode 0 differs from the mode 1 that the table expects of a freshly opened camera, so the mode
  // kept below can only come from this call and not from a default.
  ASSERT_EQ(camera->SetBlackLevel(0, 10), 0);
  // Drops the setup call from the log, since the whole log is compared below.
  simctl_ClearCallLog();
  EXPECT_EQ(camera->SetBlackLevel(-1, 5), 0);
  // 32768 is 0x8000, the query for the mode. Its answer 0 becomes the first argument of the second
  // call, next to the new offset 5.
  EXPECT_EQ(testing_support::CallLog(), (std::vector<std::string>{Call("tn_SetBlCompensation", "32768, 0, 0", 0),
                                                                  Call("tn_SetBlCompensation", "0, 5, 0", 0)}));
  EXPECT_EQ(camera->GetBlackLevelMode(), 0);
  EXPECT_EQ(camera->GetBlackLevelOffset(), 5);
}

// The whole log is compared, so it shows both that support was asked for (32769 is 0x8001,
// answered with 0) and that no set call followed; the 155 is produced without one.
TEST_F(ImageControlsTest, HardwareGammaIsNotSentToACameraWithoutIt) {
  Open("hardware_gamma = no");
  EXPECT_EQ(camera->SetHardwareGamma(1), 155);
  EXPECT_EQ(testing_support::CallLog(), std::vector<std::string>{Call("tn_SetHardwareGamma", "32769", 0)});
}

// One start state and one SetFlipFlags call. All three numbers are masks in which 0x08 and 0x40
// are the two mirrors, so 0x48 means both.
struct FlipCase {
  const char* name;
  INT before;  // effects switched on first
  INT flags;
  // The mask GetRopEffect must report once the flags are applied.
  INT after;
};
class FlipFlags : public ControlsTest, public ::testing::WithParamInterface<FlipCase> {};

// SetFlipFlags writes both mirrors each time, switching off the one whose bit is clear, so the
// result does not depend on the state before.
TEST_P(FlipFlags, SetBothMirrorsFromBits3And6) {
  const FlipCase& c = GetParam();
  Open();
  // Sets each mirror explicitly, on or off. With before = 0x08 this sends effect 8 with 1 and
  // effect 64 with 0.
  for (INT effect : {8, 64}) ASSERT_EQ(camera->SetRopEffect(effect, (c.before & effect) ? 1 : 0), 0);
  simctl_ClearCallLog();
  EXPECT_EQ(camera->SetFlipFlags(c.flags), 0);
  // This read also goes through tn_SetRopEffect, so it adds a third entry to the calls counted
  // below.
  EXPECT_EQ(camera->GetRopEffect(), c.after);
  auto calls = testing_support::CallsOf("tn_SetRopEffect");
  // Two writes from SetFlipFlags and one read from GetRopEffect. An assertion is needed here
  // because the next lines index into the list.
  ASSERT_EQ(calls.size(), 3u);
  // The order is part of the check: effect 8 is written first, then effect 64. For flags 0x40 the
  // logged arguments are "8, 0, 0" and then "64, 1, 0".
  EXPECT_EQ(calls[0], Call("tn_SetRopEffect", std::string("8, ") + ((c.flags & 0x08) ? "1" : "0") + ", 0", 0));
  EXPECT_EQ(calls[1], Call("tn_SetRopEffect", std::string("64, ") + ((c.flags & 0x40) ? "1" : "0") + ", 0", 0));
}

// LeftToRightOnly starts with the other mirror on, so one must go off as the other comes on. In
// OtherBitsIgnored, 0xB7 has every bit of the low byte set except 0x08 and 0x40, so both mirrors
// end up off.
INSTANTIATE_TEST_SUITE_P(Flags, FlipFlags,
                         ::testing::Values(FlipCase{"BothOn", 0, 0x48, 0x48},
                                           FlipCase{"TopToBottomOnly", 0x48, 0x08, 0x08},
                                           FlipCase{"LeftToRightOnly", 0x08, 0x40, 0x40},
                                           FlipCase{"OtherBitsIgnored", 0x48, 0xB7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The failure hits the write of effect 8. Its status 155 must be returned as it is, and the call
// count of 1 shows that effect 64 was not tried.
TEST_F(ImageControlsTest, SetFlipFlagsStopsAtAFailingTopToBottomMirror) {
  Open();
  ASSERT_EQ(simctl_InjectStatus("tn_SetRopEffect", 1, 155), 0);
  EXPECT_EQ(camera->SetFlipFlags(0x48), 155);
  EXPECT_EQ(simctl_GetCallCount("tn_SetRopEffect"), 1);
}

// One camera and colour mode, with the three converter values expected from it.
struct ConverterCase {
  const char* name;
  const char* keys;
  INT colorMode;
  // The supported value is a mask of converter bits: 0xA offers 8 and 2. The current and default
  // values are single bits from it, or 0 when nothing is offered.
  INT current, byDefault, supported;
};
class ColorConverter : public ControlsTest, public ::testing::WithParamInterface<ConverterCase> {};

// A colour mode without converters is not an error: the call still returns 0 and reports zeros.
TEST_P(ColorConverter, OffersConvertersOnlyForTheSensorsColourModes) {
  const ConverterCase& c = GetParam();
  Open(c.keys);
  // Starting at -1 tells a reported 0 from a variable the call never wrote.
  INT current = -1, byDefault = -1, supported = -1;
  ASSERT_EQ(camera->GetColorConverter(c.colorMode, &current, &byDefault, &supported), 0);
  EXPECT_EQ(current, c.current);
  EXPECT_EQ(byDefault, c.byDefault);
  EXPECT_EQ(supported, c.supported);
}

// With color_converters = 2 the mask shrinks from 0xA to 2, and the current and default converters
// move from 8 to 2 with it. Colour mode 6 is offered on both kinds of camera, but the mono one has
// only converter 2 there, and none at all for mode 0.
INSTANTIATE_TEST_SUITE_P(Modes, ColorConverter,
                         ::testing::Values(ConverterCase{"ColourRgb32", "", 0, 8, 8, 0xA},
                                           ConverterCase{"ColourRaw8", "", 11, 0, 0, 0},
                                           ConverterCase{"OneConverter", "color_converters = 2", 1, 2, 2, 2},
                                           ConverterCase{"ColourGrey8", "", 6, 8, 8, 0xA},
                                           ConverterCase{"MonoGrey8", kMono, 6, 2, 2, 2},
                                           ConverterCase{"MonoRgb32", kMono, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses colour modes 0 and 1 to show that a choice made for one does not reach the other, and that
// it changes the current converter but not the default.
TEST_F(ImageControlsTest, ColourConverterKeepsItsChoicePerColourMode) {
  Open();
  EXPECT_EQ(camera->SetColorConverter(0, 2), 0);
  // Converter 4 is not in the mask 0xA that a default colour camera offers for this mode.
  EXPECT_EQ(camera->SetColorConverter(0, 4), 125) << "a refused converter keeps the choice";
  INT current = 0, byDefault = 0;
  // Outputs the caller does not want may be null.
  ASSERT_EQ(camera->GetColorConverter(0, &current, &byDefault, nullptr), 0);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(byDefault, 8);
  ASSERT_EQ(camera->GetColorConverter(1, &current, nullptr, nullptr), 0);
  EXPECT_EQ(current, 8) << "other colour modes keep their own";
}

// Stores a falling ramp, tries to replace it with a table holding one bad value, and reads it
// back. Mode 0 reads the stored table and mode 1 the default one.
TEST_F(ImageControlsTest, LookupTableIsKeptAndRefusedValuesChangeNothing) {
  Open();
  double table[3][64];
  // The ramp falls from 1.0 at index 0 to 0.0 at index 63, the reverse of the identity table, so
  // the two cannot be confused when read back.
  for (int channel = 0; channel < 3; ++channel)
    for (int i = 0; i < 64; ++i) table[channel][i] = 1.0 - i / 63.0;
  ASSERT_EQ(camera->SetCameraLUT(1, 64, table[0], table[1], table[2]), 0);
  // Only one value in the last channel leaves the accepted range. The first two channels are still
  // valid, yet the whole table must be refused.
  table[2][10] = 1.5;
  EXPECT_EQ(camera->SetCameraLUT(1, 64, table[0], table[1], table[2]), 125);
  double read[3][64] = {};
  ASSERT_EQ(camera->GetCameraLUT(0, 64, read[0], read[1], read[2]), 0);
  EXPECT_DOUBLE_EQ(read[0][0], 1.0);
  // About 0.841, the value stored before the refused write, and not the 1.5 that was tried.
  EXPECT_DOUBLE_EQ(read[2][10], 1.0 - 10 / 63.0);
  // Null channels are skipped, so a single channel can be read.
  ASSERT_EQ(camera->GetCameraLUT(1, 64, read[0], nullptr, nullptr), 0);
  EXPECT_DOUBLE_EQ(read[0][63], 1.0) << "mode 1 reads the identity default";
  EXPECT_DOUBLE_EQ(read[0][0], 0.0);
}

// After the refused call the camera still reports mode 4, not the mode 2 that was asked for with
// the bad factor.
TEST_F(ImageControlsTest, ColourCorrectionKeepsModeAndFactorAcrossARefusal) {
  Open();
  ASSERT_EQ(HalfColorCorrection(*camera, 4), 0);
  double tooBig = 1.5;
  EXPECT_EQ(camera->SetColorCorrection(2, &tooBig), 125);
  EXPECT_EQ(camera->GetColorCorrection(), 4);
  // Switching the correction off with mode 0 needs no factor, so null is accepted.
  EXPECT_EQ(camera->SetColorCorrection(0, nullptr), 0);
  EXPECT_FALSE(camera->IsColorCorrectionOn());
}

// A threshold of 0 means "keep the current one", so the correction can be switched off and on
// again without losing the 40 set here.
TEST_F(ImageControlsTest, BadPixelCorrectionKeepsTheThresholdAcrossASwitch) {
  Open();
  ASSERT_EQ(camera->SetBadPixelCorrection(2, 40), 0);
  simctl_ClearCallLog();
  EXPECT_EQ(camera->SetBadPixelCorrection(0, 0), 0);
  // 32769 is 0x8001, the query for the threshold. Its answer 40 is passed on in the second call,
  // in place of the 0 the caller gave.
  EXPECT_EQ(testing_support::CallLog(), (std::vector<std::string>{Call("tn_SetBadPixelCorrection", "32769, 0", 40),
                                                                  Call("tn_SetBadPixelCorrection", "0, 40", 0)}));
  EXPECT_FALSE(camera->IsHotPixelCorrectionOn());
  EXPECT_EQ(camera->SetBadPixelCorrection(2, 0), 0);
  EXPECT_TRUE(camera->IsHotPixelCorrectionOn());
  UINT mode = 0;
  // Reads the active mode from the camera itself, to show which correction the call above switched
  // on.
  ASSERT_EQ(camera->HotPixel(0x8000, &mode, sizeof(mode)), 0);
  EXPECT_EQ(mode, 0x2u) << "the camera's own correction comes first";
}

// A list is an array of words: the number of pixels, then x and y for each. The small sensor size
// makes the limits easy to name.
TEST_F(ImageControlsTest, SoftwareHotPixelListRoundTrips) {
  Open("max_width = 640\nmax_height = 480");
  EXPECT_NE(camera->HotPixel(0x8100, nullptr, 0), 0) << "no list yet";
  // Two pixels in five words, 10 bytes. The second, 639,479, is the last one on a 640 by 480
  // sensor.
  WORD list[] = {2, 10, 20, 639, 479};
  ASSERT_EQ(camera->HotPixel(0x8103, list, sizeof(list)), 0);
  // x = 640 is one past the last column, so the list is refused although its size fits its count.
  WORD outside[] = {1, 640, 0};
  EXPECT_EQ(camera->HotPixel(0x8103, outside, sizeof(outside)), 125);
  // 8 bytes hold the count and only one and a half pixels, while the count says 2.
  EXPECT_EQ(camera->HotPixel(0x8103, list, sizeof(list) - 2), 125) << "size must match the count";
  UINT count = 0;
  // Still 2, so neither refused list replaced the first one.
  ASSERT_EQ(camera->HotPixel(0x8101, &count, sizeof(count)), 0);
  ASSERT_EQ(count, 2u);
  WORD read[5] = {};
  // 4 bytes for each pixel and 2 for the count: 4 * 2 + 2 = 10, the size of the list written.
  ASSERT_EQ(camera->HotPixel(0x8102, read, 4 * count + 2), 0);
  EXPECT_EQ(std::vector<WORD>(read, read + 5), std::vector<WORD>(list, list + 5));
  // The same call that failed at the start succeeds now that a list exists.
  EXPECT_EQ(camera->HotPixel(0x8100, nullptr, 0), 0);
}

// Command 0x31 reads the range, 0x2F writes the value, 0x2E reads it and 0x30 reads its default.
TEST_F(ImageControlsTest, DeviceFeatureValuesAreKeptWithinTheirRange) {
  Open();
  UINT range[3] = {};
  ASSERT_EQ(camera->DeviceFeature(0x31, range, sizeof(range)), 0);
  EXPECT_EQ(range[0], 1u);
  EXPECT_EQ(range[1], 9u);
  UINT value = 7;
  ASSERT_EQ(camera->DeviceFeature(0x2F, &value, sizeof(value)), 0);
  // One above the upper limit 9 read from the range.
  value = 10;
  EXPECT_EQ(camera->DeviceFeature(0x2F, &value, sizeof(value)), 125);
  // Cleared first, so the 7 read next must come from the camera; it also shows that the refused 10
  // was not stored.
  value = 0;
  ASSERT_EQ(camera->DeviceFeature(0x2E, &value, sizeof(value)), 0);
  EXPECT_EQ(value, 7u);
  ASSERT_EQ(camera->DeviceFeature(0x30, &value, sizeof(value)), 0);
  EXPECT_EQ(value, 4u) << "the default stays";
  EXPECT_EQ(camera->DeviceFeature(0x2E, &value, 2), 125) << "a value needs 4 bytes";
}

}  // namespace
}  // namespace controls_test
