// ITarnGain: every method's result, outputs and library calls on a camera whose gains and factors
// differ from channel to channel; the camera's refusals by the shape of each method; null
// pointers, selectors outside 0 to 3 and gains the sensor lacks refused before the camera is asked.
#include "tests/gain_interfaces/gain_fixture.h"

namespace gain_interfaces_test {
namespace {

// Factors run linearly from 100 at gain 0 to the channel's maximum at gain 100: with these
// gains the current and default factors are 130, 150, 145 and 124.
const char kGains[] = "default_gains = 10,20,30,40\ngain_factor_max = 400,350,250,160\n";
// A sensor with a master gain alone. The zeros for red, green and blue never reach the caller: the
// defaults query answers -1 for a gain that is missing, and the factor defaults query answers 0.
// The master's default factor of 115 at gain 5 fits the linear rule with a maximum of 400, as 100
// + 5 * 300 / 100 = 115.
const char kMasterOnly[] = "gains = master\ndefault_gains = 5,0,0,0\n";
// A sensor without colour channels: the RGB support query answers 0 with S_OK, while a red, green
// or blue selector is refused with E_INVALIDARG.
const char kMono[] = "color = mono\n";

// The order is the one of default_gains: master, red, green, blue. Showing all four proves that a
// set touched one channel only: after green is set to 40 the text is "10,20,40,40", and after a
// refused set it is still "10,20,30,40".
std::string Gains(const SimCameraState& s) { return Text(s.masterGain, s.redGain, s.greenGain, s.blueGain); }
// Read from the camera's state and not through the interface, so that a set which reports failure
// can also be shown to have left the boost at 0.
std::string Boost(const SimCameraState& s) { return Text(s.gainBoost); }

// A row gives the camera's settings, the call, its HRESULT, its outputs as text, the library calls
// it makes and, for some rows, a reader of the camera's state with the expected text. A gain set
// passes -1 for the channels it leaves alone. Reading one factor asks for all four, yet the
// defaults queries ask only for the gains the sensor has. Setting the master's factor to 250 ends
// at gain 50, because (250 - 100) / (400 - 100) is one half. Values out of range, such as gain 150
// or factor 99, do reach the library and come back as E_FAIL.
const CallRow kCalls[] = {
    {"IsMasterGainSupported", kGains, GET(w.gain->Gain_IsMasterGainSupported(o.q()), o.flag), S_OK, "1", ""},
    {"IsMasterGainSupportedWithoutOne", "gains = red,green,blue\n",
     GET(w.gain->Gain_IsMasterGainSupported(o.q()), o.flag), S_OK, "0", ""},
    {"IsRGBGainSupported", kGains, GET(w.gain->Gain_IsRGBGainSupported(o.q()), o.flag), S_OK, "1", ""},
    {"IsRGBGainSupportedOnMono", kMono, GET(w.gain->Gain_IsRGBGainSupported(o.q()), o.flag), S_OK, "0", ""},
    {"IsRGBGainSupportedWithFlagsOtherThanOne", "gains = master,red:2,green:4,blue\n",
     GET(w.gain->Gain_IsRGBGainSupported(o.q()), o.flag), S_OK, "1", ""},
    {"GetHwGain", kGains, GET(w.gain->Gain_GetHwGain(TARN_GAIN_GREEN, &o.a), o.a), S_OK, "30",
     "tn_SetHardwareGain(1, 32770, 0, 0, 0)"},
    {"SetHwGain", kGains, SET(w.gain->Gain_SetHwGain(TARN_GAIN_GREEN, 40)), S_OK, "",
     "tn_SetHardwareGain(1, -1, -1, 40, -1)", Gains, "10,20,40,40"},
    {"SetHwGainOutOfRange", kGains, SET(w.gain->Gain_SetHwGain(TARN_GAIN_RED, 150)), E_FAIL, "",
     "tn_SetHardwareGain(1, -1, 150, -1, -1)", Gains, "10,20,30,40"},
    {"GetHwGainDefaults", kGains, GET(w.gain->Gain_GetHwGainDefaults(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d), S_OK,
     "10,20,30,40",
     "tn_SetHardwareGain(1, 32772, 0, 0, 0); tn_SetHardwareGain(1, 32773, 0, 0, 0); "
     "tn_SetHardwareGain(1, 32774, 0, 0, 0); tn_SetHardwareGain(1, 32775, 0, 0, 0)"},
    {"GetHwGainDefaultsOfMasterOnly", kMasterOnly,
     GET(w.gain->Gain_GetHwGainDefaults(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d), S_OK, "5,-1,-1,-1",
     "tn_SetHardwareGain(1, 32772, 0, 0, 0)"},
    {"GetHwGainRange", kGains, GET(w.gain->Gain_GetHwGainRange(TARN_GAIN_BLUE, &o.a, &o.b), o.a, o.b), S_OK, "0,100",
     ""},
    {"GetHwGainFactor", kGains, GET(w.gain->Gain_GetHwGainFactor(TARN_GAIN_BLUE, &o.a), o.a), S_OK, "124",
     "tn_SetHWGainFactor(1, 32768, 0); tn_SetHWGainFactor(1, 32769, 0); tn_SetHWGainFactor(1, 32770, 0); "
     "tn_SetHWGainFactor(1, 32771, 0)"},
    {"SetHwGainFactor", kGains, SET(w.gain->Gain_SetHwGainFactor(TARN_GAIN_MASTER, 250)), S_OK, "",
     "tn_SetHWGainFactor(1, 32772, 250)", Gains, "50,20,30,40"},
    {"SetHwGainFactorBelowUnity", kGains, SET(w.gain->Gain_SetHwGainFactor(TARN_GAIN_RED, 99)), E_FAIL, "",
     "tn_SetHWGainFactor(1, 32773, 99)", Gains, "10,20,30,40"},
    {"GetHwGainFactorDefaults", kGains,
     GET(w.gain->Gain_GetHwGainFactorDefaults(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d), S_OK, "130,150,145,124",
     "tn_SetHWGainFactor(1, 32776, 0); tn_SetHWGainFactor(1, 32777, 0); tn_SetHWGainFactor(1, 32778, 0); "
     "tn_SetHWGainFactor(1, 32779, 0)"},
    {"GetHwGainFactorDefaultsOfMasterOnly", kMasterOnly,
     GET(w.gain->Gain_GetHwGainFactorDefaults(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d), S_OK, "115,0,0,0",
     "tn_SetHWGainFactor(1, 32776, 0)"},
    {"InquireHwGainFactor", kGains, GET(w.gain->Gain_InquireHwGainFactor(TARN_GAIN_RED, 100, &o.a), o.a), S_OK, "350",
     "tn_SetHWGainFactor(1, 32781, 100)", Gains, "10,20,30,40"},
    {"InquireHwGainFactorBeyondTheGains", kGains, GET(w.gain->Gain_InquireHwGainFactor(TARN_GAIN_RED, 101, &o.a), o.a),
     E_FAIL, "-", "tn_SetHWGainFactor(1, 32781, 101)"},
    {"GetHwGainFactorRange", kGains, GET(w.gain->Gain_GetHwGainFactorRange(TARN_GAIN_GREEN, &o.a, &o.b), o.a, o.b),
     S_OK, "100,250", "tn_SetHWGainFactor(1, 32782, 100)"},
    {"IsGainBoostSupported", kGains, GET(w.gain->Gain_IsGainBoostSupported(o.q()), o.flag), S_OK, "1",
     "tn_SetGainBoost(1, 2)"},
    {"IsGainBoostSupportedWithoutBoost", "gain_boost = no\n", GET(w.gain->Gain_IsGainBoostSupported(o.q()), o.flag),
     S_OK, "0", "tn_SetGainBoost(1, 2)"},
    {"GetGainBoostValue", kGains, GET(w.gain->Gain_GetGainBoostValue(&o.a), o.a), S_OK, "0",
     "tn_SetGainBoost(1, 32776)"},
    {"SetGainBoostValue", kGains, SET(w.gain->Gain_SetGainBoostValue(1)), S_OK, "", "tn_SetGainBoost(1, 1)", Boost,
     "1"},
    // Mode 2 is the library's support query, which answers 1: no mode was set.
    {"SetGainBoostValueOfTheSupportQuery", kGains, SET(w.gain->Gain_SetGainBoostValue(2)), E_FAIL, "",
     "tn_SetGainBoost(1, 2)", Boost, "0"},
    {"SetGainBoostValueWithoutBoost", "gain_boost = no\n", SET(w.gain->Gain_SetGainBoostValue(1)), E_FAIL, "",
     "tn_SetGainBoost(1, 1)", Boost, "0"},
};
// Each row becomes a test of its own, so a new case needs only a new row. googletest wants the
// names within one instantiation to be unique and made of letters, digits and underscores.
// CallTable is also instantiated for the other interfaces, which is why the prefix has to differ
// from theirs.
INSTANTIATE_TEST_SUITE_P(Gain, CallTable, ::testing::ValuesIn(kCalls), RowName<CallRow>);

// The gain and factor queries answer the value itself: only -1 is a failure, any other answer a
// value. The boost support query answers a mask, of which only bit 0 counts.
constexpr Outcomes kValue = {{E_FAIL, ""}, {S_OK, "125"}, {S_OK, "155"}};

// The three outcomes of a row belong to three forced library answers: -1, 125 and 155. Only the
// first library call is forced, which is why the defaults rows expect "125,20,30,40", with the
// camera's own values after the master's. GetHwGainFactor reads all four factors beginning with
// the master, so its row selects the master to see the forced answer. The range keeps its fixed
// minimum of 100 and takes the answer as its maximum. For the boost support query 125 and 155 are
// both odd and read as 1; -1 has bit 0 set too, but must be recognised as a failure before the
// mask is applied.
const FailureRow kFailures[] = {
    {"GetHwGain", kGains, "tn_SetHardwareGain", kAnyCall, nullptr,
     GET(w.gain->Gain_GetHwGain(TARN_GAIN_MASTER, &o.a), o.a), kValue},
    {"SetHwGain", kGains, "tn_SetHardwareGain", kAnyCall, nullptr, SET(w.gain->Gain_SetHwGain(TARN_GAIN_MASTER, 50)),
     kFails},
    {"GetHwGainDefaults",
     kGains,
     "tn_SetHardwareGain",
     kAnyCall,
     nullptr,
     GET(w.gain->Gain_GetHwGainDefaults(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d),
     {{E_FAIL, ""}, {S_OK, "125,20,30,40"}, {S_OK, "155,20,30,40"}}},
    {"GetHwGainFactor", kGains, "tn_SetHWGainFactor", kAnyCall, nullptr,
     GET(w.gain->Gain_GetHwGainFactor(TARN_GAIN_MASTER, &o.a), o.a), kValue},
    {"SetHwGainFactor",
     kGains,
     "tn_SetHWGainFactor",
     kAnyCall,
     nullptr,
     SET(w.gain->Gain_SetHwGainFactor(TARN_GAIN_MASTER, 250)),
     {{E_FAIL, ""}, {S_OK, ""}, {S_OK, ""}}},
    {"GetHwGainFactorDefaults",
     kGains,
     "tn_SetHWGainFactor",
     kAnyCall,
     nullptr,
     GET(w.gain->Gain_GetHwGainFactorDefaults(&o.a, &o.b, &o.c, &o.d), o.a, o.b, o.c, o.d),
     {{E_FAIL, ""}, {S_OK, "125,150,145,124"}, {S_OK, "155,150,145,124"}}},
    {"InquireHwGainFactor", kGains, "tn_SetHWGainFactor", kAnyCall, nullptr,
     GET(w.gain->Gain_InquireHwGainFactor(TARN_GAIN_MASTER, 100, &o.a), o.a), kValue},
    {"GetHwGainFactorRange",
     kGains,
     "tn_SetHWGainFactor",
     kAnyCall,
     nullptr,
     GET(w.gain->Gain_GetHwGainFactorRange(TARN_GAIN_MASTER, &o.a, &o.b), o.a, o.b),
     {{E_FAIL, ""}, {S_OK, "100,125"}, {S_OK, "100,155"}}},
    {"IsGainBoostSupported",
     kGains,
     "tn_SetGainBoost",
     kAnyCall,
     nullptr,
     GET(w.gain->Gain_IsGainBoostSupported(o.q()), o.flag),
     {{S_OK, "0"}, {S_OK, "1"}, {S_OK, "1"}}},
    {"GetGainBoostValue", kGains, "tn_SetGainBoost", kAnyCall, nullptr, GET(w.gain->Gain_GetGainBoostValue(&o.a), o.a),
     kValue},
    {"SetGainBoostValue", kGains, "tn_SetGainBoost", kAnyCall, nullptr, SET(w.gain->Gain_SetGainBoostValue(1)), kFails},
};
// The prefix is the same as for the call table, but googletest also puts the suite's name into the
// full test name, so a row called SetHwGain can stand in both tables without a clash.
INSTANTIATE_TEST_SUITE_P(Gain, FailureTable, ::testing::ValuesIn(kFailures), RowName<FailureRow>);

// Every row expects E_INVALIDARG, unlike the E_FAIL for a value that the camera itself turns down.
// Where one of several pointers is null, the row still lists the others as outputs, so that a
// partial write would show. The selectors -1 and 4 are the nearest values on either side of 0 to
// 3. The remaining arguments are acceptable ones, such as gain 50 or factor 150, which leaves the
// pointer, the selector or the missing channel as the only reason for the refusal.
const RefusalRow kRefusals[] = {
    {"IsMasterGainSupportedNull", kGains, GET(w.gain->Gain_IsMasterGainSupported(nullptr)), E_INVALIDARG},
    {"IsRGBGainSupportedNull", kGains, GET(w.gain->Gain_IsRGBGainSupported(nullptr)), E_INVALIDARG},
    {"GetHwGainNull", kGains, GET(w.gain->Gain_GetHwGain(TARN_GAIN_MASTER, nullptr)), E_INVALIDARG},
    {"GetHwGainDefaultsNullMaster", kGains,
     GET(w.gain->Gain_GetHwGainDefaults(nullptr, &o.b, &o.c, &o.d), o.b, o.c, o.d), E_INVALIDARG},
    {"GetHwGainDefaultsNullBlue", kGains, GET(w.gain->Gain_GetHwGainDefaults(&o.a, &o.b, &o.c, nullptr), o.a, o.b, o.c),
     E_INVALIDARG},
    {"GetHwGainRangeNullMinimum", kGains, GET(w.gain->Gain_GetHwGainRange(TARN_GAIN_RED, nullptr, &o.b), o.b),
     E_INVALIDARG},
    {"GetHwGainRangeNullMaximum", kGains, GET(w.gain->Gain_GetHwGainRange(TARN_GAIN_RED, &o.a, nullptr), o.a),
     E_INVALIDARG},
    {"GetHwGainFactorNull", kGains, GET(w.gain->Gain_GetHwGainFactor(TARN_GAIN_RED, nullptr)), E_INVALIDARG},
    {"GetHwGainFactorDefaultsNullRed", kGains,
     GET(w.gain->Gain_GetHwGainFactorDefaults(&o.a, nullptr, &o.c, &o.d), o.a, o.c, o.d), E_INVALIDARG},
    {"InquireHwGainFactorNull", kGains, GET(w.gain->Gain_InquireHwGainFactor(TARN_GAIN_RED, 50, nullptr)),
     E_INVALIDARG},
    {"GetHwGainFactorRangeNullMinimum", kGains,
     GET(w.gain->Gain_GetHwGainFactorRange(TARN_GAIN_RED, nullptr, &o.b), o.b), E_INVALIDARG},
    {"GetHwGainFactorRangeNullMaximum", kGains,
     GET(w.gain->Gain_GetHwGainFactorRange(TARN_GAIN_RED, &o.a, nullptr), o.a), E_INVALIDARG},
    {"IsGainBoostSupportedNull", kGains, GET(w.gain->Gain_IsGainBoostSupported(nullptr)), E_INVALIDARG},
    {"GetGainBoostValueNull", kGains, GET(w.gain->Gain_GetGainBoostValue(nullptr)), E_INVALIDARG},
    // Selectors outside 0 to 3.
    {"GetHwGainSelectorMinusOne", kGains, GET(w.gain->Gain_GetHwGain(-1, &o.a), o.a), E_INVALIDARG},
    {"GetHwGainSelectorFour", kGains, GET(w.gain->Gain_GetHwGain(4, &o.a), o.a), E_INVALIDARG},
    {"SetHwGainSelectorMinusOne", kGains, SET(w.gain->Gain_SetHwGain(-1, 50)), E_INVALIDARG},
    {"SetHwGainSelectorFour", kGains, SET(w.gain->Gain_SetHwGain(4, 50)), E_INVALIDARG},
    {"GetHwGainRangeSelectorMinusOne", kGains, GET(w.gain->Gain_GetHwGainRange(-1, &o.a, &o.b), o.a, o.b),
     E_INVALIDARG},
    {"GetHwGainRangeSelectorFour", kGains, GET(w.gain->Gain_GetHwGainRange(4, &o.a, &o.b), o.a, o.b), E_INVALIDARG},
    {"GetHwGainFactorSelectorMinusOne", kGains, GET(w.gain->Gain_GetHwGainFactor(-1, &o.a), o.a), E_INVALIDARG},
    {"GetHwGainFactorSelectorFour", kGains, GET(w.gain->Gain_GetHwGainFactor(4, &o.a), o.a), E_INVALIDARG},
    {"SetHwGainFactorSelectorMinusOne", kGains, SET(w.gain->Gain_SetHwGainFactor(-1, 150)), E_INVALIDARG},
    {"SetHwGainFactorSelectorFour", kGains, SET(w.gain->Gain_SetHwGainFactor(4, 150)), E_INVALIDARG},
    {"InquireHwGainFactorSelectorMinusOne", kGains, GET(w.gain->Gain_InquireHwGainFactor(-1, 50, &o.a), o.a),
     E_INVALIDARG},
    {"InquireHwGainFactorSelectorFour", kGains, GET(w.gain->Gain_InquireHwGainFactor(4, 50, &o.a), o.a), E_INVALIDARG},
    {"GetHwGainFactorRangeSelectorMinusOne", kGains, GET(w.gain->Gain_GetHwGainFactorRange(-1, &o.a, &o.b), o.a, o.b),
     E_INVALIDARG},
    {"GetHwGainFactorRangeSelectorFour", kGains, GET(w.gain->Gain_GetHwGainFactorRange(4, &o.a, &o.b), o.a, o.b),
     E_INVALIDARG},
    // Gains the sensor lacks.
    {"GetHwGainOfMissingMaster", "gains = red,green,blue\n", GET(w.gain->Gain_GetHwGain(TARN_GAIN_MASTER, &o.a), o.a),
     E_INVALIDARG},
    {"GetHwGainRedOnMono", kMono, GET(w.gain->Gain_GetHwGain(TARN_GAIN_RED, &o.a), o.a), E_INVALIDARG},
    {"SetHwGainBlueOnMono", kMono, SET(w.gain->Gain_SetHwGain(TARN_GAIN_BLUE, 10)), E_INVALIDARG},
    {"GetHwGainRangeRedOnMono", kMono, GET(w.gain->Gain_GetHwGainRange(TARN_GAIN_RED, &o.a, &o.b), o.a, o.b),
     E_INVALIDARG},
    {"GetHwGainFactorGreenOnMono", kMono, GET(w.gain->Gain_GetHwGainFactor(TARN_GAIN_GREEN, &o.a), o.a), E_INVALIDARG},
    {"SetHwGainFactorRedOnMono", kMono, SET(w.gain->Gain_SetHwGainFactor(TARN_GAIN_RED, 150)), E_INVALIDARG},
    {"InquireHwGainFactorRedOnMono", kMono, GET(w.gain->Gain_InquireHwGainFactor(TARN_GAIN_RED, 50, &o.a), o.a),
     E_INVALIDARG},
    {"GetHwGainFactorRangeRedOnMono", kMono,
     GET(w.gain->Gain_GetHwGainFactorRange(TARN_GAIN_RED, &o.a, &o.b), o.a, o.b), E_INVALIDARG},
};
// A method that gains a pointer or a selector needs rows in this table as well as in the call
// table, since the call rows use only valid pointers and channels the sensor has.
INSTANTIATE_TEST_SUITE_P(Gain, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

}  // namespace
}  // namespace gain_interfaces_test
