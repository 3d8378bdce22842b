// ITarnTrigger and ITarnTriggerDebounce: every method's result, outputs and library calls; the
// camera's refusals by the shape of each method; null pointers refused before the camera is asked.
#include "tests/trigger_interfaces/trigger_fixture.h"

namespace trigger_interfaces_test {
namespace {

// Camera keys that the rows below add to the scenario. The empty one leaves the simulated camera
// at its defaults, which is where the values expected from the getters come from.
const char kDefault[] = "";
// A camera that reports the falling edge by the single bit 0x10 and not by the full value 0x1001:
// the support query has to say yes, and 0x10 itself can be chosen as the mode.
const char kFallingBitOnly[] = "trigger_modes = 0x10\n";
// Has neither edge, so choosing the falling edge, 0x1001, is refused after the camera's modes were
// read.
const char kSoftwareOnly[] = "trigger_modes = 0x1008\n";
const char kInputHigh[] = "trigger_input = 1\n";
const char kNoDebounce[] = "trigger_debounce_modes = none\n";

// These three turn the camera's state after a call into text for the last column of a row. They
// show whether a setter really reached the camera, which its HRESULT alone cannot.
std::string Burst(const SimCameraState& s) { return Text(s.burstSize); }
// Gives mode and delay together, so a row also shows that setting one leaves the other alone:
// after SetMode(4) the text is "4,1", after SetDelay(7) it is "1,7".
std::string Debounce(const SimCameraState& s) { return Text(s.triggerDebounceMode, s.triggerDebounceDelay); }
// Expected to be "0" even after a successful SetTriggerMode, since the camera is not switched by
// it.
std::string Mode(const SimCameraState& s) { return Text(s.triggerMode); }

// A row holds its name, the camera keys, the call, the HRESULT, the outputs as text and the
// library calls logged; setters may add a state reader with its expected text. The log is decimal:
// 32772 is 0x8004, the query for the supported modes, 32768 is 0x8000 for the current mode and
// 32769 is 0x8001 for the input's level. SetTriggerModeOff expects an empty log, as 0 is refused
// without asking the camera, while a burst size of 256 does reach the camera, is refused there and
// leaves the size at 1.
const CallRow kTriggerCalls[] = {
    {"IsFallingEdgeSupported", kDefault, GET(w.trigger->Trigger_IsFallingEdgeSupported(o.q()), o.flag), S_OK, "1",
     "tn_SetExternalTrigger(1, 32772)"},
    {"IsFallingEdgeSupportedByItsBit", kFallingBitOnly, GET(w.trigger->Trigger_IsFallingEdgeSupported(o.q()), o.flag),
     S_OK, "1", "tn_SetExternalTrigger(1, 32772)"},
    {"IsRisingEdgeSupportedWithoutIt", kFallingBitOnly, GET(w.trigger->Trigger_IsRisingEdgeSupported(o.q()), o.flag),
     S_OK, "0", "tn_SetExternalTrigger(1, 32772)"},
    {"IsSoftwareTriggerSupported", kSoftwareOnly, GET(w.trigger->Trigger_IsSoftwareTriggerSupported(o.q()), o.flag),
     S_OK, "1", "tn_SetExternalTrigger(1, 32772)"},
    {"IsSoftwareTriggerSupportedWithoutIt", kFallingBitOnly,
     GET(w.trigger->Trigger_IsSoftwareTriggerSupported(o.q()), o.flag), S_OK, "0", "tn_SetExternalTrigger(1, 32772)"},
    // The choice is the filter's: the camera keeps running free until IAMVideoControl switches.
    {"SetTriggerModeRisingEdge", kDefault, SET(w.trigger->Trigger_SetTriggerMode(0x1002)), S_OK, "",
     "tn_SetExternalTrigger(1, 32772)", Mode, "0"},
    {"SetTriggerModeByTheFallingBit", kFallingBitOnly, SET(w.trigger->Trigger_SetTriggerMode(0x10)), S_OK, "",
     "tn_SetExternalTrigger(1, 32772)", Mode, "0"},
    {"SetTriggerModeOff", kDefault, SET(w.trigger->Trigger_SetTriggerMode(0)), E_FAIL, "", ""},
    {"SetTriggerModeTheCameraLacks", kSoftwareOnly, SET(w.trigger->Trigger_SetTriggerMode(0x1001)), E_FAIL, "",
     "tn_SetExternalTrigger(1, 32772)"},
    {"GetTriggerMode", kDefault, GET(w.trigger->Trigger_GetTriggerMode(&o.a), o.a), S_OK, "0",
     "tn_SetExternalTrigger(1, 32768)"},
    {"GetTriggerStatus", kInputHigh, GET(w.trigger->Trigger_GetTriggerStatus(&o.a), o.a), S_OK, "1",
     "tn_SetExternalTrigger(1, 32769)"},
    {"GetBurstSizeSupported", kDefault, GET(w.trigger->Trigger_GetBurstSizeSupported(&o.u), o.u), S_OK, "1",
     "tn_Trigger(1, 1, p, 4)"},
    {"GetBurstSizeRange", kDefault, GET(w.trigger->Trigger_GetBurstSizeRange(&o.u, &o.v, &o.x), o.u, o.v, o.x), S_OK,
     "1,255,1", "tn_Trigger(1, 2, p, 20)"},
    {"GetBurstSize", kDefault, GET(w.trigger->Trigger_GetBurstSize(&o.u), o.u), S_OK, "1", "tn_Trigger(1, 3, p, 4)"},
    {"SetBurstSize", kDefault, SET(w.trigger->Trigger_SetBurstSize(12)), S_OK, "", "tn_Trigger(1, 4, p, 4)", Burst,
     "12"},
    {"SetBurstSizeOutOfRange", kDefault, SET(w.trigger->Trigger_SetBurstSize(256)), E_FAIL, "",
     "tn_Trigger(1, 4, p, 4)", Burst, "1"},
};
// RowName makes the row's name part of the test's name, so names must be unique within a table and
// consist of characters GoogleTest accepts. The prefix must differ between the instantiations of
// one suite; CallTable is instantiated again below for debounce.
INSTANTIATE_TEST_SUITE_P(Trigger, CallTable, ::testing::ValuesIn(kTriggerCalls), RowName<CallRow>);

// Every debounce call asks first whether the library is recent enough and the camera has it.
const CallRow kDebounceCalls[] = {
    {"IsSupported", kDefault, GET(w.debounce->TriggerDebounce_IsSupported(o.q()), o.flag), S_OK, "1",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4)"},
    {"IsSupportedWithoutIt", kNoDebounce, GET(w.debounce->TriggerDebounce_IsSupported(o.q()), o.flag), S_OK, "0",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4)"},
    {"GetMode", kDefault, GET(w.debounce->TriggerDebounce_GetMode(&o.u), o.u), S_OK, "1",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 3, p, 4)"},
    {"SetMode", kDefault, SET(w.debounce->TriggerDebounce_SetMode(4)), S_OK, "",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 0, p, 4)", Debounce, "4,1"},
    {"SetModeNotSupported", kDefault, SET(w.debounce->TriggerDebounce_SetMode(0x10)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 0, p, 4)", Debounce, "1,1"},
    {"GetDefaultMode", kDefault, GET(w.debounce->TriggerDebounce_GetDefaultMode(&o.u), o.u), S_OK, "1",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 8, p, 4)"},
    {"GetSupportedModes", kDefault, GET(w.debounce->TriggerDebounce_GetSupportedModes(&o.u), o.u), S_OK, "15",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 2, p, 4)"},
    {"GetDelay", kDefault, GET(w.debounce->TriggerDebounce_GetDelay(&o.u), o.u), S_OK, "1",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 4, p, 4)"},
    {"SetDelay", kDefault, SET(w.debounce->TriggerDebounce_SetDelay(7)), S_OK, "",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 1, p, 4)", Debounce, "1,7"},
    {"SetDelayOutOfRange", kDefault, SET(w.debounce->TriggerDebounce_SetDelay(21)), E_FAIL, "",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 1, p, 4)", Debounce, "1,1"},
    {"GetDefaultDelay", kDefault, GET(w.debounce->TriggerDebounce_GetDefaultDelay(&o.u), o.u), S_OK, "1",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 9, p, 4)"},
    {"GetDelayRange", kDefault, GET(w.debounce->TriggerDebounce_GetDelayRange(&o.u, &o.v, &o.x), o.u, o.v, o.x), S_OK,
     "1,20,1",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4); tn_TriggerDebounce(1, 5, p, 4); tn_TriggerDebounce(1, 6, p, "
     "4); tn_TriggerDebounce(1, 7, p, 4)"},
    {"GetModeWithoutIt", kNoDebounce, GET(w.debounce->TriggerDebounce_GetMode(&o.u), o.u), E_FAIL, "-",
     "tn_GetDLLVersion(); tn_TriggerDebounce(1, 2, p, 4)"},
};
// In the table above, command 2 of tn_TriggerDebounce asks for the supported modes and doubles as
// the support check. GetSupportedModes therefore logs it twice, once for the check and once for
// its own answer. A camera without debounce stops each call there: IsSupported still succeeds and
// answers 0, while GetMode fails and leaves its output untouched, shown as "-". Mode 0x10 and
// delay 21 pass the check and are refused by the camera, so the state stays "1,1".
INSTANTIATE_TEST_SUITE_P(TriggerDebounce, CallTable, ::testing::ValuesIn(kDebounceCalls), RowName<CallRow>);

// The mode and status queries answer the value itself: only -1 is a failure.
constexpr Outcomes kValue = {{E_FAIL, ""}, {S_OK, "125"}, {S_OK, "155"}};
// The support queries read the answer as the camera's mask of modes: -1 is none; 125 (0x7D) has
// the single bits of both edges and of the software trigger, 155 (0x9B) those of the falling edge
// and the software trigger.
constexpr Outcomes kFallingMask = {{S_OK, "0"}, {S_OK, "1"}, {S_OK, "1"}};
// The three entries are for the answers -1, 125 and 155, in this order. 155 is 128+16+8+2+1: it
// contains the 2 of 0x1002, and the answer is still no, so that bit alone must not be taken for
// the rising edge.
constexpr Outcomes kRisingMask = {{S_OK, "0"}, {S_OK, "1"}, {S_OK, "0"}};
// 125 is 64+32+16+8+4+1. Both it and 155 contain 8, the low bit of the software mode 0x1008, so
// both read as yes.
constexpr Outcomes kSoftwareMask = {{S_OK, "0"}, {S_OK, "1"}, {S_OK, "1"}};

// A row names the library function and the command whose call is made to fail, then the method and
// what each failing answer must give. The commands are those of the logs above, here in
// hexadecimal for the trigger modes: 0x8004 is the 32772 logged there. Since tn_SetExternalTrigger
// returns the value itself, 125 and 155 are ordinary answers for it, and the mode and status rows
// hand them on with S_OK. SetBurstSize uses 3, which lies within 1 to 255, so only the forced
// failure can make it fail.
const FailureRow kTriggerFailures[] = {
    {"IsFallingEdgeSupported", kDefault, "tn_SetExternalTrigger", 0x8004, nullptr,
     GET(w.trigger->Trigger_IsFallingEdgeSupported(o.q()), o.flag), kFallingMask},
    {"IsRisingEdgeSupported", kDefault, "tn_SetExternalTrigger", 0x8004, nullptr,
     GET(w.trigger->Trigger_IsRisingEdgeSupported(o.q()), o.flag), kRisingMask},
    {"IsSoftwareTriggerSupported", kDefault, "tn_SetExternalTrigger", 0x8004, nullptr,
     GET(w.trigger->Trigger_IsSoftwareTriggerSupported(o.q()), o.flag), kSoftwareMask},
    {"GetTriggerMode", kDefault, "tn_SetExternalTrigger", 0x8000, nullptr,
     GET(w.trigger->Trigger_GetTriggerMode(&o.a), o.a), kValue},
    {"GetTriggerStatus", kDefault, "tn_SetExternalTrigger", 0x8001, nullptr,
     GET(w.trigger->Trigger_GetTriggerStatus(&o.a), o.a), kValue},
    {"GetBurstSizeSupported", kDefault, "tn_Trigger", 1, nullptr,
     GET(w.trigger->Trigger_GetBurstSizeSupported(&o.u), o.u), kFails},
    {"GetBurstSizeRange", kDefault, "tn_Trigger", 2, nullptr,
     GET(w.trigger->Trigger_GetBurstSizeRange(&o.u, &o.v, &o.x), o.u, o.v, o.x), kFails},
    {"GetBurstSize", kDefault, "tn_Trigger", 3, nullptr, GET(w.trigger->Trigger_GetBurstSize(&o.u), o.u), kFails},
    {"SetBurstSize", kDefault, "tn_Trigger", 4, nullptr, SET(w.trigger->Trigger_SetBurstSize(3)), kFails},
};
// The prefix Trigger can be used again because it belongs to another suite, FailureTable.
INSTANTIATE_TEST_SUITE_P(Trigger, FailureTable, ::testing::ValuesIn(kTriggerFailures), RowName<FailureRow>);

// Command 2 fails in two rows with different expectations. For IsSupported a failed query is
// itself an answer, whereas GetSupportedModes has no modes to hand out and must report the
// failure. In the other rows the support check succeeds and the method's own command fails. The
// values set, mode 2 and delay 3, are ones the camera accepts, so a failure cannot come from the
// value.
const FailureRow kDebounceFailures[] = {
    {"IsSupported", kDefault, "tn_TriggerDebounce", 2, nullptr,
     GET(w.debounce->TriggerDebounce_IsSupported(o.q()), o.flag), kReadsNo},
    {"GetMode", kDefault, "tn_TriggerDebounce", 3, nullptr, GET(w.debounce->TriggerDebounce_GetMode(&o.u), o.u),
     kFails},
    {"SetMode", kDefault, "tn_TriggerDebounce", 0, nullptr, SET(w.debounce->TriggerDebounce_SetMode(2)), kFails},
    {"GetDefaultMode", kDefault, "tn_TriggerDebounce", 8, nullptr,
     GET(w.debounce->TriggerDebounce_GetDefaultMode(&o.u), o.u), kFails},
    {"GetSupportedModes", kDefault, "tn_TriggerDebounce", 2, nullptr,
     GET(w.debounce->TriggerDebounce_GetSupportedModes(&o.u), o.u), kFails},
    {"GetDelay", kDefault, "tn_TriggerDebounce", 4, nullptr, GET(w.debounce->TriggerDebounce_GetDelay(&o.u), o.u),
     kFails},
    {"SetDelay", kDefault, "tn_TriggerDebounce", 1, nullptr, SET(w.debounce->TriggerDebounce_SetDelay(3)), kFails},
    {"GetDefaultDelay", kDefault, "tn_TriggerDebounce", 9, nullptr,
     GET(w.debounce->TriggerDebounce_GetDefaultDelay(&o.u), o.u), kFails},
    // The last of the three reads failing: the two before it are not handed out either.
    {"GetDelayRange", kDefault, "tn_TriggerDebounce", 7, nullptr,
     GET(w.debounce->TriggerDebounce_GetDelayRange(&o.u, &o.v, &o.x), o.u, o.v, o.x), kFails},
};
// Command numbers need care when rows are added: 0 is a real command here, setting the mode, and
// does not mean that no command was chosen.
INSTANTIATE_TEST_SUITE_P(TriggerDebounce, FailureTable, ::testing::ValuesIn(kDebounceFailures), RowName<FailureRow>);

// The default camera supports all of these calls, so E_INVALIDARG can only come from the null
// pointer. Where a method has several outputs, one is null and the remaining ones are listed, to
// show that they are left alone. The range rows put the null in different places, first, second
// and last, so checking just the first pointer would not be enough. Setters have no rows, as they
// take no pointers.
const RefusalRow kRefusals[] = {
    {"IsFallingEdgeSupportedNull", kDefault, GET(w.trigger->Trigger_IsFallingEdgeSupported(nullptr)), E_INVALIDARG},
    {"IsRisingEdgeSupportedNull", kDefault, GET(w.trigger->Trigger_IsRisingEdgeSupported(nullptr)), E_INVALIDARG},
    {"IsSoftwareTriggerSupportedNull", kDefault, GET(w.trigger->Trigger_IsSoftwareTriggerSupported(nullptr)),
     E_INVALIDARG},
    {"GetTriggerModeNull", kDefault, GET(w.trigger->Trigger_GetTriggerMode(nullptr)), E_INVALIDARG},
    {"GetTriggerStatusNull", kDefault, GET(w.trigger->Trigger_GetTriggerStatus(nullptr)), E_INVALIDARG},
    {"GetBurstSizeSupportedNull", kDefault, GET(w.trigger->Trigger_GetBurstSizeSupported(nullptr)), E_INVALIDARG},
    {"GetBurstSizeRangeNullMinimum", kDefault, GET(w.trigger->Trigger_GetBurstSizeRange(nullptr, &o.v, &o.x), o.v, o.x),
     E_INVALIDARG},
    {"GetBurstSizeRangeNullIncrement", kDefault,
     GET(w.trigger->Trigger_GetBurstSizeRange(&o.u, &o.v, nullptr), o.u, o.v), E_INVALIDARG},
    {"GetBurstSizeNull", kDefault, GET(w.trigger->Trigger_GetBurstSize(nullptr)), E_INVALIDARG},
    {"DebounceIsSupportedNull", kDefault, GET(w.debounce->TriggerDebounce_IsSupported(nullptr)), E_INVALIDARG},
    {"DebounceGetModeNull", kDefault, GET(w.debounce->TriggerDebounce_GetMode(nullptr)), E_INVALIDARG},
    {"DebounceGetDefaultModeNull", kDefault, GET(w.debounce->TriggerDebounce_GetDefaultMode(nullptr)), E_INVALIDARG},
    {"DebounceGetSupportedModesNull", kDefault, GET(w.debounce->TriggerDebounce_GetSupportedModes(nullptr)),
     E_INVALIDARG},
    {"DebounceGetDelayNull", kDefault, GET(w.debounce->TriggerDebounce_GetDelay(nullptr)), E_INVALIDARG},
    {"DebounceGetDefaultDelayNull", kDefault, GET(w.debounce->TriggerDebounce_GetDefaultDelay(nullptr)), E_INVALIDARG},
    {"DebounceGetDelayRangeNullMaximum", kDefault,
     GET(w.debounce->TriggerDebounce_GetDelayRange(&o.u, nullptr, &o.x), o.u, o.x), E_INVALIDARG},
};
// Both interfaces share this one table, so the debounce rows carry Debounce in their names to tell
// a failing test's interface.
INSTANTIATE_TEST_SUITE_P(Trigger, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

}  // namespace
}  // namespace trigger_interfaces_test
