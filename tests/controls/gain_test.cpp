// Gains, gain boost and hardware gain factors through the simulator.
#include <string>
#include <vector>

#include "tests/controls/controls_fixture.h"

namespace controls_test {
namespace {

// A lambda without captures converts to the plain function pointer in ShapeCase, so the expression
// can use only c and names visible at file level. Commas inside a call's parentheses do not split
// the macro argument.
#define OP(expression) [](CTarn& c) -> int { return expression; }

// The order is master, red, green, blue, as the four getter rows below show with 5, 8, 3 and 12.
const char kGains[] = "default_gains = 5,8,3,12";
const char kMasterOnly[] = "gains = master\ndefault_gains = 5,0,0,0";

// The values may stay unset here because a shape row compares only the return value; the tests
// further down check the factors themselves.
int ReadFactors(CTarn& c) {
  INT v[4];
  return c.GetGainFactors(&v[0], &v[1], &v[2], &v[3]);
}
int ReadDefaultFactors(CTarn& c) {
  INT v[4];
  return c.GetDefaultGainFactors(&v[0], &v[1], &v[2], &v[3]);
}
int ReadDefaultGains(CTarn& c) {
  INT v[4];
  return c.GetDefaultGains(&v[0], &v[1], &v[2], &v[3]);
}
// Asks for the factor at gain 50 and drops it, leaving the status for the row. The code selects
// the channel.
int Inquire(CTarn& c, INT code) {
  INT factor = 0;
  return c.QueryGainFactor(code, 50, &factor);
}

// After the call come the result with a camera, the result without one, the entry point, the
// injected answer and the result it leads to. SetGainBoost gives 0, then 1, and 155 when the
// library answers 155. SetGainFactorsOutOfRange shows who judges the range: 99 normally gives -1,
// but 0 once the library is made to answer 150. GetDefaultGains returns 0 even when its query
// fails. In rows with a null entry point the last two numbers are unused.
const std::vector<ShapeCase> kGainRows = {
    {"GetMasterGain", OP(c.GetMasterGain()), 5, -1, "tn_SetHardwareGain", -1, -1, kGains},
    {"GetRedGain", OP(c.GetRedGain()), 8, -1, "tn_SetHardwareGain", -1, -1, kGains},
    {"GetGreenGain", OP(c.GetGreenGain()), 3, -1, "tn_SetHardwareGain", -1, -1, kGains},
    {"GetBlueGain", OP(c.GetBlueGain()), 12, -1, "tn_SetHardwareGain", -1, -1, kGains},
    {"GetRedGainOfMasterOnlyCamera", OP(c.GetRedGain()), -1, -1, nullptr, 0, 0, kMasterOnly},
    {"GetDefaultGains", OP(ReadDefaultGains(c)), 0, 0, "tn_SetHardwareGain", -1, 0, kGains},
    {"SetGains", OP(c.SetGains(10, 20, 30, 40)), 0, 1, "tn_SetHardwareGain", 125, 125},
    {"SetGainsOutOfRange", OP(c.SetGains(10, 101, 30, 40)), 125, 1, "tn_SetHardwareGain", 0, 0},
    {"IsGainBoostSupported", OP(c.IsGainBoostSupported()), 1, 0, "tn_SetGainBoost", -1, 0},
    {"IsGainBoostSupportedWithoutBoost", OP(c.IsGainBoostSupported()), 0, 0, "tn_SetGainBoost", 1, 1,
     "gain_boost = no"},
    {"GetGainBoost", OP(c.GetGainBoost()), 0, -1, "tn_SetGainBoost", -1, -1},
    {"SetGainBoost", OP(c.SetGainBoost(1)), 0, 1, "tn_SetGainBoost", 155, 155},
    {"SetGainBoostWithoutBoost", OP(c.SetGainBoost(1)), 155, 1, "tn_SetGainBoost", 0, 0, "gain_boost = no"},
    {"GetGainFactors", OP(ReadFactors(c)), 0, 1, "tn_SetHWGainFactor", -1, -1},
    {"SetGainFactors", OP(c.SetGainFactors(-1, 150, -1, -1)), 0, 1, "tn_SetHWGainFactor", -1, -1},
    {"SetGainFactorsOutOfRange", OP(c.SetGainFactors(-1, 99, -1, -1)), -1, 1, "tn_SetHWGainFactor", 150, 0},
    {"SetGainFactorsAllKept", OP(c.SetGainFactors(-1, -1, -1, -1)), 0, 1, nullptr, 0, 0},
    {"GetDefaultGainFactors", OP(ReadDefaultFactors(c)), 0, 1, "tn_SetHWGainFactor", -1, -1},
    {"QueryGainFactor", OP(Inquire(c, 0x800D)), 0, 1, "tn_SetHWGainFactor", -1, -1},
    {"QueryGainFactorOfAbsentChannel", OP(Inquire(c, 0x800D)), 155, 1, nullptr, 0, 0, kMasterOnly},
    {"QueryGainFactorUnknownCode", OP(Inquire(c, 0x8010)), 155, 1, nullptr, 0, 0},
};
// The 21 rows become 42 ShapeTest runs, two per row, and 17 failure runs, because four rows have
// no entry point.
CONTROLS_SHAPE_TABLE(Gain, kGainRows);

using GainTest = ControlsTest;

TEST_F(GainTest, MasterOnlyCameraSkipsTheColourChannels) {
  Open(kMasterOnly);
  EXPECT_EQ(camera->GetRedGain(), -1);
  // An absent channel is answered with -1 without asking the library. The log also has to be empty
  // here because the next check compares it as a whole.
  EXPECT_TRUE(testing_support::CallLog().empty());
  EXPECT_EQ(camera->SetGains(10, 20, 30, 40), 0);
  // The values 20, 30 and 40 for the absent channels go to the library as -1. GetMasterGain is
  // called only afterwards, since it makes a library call of its own.
  EXPECT_EQ(testing_support::CallLog(), std::vector<std::string>{Call("tn_SetHardwareGain", "10, -1, -1, -1", 0)});
  EXPECT_EQ(camera->GetMasterGain(), 10);
}

struct DefaultGainsCase {
  const char* name;
  const char* keys;
  INT expected[4];
};
class DefaultGains : public ControlsTest, public ::testing::WithParamInterface<DefaultGainsCase> {};

TEST_P(DefaultGains, ReportsTheDefaultOfEveryPresentChannel) {
  Open(GetParam().keys);
  // No camera in the table expects 7, so an output that was never written shows up as a mismatch.
  INT v[4] = {7, 7, 7, 7};
  EXPECT_EQ(camera->GetDefaultGains(&v[0], &v[1], &v[2], &v[3]), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], GetParam().expected[i]) << "channel " << i;
}

// An absent channel reports -1. GreenAndBlue sets no default gains, so its 0 and 12 are the
// simulator's own defaults.
INSTANTIATE_TEST_SUITE_P(Cameras, DefaultGains,
                         ::testing::Values(DefaultGainsCase{"Colour", kGains, {5, 8, 3, 12}},
                                           DefaultGainsCase{"MasterOnly", kMasterOnly, {5, -1, -1, -1}},
                                           DefaultGainsCase{"GreenAndBlue", "gains = green,blue", {-1, -1, 0, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GainTest, DefaultGainFactorsStopAtTheFirstFailingChannel) {
  Open(kGains);
  // Two calls pass and the third fails, so master and red are converted and green is the channel
  // that fails.
  ASSERT_EQ(simctl_InjectStatusAfter("tn_SetHWGainFactor", 2, 1, -1), 0);
  INT v[4] = {777, 777, 777, 777};
  EXPECT_EQ(camera->GetDefaultGainFactors(&v[0], &v[1], &v[2], &v[3]), -1);
  // Gain 0 to 100 spans factor 100 to the channel's maximum: 100 + 5 * (400 - 100) / 100 = 115 for
  // master, and 100 + 8 * (200 - 100) / 100 = 108 for red.
  EXPECT_EQ(v[0], 115) << "master: gain 5 of a 4.0x range";
  EXPECT_EQ(v[1], 108) << "red: gain 8 of a 2.0x range";
  // The failing channel and the one after it are set to 0 instead of keeping 777. The count of 3
  // below confirms that blue was never asked.
  EXPECT_EQ(v[2], 0);
  EXPECT_EQ(v[3], 0);
  EXPECT_EQ(simctl_GetCallCount("tn_SetHWGainFactor"), 3);
}

TEST_F(GainTest, GainFactorsMoveTheHardwareGains) {
  Open(kGains);
  EXPECT_EQ(camera->SetGainFactors(-1, 150, -1, -1), 0);
  // Factor 150 lies halfway along red's range of 100 to 200, which is gain 50.
  EXPECT_EQ(camera->GetRedGain(), 50);
  INT v[4] = {};
  EXPECT_EQ(camera->GetGainFactors(&v[0], &v[1], &v[2], &v[3]), 0);
  // A factor of -1 keeps the channel, so master still has the 115 of gain 5, and blue the 112 of
  // gain 12.
  EXPECT_EQ(v[0], 115);
  EXPECT_EQ(v[1], 150);
  EXPECT_EQ(v[3], 112);
  INT factor = 0;
  EXPECT_EQ(camera->QueryGainFactor(0x800C, 100, &factor), 0);
  EXPECT_EQ(factor, 400) << "the master's range ends at 4.0x";
  EXPECT_EQ(camera->GetGainFactors(&v[0], &v[1], &v[2], &v[3]), 0) << "an inquiry changes nothing";
  EXPECT_EQ(v[0], 115);
}

TEST_F(GainTest, GainFactorOutputsTheCallerLeavesOutAreSkipped) {
  Open(kGains);
  INT red = 0;
  EXPECT_EQ(camera->GetGainFactors(nullptr, &red, nullptr, nullptr), 0);
  EXPECT_EQ(red, 108);
  // The variable is reused for the last output, so 12 is the default gain of blue.
  EXPECT_EQ(camera->GetDefaultGains(nullptr, nullptr, nullptr, &red), 0);
  EXPECT_EQ(red, 12);
}

// The defaults are read without an open-camera test: after closing, the library refuses each query.
TEST_F(GainTest, DefaultGainsAfterClosingReportTheLibrarysRefusal) {
  Open(kGains);
  ASSERT_EQ(camera->ExitCamera(), 0);
  INT v[4] = {};
  // The call returns 0 although every channel was refused, so the refusal shows only in the
  // outputs. Unlike GetDefaultGainFactors it does not stop at the first failure, hence the four
  // queries counted below.
  EXPECT_EQ(camera->GetDefaultGains(&v[0], &v[1], &v[2], &v[3]), 0);
  for (INT value : v) EXPECT_EQ(value, -1);
  EXPECT_EQ(simctl_GetCallCount("tn_SetHardwareGain"), 4);
}

TEST_F(GainTest, RefusedValuesLeaveTheGainsAsTheyWere) {
  Open(kGains);
  // Red's range ends at 2.0x, so 201 is just beyond it.
  EXPECT_EQ(camera->SetGainFactors(-1, 201, -1, -1), -1);
  EXPECT_NE(std::string(camera->GetLastErrorText()).find("gain factor 201"), std::string::npos)
      << camera->GetLastErrorText();
  // Master's 40 would be valid by itself, but red's 101 is above the limit of 100, and neither
  // channel changes.
  EXPECT_EQ(camera->SetGains(40, 101, -1, -1), 125);
  EXPECT_EQ(camera->GetMasterGain(), 5) << "a refused channel refuses the whole call";
  EXPECT_EQ(camera->GetRedGain(), 8);
  INT factor = 0;
  // The inquiry has the same limit: gain 101 is refused and the factor ends at 0.
  EXPECT_EQ(camera->QueryGainFactor(0x800E, 101, &factor), -1);
  EXPECT_EQ(factor, 0);
}

}  // namespace
}  // namespace controls_test
