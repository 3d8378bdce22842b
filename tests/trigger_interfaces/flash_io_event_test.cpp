// ITarnFlash, ITarnIO and ITarnEvent: every method's result, outputs and library calls; the
// camera's refusals by the shape of each method; null pointers, values the library would read as
// queries and the filter's own event kinds refused before the camera is asked.
#include "tests/trigger_interfaces/trigger_fixture.h"

namespace trigger_interfaces_test {
namespace {

// The configuration for rows that need neither flash ports nor I/O lines, and for those that
// expect a refusal because there are none.
const char kDefault[] = "";
// Ports 0x100 and 0x200 can carry the flash; line 1 is an input, line 2 an output.
const char kPorts[] = "flash_gpio_ports = 0x300\n";
// Each line is one bit. SetGPIO(2) and SetIOMask(2) therefore address the output and succeed,
// SetIOMask(1) hits the input and is refused, and 4 names no line at all.
const char kLines[] = "io_inputs = 0x1\nio_outputs = 0x2\n";

// Flattens the camera's flash state to mode, delay, duration for comparison with a row's last
// column: "0,100,200" is mode 0 with a delay of 100 and a duration of 200.
std::string Flash(const SimCameraState& s) { return Text(s.flashMode, s.flashDelay, s.flashDuration); }
// The direction mask comes first, then the line state: SetIOMask(2) leaves "2,0", SetGPIO(2)
// leaves "0,2".
std::string Lines(const SimCameraState& s) { return Text(s.ioMask, s.gpioState); }
std::string Messages(const SimCameraState& s) { return Text(s.messageKinds); }

// An event and a window of the test's own, for the library to keep.
HANDLE AnEvent() {
  // Created on the first call and shared by all rows after it. It is not closed here, so the
  // handle stays valid for whatever still holds it. Expected logs show it as p, independent of its
  // value.
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}
HWND AWindow() {
  // A message-only window of a system class needs no class registration and never appears on
  // screen. It belongs to the thread that calls this first.
  static const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  return window;
}

// A row gives the configuration, the call, its result and outputs, the exact library calls in
// order and, where it matters, the camera's state afterwards. The library reads with its set
// functions: 32768 (0x8000) asks for the strobe mode, 32770 (0x8002) for the ports, and negative
// delays are queries, such as -5, -3 and -7 for the delay's minimum, maximum and increment.
// EnableGPIOPort(0x100) on mode 2 reads the ports (0x300), then the mode, and sets 2 + 256 = 258.
const CallRow kFlashCalls[] = {
    {"SetStrobeMode", kDefault, SET(w.flash->Flash_SetStrobeMode(2)), S_OK, "", "tn_SetFlashStrobe(1, 2, 0)", Flash,
     "2,0,0"},
    {"SetStrobeModeUnknown", kDefault, SET(w.flash->Flash_SetStrobeMode(7)), E_FAIL, "", "tn_SetFlashStrobe(1, 7, 0)",
     Flash, "0,0,0"},
    {"GetStrobeMode", kDefault, GET(w.flash->Flash_GetStrobeMode(&o.a), o.a), S_OK, "0",
     "tn_SetFlashStrobe(1, 32768, 0)"},
    {"GetDuration", kDefault, GET(w.flash->Flash_GetDuration(&o.a), o.a), S_OK, "0", "tn_SetFlashDelay(1, -2, 0)"},
    {"GetDurationRange", kDefault, GET(w.flash->Flash_GetDurationRange(&o.a, &o.b, &o.c), o.a, o.b, o.c), S_OK,
     "0,1000000,1", "tn_SetFlashDelay(1, -6, 0); tn_SetFlashDelay(1, -4, 0); tn_SetFlashDelay(1, -8, 0)"},
    {"SetDelayDuration", kDefault, SET(w.flash->Flash_SetDelayDuration(100, 200)), S_OK, "",
     "tn_SetFlashDelay(1, 100, 200)", Flash, "0,100,200"},
    {"SetDelayDurationOutOfRange", kDefault, SET(w.flash->Flash_SetDelayDuration(100, 1000001)), E_FAIL, "",
     "tn_SetFlashDelay(1, 100, 1000001)", Flash, "0,0,0"},
    {"GetDelay", kDefault, GET(w.flash->Flash_GetDelay(&o.a), o.a), S_OK, "0", "tn_SetFlashDelay(1, -1, 0)"},
    {"GetDelayRange", kDefault, GET(w.flash->Flash_GetDelayRange(&o.a, &o.b, &o.c), o.a, o.b, o.c), S_OK, "0,1000000,1",
     "tn_SetFlashDelay(1, -5, 0); tn_SetFlashDelay(1, -3, 0); tn_SetFlashDelay(1, -7, 0)"},
    // 1024 lines of 5 us read out within an exposure of 10 ms.
    {"GetGlobalExposureWindow", kDefault, GET(w.flash->Flash_GetGlobalExposureWindow(&o.a, &o.b), o.a, o.b), S_OK,
     "5120,4880", "tn_GetGlobalFlashDelays(1, [0x0], [0x0])"},
    {"GetSupportedGPIOPorts", kPorts, GET(w.flash->Flash_GetSupportedGPIOPorts(&o.a), o.a), S_OK, "768",
     "tn_SetFlashStrobe(1, 32770, 0)"},
    {"EnableGPIOPortOnStrobeMode2", kPorts,
     SET((w.flash->Flash_SetStrobeMode(2), w.flash->Flash_EnableGPIOPort(0x100))), S_OK, "",
     "tn_SetFlashStrobe(1, 2, 0); tn_SetFlashStrobe(1, 32770, 0); tn_SetFlashStrobe(1, 32768, 0); "
     "tn_SetFlashStrobe(1, 258, 0)",
     Flash, "258,0,0"},
    // Port 4 is no port: on mode 2 it would have made mode 6.
    {"EnableGPIOPortOutsideThePorts", kPorts, SET((w.flash->Flash_SetStrobeMode(2), w.flash->Flash_EnableGPIOPort(4))),
     E_INVALIDARG, "", "tn_SetFlashStrobe(1, 2, 0); tn_SetFlashStrobe(1, 32770, 0)", Flash, "2,0,0"},
    {"EnableGPIOPortWithoutPorts", kDefault, SET(w.flash->Flash_EnableGPIOPort(0x100)), E_INVALIDARG, "",
     "tn_SetFlashStrobe(1, 32770, 0)", Flash, "0,0,0"},
};
// CallTable is instantiated three times in this file, so each prefix must differ. The row names
// must be unique within one table, as they become test names.
INSTANTIATE_TEST_SUITE_P(Flash, CallTable, ::testing::ValuesIn(kFlashCalls), RowName<CallRow>);

// SetGPIO and GetGPIO first ask for the inputs (32769, 0x8001). With kLines the answer is 1 and
// tn_SetIO follows; without lines they also ask for the outputs (32770) and fail before reaching
// tn_SetIO. A "-" stands in place of an output that was not handed out. SetGPIO(4) does reach the
// camera, so its refusal is E_FAIL and the state stays "0,0".
const CallRow kIoCalls[] = {
    {"SetGPIO", kLines, SET(w.io->IO_SetGPIO(2)), S_OK, "", "tn_SetIOMask(1, 32769); tn_SetIO(1, 2)", Lines, "0,2"},
    {"SetGPIOOnAMissingLine", kLines, SET(w.io->IO_SetGPIO(4)), E_FAIL, "", "tn_SetIOMask(1, 32769); tn_SetIO(1, 4)",
     Lines, "0,0"},
    // The camera object answers 155 without sending anything: a failure like any other.
    {"SetGPIOWithoutLines", kDefault, SET(w.io->IO_SetGPIO(1)), E_FAIL, "",
     "tn_SetIOMask(1, 32769); tn_SetIOMask(1, 32770)", Lines, "0,0"},
    {"GetGPIO", kLines, GET(w.io->IO_GetGPIO(&o.a), o.a), S_OK, "0", "tn_SetIOMask(1, 32769); tn_SetIO(1, 32768)"},
    {"GetGPIOWithoutLines", kDefault, GET(w.io->IO_GetGPIO(&o.a), o.a), E_FAIL, "-",
     "tn_SetIOMask(1, 32769); tn_SetIOMask(1, 32770)"},
    {"SetIOMask", kLines, SET(w.io->IO_SetIOMask(2)), S_OK, "", "tn_SetIOMask(1, 2)", Lines, "2,0"},
    {"SetIOMaskOnAnInput", kLines, SET(w.io->IO_SetIOMask(1)), E_FAIL, "", "tn_SetIOMask(1, 1)", Lines, "0,0"},
    {"GetIOMask", kLines, GET(w.io->IO_GetIOMask(&o.a), o.a), S_OK, "0", "tn_SetIOMask(1, 32768)"},
    {"IOMaskInputSupported", kLines, GET(w.io->IO_IOMaskInputSupported(&o.a), o.a), S_OK, "1",
     "tn_SetIOMask(1, 32769)"},
    {"IOMaskOutputSupported", kLines, GET(w.io->IO_IOMaskOutputSupported(&o.a), o.a), S_OK, "2",
     "tn_SetIOMask(1, 32770)"},
};
INSTANTIATE_TEST_SUITE_P(IO, CallTable, ::testing::ValuesIn(kIoCalls), RowName<CallRow>);

// Kind 4 is one the filter passes on to the library. Where two calls are joined by a comma, only
// the second one's result is compared; the first shows in the call log. A null event is passed on
// too and refused by the camera with E_FAIL, unlike the null output pointers in kRefusals. A
// second EnableMessage with a null window takes the count of message kinds from 1 back to 0.
const CallRow kEventCalls[] = {
    {"InitEvent", kDefault, SET(w.event->InitEvent(AnEvent(), 4)), S_OK, "", "tn_InitEvent(1, p, 4)"},
    {"InitEventWithoutAnEvent", kDefault, SET(w.event->InitEvent(nullptr, 4)), E_FAIL, "", "tn_InitEvent(1, null, 4)"},
    {"EnableEvent", kDefault, SET((w.event->InitEvent(AnEvent(), 4), w.event->EnableEvent(4))), S_OK, "",
     "tn_InitEvent(1, p, 4); tn_EnableEvent(1, 4)"},
    {"EnableEventNotInitialised", kDefault, SET(w.event->EnableEvent(4)), E_FAIL, "", "tn_EnableEvent(1, 4)"},
    {"DisableEvent", kDefault, SET((w.event->InitEvent(AnEvent(), 4), w.event->DisableEvent(4))), S_OK, "",
     "tn_InitEvent(1, p, 4); tn_DisableEvent(1, 4)"},
    {"DisableEventNotInitialised", kDefault, SET(w.event->DisableEvent(4)), E_FAIL, "", "tn_DisableEvent(1, 4)"},
    {"ExitEvent", kDefault, SET((w.event->InitEvent(AnEvent(), 4), w.event->ExitEvent(4))), S_OK, "",
     "tn_InitEvent(1, p, 4); tn_ExitEvent(1, 4)"},
    {"EnableMessage", kDefault, SET(w.event->EnableMessage(4, AWindow())), S_OK, "", "tn_EnableMessage(1, 4, p)",
     Messages, "1"},
    {"EnableMessageEndedByANullWindow", kDefault,
     SET((w.event->EnableMessage(4, AWindow()), w.event->EnableMessage(4, nullptr))), S_OK, "",
     "tn_EnableMessage(1, 4, p); tn_EnableMessage(1, 4, null)", Messages, "0"},
    {"EnableMessageOfNoKind", kDefault, SET(w.event->EnableMessage(0, AWindow())), E_FAIL, "",
     "tn_EnableMessage(1, 0, p)", Messages, "0"},
};
INSTANTIATE_TEST_SUITE_P(Event, CallTable, ::testing::ValuesIn(kEventCalls), RowName<CallRow>);

// The value queries answer the value itself: only -1 is a failure.
constexpr Outcomes kValue = {{E_FAIL, ""}, {S_OK, "125"}, {S_OK, "155"}};
// Preparation for the Enable, Disable and Exit rows below. Without it those calls fail anyway,
// because the event is not initialised, and the row would prove nothing about the forced answer.
Call InitFourth() { return SET(w.event->InitEvent(AnEvent(), 4)); }

// Each row forces the answer of one library call to -1, 125 and 155 in turn, with an outcome for
// each. The number after the function's name picks the call by its first argument after the
// camera: -4 replaces only the maximum of the duration range, so 125 gives "0,125,1". For
// EnableGPIOPortSettingIt it is 0x100, as the current mode is still 0. GetGlobalExposureWindow
// uses kFails although it is a getter: its values come through pointers and the return is only a
// status.
const FailureRow kFailures[] = {
    {"SetStrobeMode", kDefault, "tn_SetFlashStrobe", 2, nullptr, SET(w.flash->Flash_SetStrobeMode(2)), kFails},
    {"GetStrobeMode", kDefault, "tn_SetFlashStrobe", 0x8000, nullptr, GET(w.flash->Flash_GetStrobeMode(&o.a), o.a),
     kValue},
    {"GetDuration", kDefault, "tn_SetFlashDelay", -2, nullptr, GET(w.flash->Flash_GetDuration(&o.a), o.a), kValue},
    // The maximum failing: the minimum before it is not handed out either.
    {"GetDurationRange",
     kDefault,
     "tn_SetFlashDelay",
     -4,
     nullptr,
     GET(w.flash->Flash_GetDurationRange(&o.a, &o.b, &o.c), o.a, o.b, o.c),
     {{E_FAIL, ""}, {S_OK, "0,125,1"}, {S_OK, "0,155,1"}}},
    {"SetDelayDuration", kDefault, "tn_SetFlashDelay", 100, nullptr, SET(w.flash->Flash_SetDelayDuration(100, 200)),
     kFails},
    {"GetDelay", kDefault, "tn_SetFlashDelay", -1, nullptr, GET(w.flash->Flash_GetDelay(&o.a), o.a), kValue},
    {"GetDelayRange",
     kDefault,
     "tn_SetFlashDelay",
     -5,
     nullptr,
     GET(w.flash->Flash_GetDelayRange(&o.a, &o.b, &o.c), o.a, o.b, o.c),
     {{E_FAIL, ""}, {S_OK, "125,1000000,1"}, {S_OK, "155,1000000,1"}}},
    {"GetGlobalExposureWindow", kDefault, "tn_GetGlobalFlashDelays", kAnyCall, nullptr,
     GET(w.flash->Flash_GetGlobalExposureWindow(&o.a, &o.b), o.a, o.b), kFails},
    {"GetSupportedGPIOPorts", kPorts, "tn_SetFlashStrobe", 0x8002, nullptr,
     GET(w.flash->Flash_GetSupportedGPIOPorts(&o.a), o.a), kValue},
    // The current mode read before the port is added: 125 and 155 are no strobe modes, which the
    // camera then refuses with the port.
    {"EnableGPIOPortReadingTheMode", kPorts, "tn_SetFlashStrobe", 0x8000, nullptr,
     SET(w.flash->Flash_EnableGPIOPort(0x100)), kFails},
    {"EnableGPIOPortSettingIt", kPorts, "tn_SetFlashStrobe", 0x100, nullptr, SET(w.flash->Flash_EnableGPIOPort(0x100)),
     kFails},
    {"SetGPIO", kLines, "tn_SetIO", 2, nullptr, SET(w.io->IO_SetGPIO(2)), kFails},
    {"GetGPIO", kLines, "tn_SetIO", 0x8000, nullptr, GET(w.io->IO_GetGPIO(&o.a), o.a), kValue},
    {"SetIOMask", kLines, "tn_SetIOMask", 2, nullptr, SET(w.io->IO_SetIOMask(2)), kFails},
    {"GetIOMask", kLines, "tn_SetIOMask", 0x8000, nullptr, GET(w.io->IO_GetIOMask(&o.a), o.a), kValue},
    {"IOMaskInputSupported", kLines, "tn_SetIOMask", 0x8001, nullptr, GET(w.io->IO_IOMaskInputSupported(&o.a), o.a),
     kValue},
    {"IOMaskOutputSupported", kLines, "tn_SetIOMask", 0x8002, nullptr, GET(w.io->IO_IOMaskOutputSupported(&o.a), o.a),
     kValue},
    {"InitEvent", kDefault, "tn_InitEvent", kAnyCall, nullptr, SET(w.event->InitEvent(AnEvent(), 4)), kFails},
    {"EnableEvent", kDefault, "tn_EnableEvent", kAnyCall, InitFourth(), SET(w.event->EnableEvent(4)), kFails},
    {"DisableEvent", kDefault, "tn_DisableEvent", kAnyCall, InitFourth(), SET(w.event->DisableEvent(4)), kFails},
    {"ExitEvent", kDefault, "tn_ExitEvent", kAnyCall, InitFourth(), SET(w.event->ExitEvent(4)), kFails},
    {"EnableMessage", kDefault, "tn_EnableMessage", kAnyCall, nullptr, SET(w.event->EnableMessage(4, AWindow())),
     kFails},
};
// The prefix may be the same as that of the refusals below because the two belong to different
// test suites.
INSTANTIATE_TEST_SUITE_P(FlashIoEvent, FailureTable, ::testing::ValuesIn(kFailures), RowName<FailureRow>);

// E_INVALIDARG tells the filter's own refusal from the camera's E_FAIL, so these rows list no
// library calls. The query values show why the check is needed: SetDelayDuration(-1, 0) would send
// tn_SetFlashDelay(1, -1, 0), exactly what GetDelay sends, and the delay it answers would look
// like success. Where one pointer of several is null, GET still names the others, so that they are
// looked at as well.
const RefusalRow kRefusals[] = {
    {"GetStrobeModeNull", kDefault, GET(w.flash->Flash_GetStrobeMode(nullptr)), E_INVALIDARG},
    {"GetDurationNull", kDefault, GET(w.flash->Flash_GetDuration(nullptr)), E_INVALIDARG},
    {"GetDurationRangeNullMinimum", kDefault, GET(w.flash->Flash_GetDurationRange(nullptr, &o.b, &o.c), o.b, o.c),
     E_INVALIDARG},
    {"GetDurationRangeNullIncrement", kDefault, GET(w.flash->Flash_GetDurationRange(&o.a, &o.b, nullptr), o.a, o.b),
     E_INVALIDARG},
    {"GetDelayNull", kDefault, GET(w.flash->Flash_GetDelay(nullptr)), E_INVALIDARG},
    {"GetDelayRangeNullMaximum", kDefault, GET(w.flash->Flash_GetDelayRange(&o.a, nullptr, &o.c), o.a, o.c),
     E_INVALIDARG},
    {"GetGlobalExposureWindowNullDelay", kDefault, GET(w.flash->Flash_GetGlobalExposureWindow(nullptr, &o.b), o.b),
     E_INVALIDARG},
    {"GetGlobalExposureWindowNullDuration", kDefault, GET(w.flash->Flash_GetGlobalExposureWindow(&o.a, nullptr), o.a),
     E_INVALIDARG},
    {"GetSupportedGPIOPortsNull", kPorts, GET(w.flash->Flash_GetSupportedGPIOPorts(nullptr)), E_INVALIDARG},
    {"GetGPIONull", kLines, GET(w.io->IO_GetGPIO(nullptr)), E_INVALIDARG},
    {"GetIOMaskNull", kLines, GET(w.io->IO_GetIOMask(nullptr)), E_INVALIDARG},
    {"IOMaskInputSupportedNull", kLines, GET(w.io->IO_IOMaskInputSupported(nullptr)), E_INVALIDARG},
    {"IOMaskOutputSupportedNull", kLines, GET(w.io->IO_IOMaskOutputSupported(nullptr)), E_INVALIDARG},
    // Values the library would answer as queries, which would pass for a set that succeeded.
    {"SetStrobeModeOfTheCurrentModeQuery", kDefault, SET(w.flash->Flash_SetStrobeMode(0x8000)), E_INVALIDARG},
    {"SetStrobeModeNegative", kDefault, SET(w.flash->Flash_SetStrobeMode(-1)), E_INVALIDARG},
    {"SetDelayDurationOfTheDelayQuery", kDefault, SET(w.flash->Flash_SetDelayDuration(-1, 0)), E_INVALIDARG},
    {"SetDelayDurationNegativeDuration", kDefault, SET(w.flash->Flash_SetDelayDuration(0, -5)), E_INVALIDARG},
    {"SetGPIOOfTheStateQuery", kLines, SET(w.io->IO_SetGPIO(0x8000)), E_INVALIDARG},
    {"SetIOMaskOfTheInputsQuery", kLines, SET(w.io->IO_SetIOMask(0x8001)), E_INVALIDARG},
    {"SetIOMaskNegative", kLines, SET(w.io->IO_SetIOMask(-2)), E_INVALIDARG},
    // The filter's own kinds: frames, failed transfers, the camera's return and its removal.
    {"InitEventOfFrames", kDefault, SET(w.event->InitEvent(AnEvent(), TARN_EVENT_FRAME)), E_INVALIDARG},
    {"InitEventOfTransferFailures", kDefault, SET(w.event->InitEvent(AnEvent(), TARN_EVENT_TRANSFER_FAILED)),
     E_INVALIDARG},
    {"EnableEventOfReconnection", kDefault, SET(w.event->EnableEvent(TARN_EVENT_DEVICE_RECONNECTED)), E_INVALIDARG},
    {"DisableEventOfRemoval", kDefault, SET(w.event->DisableEvent(TARN_EVENT_DEVICE_REMOVED)), E_INVALIDARG},
    {"ExitEventOfRemoval", kDefault, SET(w.event->ExitEvent(TARN_EVENT_DEVICE_REMOVED)), E_INVALIDARG},
    {"ExitEventOfFrames", kDefault, SET(w.event->ExitEvent(TARN_EVENT_FRAME)), E_INVALIDARG},
    {"EnableMessageOfFrames", kDefault, SET(w.event->EnableMessage(TARN_EVENT_FRAME, AWindow())), E_INVALIDARG},
};
// A new setter whose library function also answers queries needs a row here for those values,
// besides its rows in the call and failure tables.
INSTANTIATE_TEST_SUITE_P(FlashIoEvent, RefusalTable, ::testing::ValuesIn(kRefusals), RowName<RefusalRow>);

}  // namespace
}  // namespace trigger_interfaces_test
