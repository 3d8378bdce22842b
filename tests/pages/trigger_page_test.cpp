// The Trigger/Flash page on slot 1's filter: opening it writes nothing; each action reaches the
// camera only with a value that parses and lies in range, and the page then shows the camera's
// value; a trigger change counts once the filter reads it back, and the strobe mode follows the
// state read back; the flash's I/O lines are the camera's port bits; the global exposure window
// and its one message box; the camera's defaults; and the software trigger releasing frames in a
// running graph.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dshow.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/wait.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

// Every kind of trigger, debouncing, and two I/O lines the flash can use: ports 0x100 (line 1)
// and 0x200, the simulated camera's own bits.
const char kTrigger[] = "[camera]\ncamera_id = 1\nflash_gpio_ports = 0x300\n";
constexpr long kPort1 = 0x100;
// A camera whose only trigger is the rising edge's single-bit mode: the filter reports no
// external-trigger capability for it.
const char kRisingBitOnly[] = "[camera]\ncamera_id = 1\ntrigger_modes = 0x20\n";
// A sensor whose flash output the page treats as absent.
const char kNoFlashSensor[] = "[camera]\ncamera_id = 1\nsensor_id = 0x4C\nflash_gpio_ports = 0x300\n";

// The first argument after the camera handle of a logged call.
long FirstArgument(const std::string& line) {
  // The first ", " ends the handle, and base 0 lets strtol read decimal and 0x forms alike: "f(1,
  // 0x8000, 0)" gives 0x8000. A line with no second argument gives -1, which Writes() counts as no
  // write.
  const size_t comma = line.find(", ");
  return comma == std::string::npos ? -1 : std::strtol(line.c_str() + comma + 2, nullptr, 0);
}

// The page's writes in the call log, in order: trigger and strobe modes below the query codes,
// flash times (queries are negative), debounce commands 0 and 1.
std::vector<std::string> Writes() {
  std::vector<std::string> writes;
  for (const std::string& line : testing_support::CallLog()) {
    const long first = FirstArgument(line);
    // One entry point both sets and queries, so the first argument decides. For the three tn_Set
    // entries 0 to 0x7FFF is a write: trigger mode 0x1001 counts, query code 0x8000 does not.
    // Debounce calls are told apart by their command instead, and a line from another entry point
    // ends up false.
    const bool set = (line.rfind("tn_SetExternalTrigger(", 0) == 0 || line.rfind("tn_SetFlashStrobe(", 0) == 0 ||
                      line.rfind("tn_SetFlashDelay(", 0) == 0)
                         ? first >= 0 && first < 0x8000
                         : line.rfind("tn_TriggerDebounce(", 0) == 0 && (first == 0 || first == 1);
    if (set) writes.push_back(line);
  }
  return writes;
}
// Counts by prefix. Callers include the opening parenthesis in the entry, so a longer function
// name that starts the same way is not counted.
size_t WritesOf(const char* entry) {
  size_t count = 0;
  for (const std::string& write : Writes()) count += write.rfind(entry, 0) == 0;
  return count;
}

// Gives the tests a second way to the camera beside the page: they set a state directly through
// the filter's interfaces, call Look(), and then act on the page's controls or compare them with
// CameraState().
class TriggerPage : public PagesGui {
 protected:
  // The interfaces come from the filter, so it has to exist first, and the page opens last. A
  // failed ASSERT leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to end the test as well.
  void Open(const char* scenario) {
    ASSERT_NO_FATAL_FAILURE(CreateFilter(scenario));
    ASSERT_EQ(source.As(&control), S_OK);
    ASSERT_EQ(source.As(&trigger), S_OK);
    ASSERT_EQ(source.As(&flash), S_OK);
    ASSERT_EQ(source.As(&debounce), S_OK);
    ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageTrigger));
  }
  void TearDown() override {
    // Each pointer holds a reference to the filter. They are released before the base class tears
    // down, or the filter would outlive that step.
    control.Reset();
    trigger.Reset();
    flash.Reset();
    debounce.Reset();
    PagesGui::TearDown();
  }
  // The camera triggered by its falling edge, or running free.
  void SetTriggered(bool on) {
    // Choosing the edge and switching the trigger on are separate steps. The edge is chosen in
    // both cases, and the flag passed to SetMode decides whether the camera waits for it or runs
    // free.
    ASSERT_EQ(trigger->Trigger_SetTriggerMode(TARN_TRIGGER_FALLING_EDGE), S_OK);
    ASSERT_EQ(control->SetMode(nullptr, on ? VideoControlFlag_ExternalTriggerEnable : 0), S_OK);
  }
  // ASSERT macros need a void function, so this one uses EXPECT and a null check. On failure it
  // returns 0, which the caller's lower bound on the limit then rejects.
  long ExposureMax() {
    ComPtr<ITarnCapturePin> capturePin;
    long minimum = 0, maximum = 0, increment = 0;
    EXPECT_EQ(pin.As(&capturePin), S_OK);
    if (capturePin != nullptr) {
      EXPECT_EQ(capturePin->GetExposureRange(&minimum, &maximum, &increment), S_OK);
    }
    return maximum;
  }

  // All four are interfaces of the one filter in source. They stay null until Open() fills them,
  // so a test that creates the filter itself must query those it uses.
  ComPtr<IAMVideoControl> control;
  ComPtr<ITarnTrigger> trigger;
  ComPtr<ITarnFlash> flash;
  ComPtr<ITarnTriggerDebounce> debounce;
};

// Does not use Open(), because the strobe mode has to be set after the filter exists but before
// the page opens.
TEST_F(TriggerPage, OpeningShowsTheCameraAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(CreateFilter(kTrigger));
  ASSERT_EQ(source.As(&flash), S_OK);
  ASSERT_EQ(flash->Flash_SetStrobeMode(6), S_OK);
  const SimCameraState before = CameraState();
  // Cleared after the test's own strobe write, so the log holds only what opening the page and
  // Look() cause.
  simctl_ClearCallLog();
  ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageTrigger));
  EXPECT_EQ(title, L"Trigger/Flash");
  EXPECT_TRUE(Shoot("trigger_colour"));
  Look();
  // The streamed message is evaluated only when the check fails, and then the list has a first
  // element, so front() is never called on an empty list.
  EXPECT_TRUE(Writes().empty()) << Writes().front();
  const SimCameraState after = CameraState();
  EXPECT_EQ(after.triggerMode, before.triggerMode);
  EXPECT_EQ(after.flashMode, before.flashMode);
  EXPECT_EQ(after.triggerDebounceMode, before.triggerDebounceMode);

  EXPECT_TRUE(Checked(IDC_TR_OFF));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_TR_FORCE))) << "no release while running free";
  // The free-running "high active" shows as its entry; the pulse's timing is usable.
  EXPECT_EQ(ItemCount(IDC_TR_STROBE), 5);
  // The list has one "high active" entry for two camera codes: 6 while running free and 2 while
  // triggered.
  EXPECT_EQ(Text(IDC_TR_STROBE), L"high active");
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TR_DELAY)));
  EXPECT_EQ(ItemCount(IDC_TR_DEBOUNCE_MODE), 5);
  // These limits, 1 and 20, are what the debounce rows in kBindings rely on: 21 parses but is out
  // of range, and slider position 9 stands for 10.
  EXPECT_EQ(Text(IDC_TR_DEBOUNCE_MIN), L"1 \u00B5s");
  EXPECT_EQ(Text(IDC_TR_DEBOUNCE_MAX), L"20 \u00B5s");
  EXPECT_EQ(Text(IDC_TR_DURATION_MIN), L"0 \u00B5s");
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TR_GPIO_1)));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TR_GPIO_2)));
}

// The flash's delay ends at the longest exposure, a limit beyond the 16 bits of TBM_SETRANGE.
TEST_F(TriggerPage, TheFlashDelayEndsAtTheExposureMaximum) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  ASSERT_EQ(flash->Flash_SetStrobeMode(6), S_OK);
  Look();
  const long limit = ExposureMax();
  // The two bounds give the equality below its meaning. Above 32767 a range cut to a signed 16-bit
  // value would show a different maximum, and below 1000000 the exposure, not the camera's delay
  // limit, must be what ends the slider.
  ASSERT_GT(limit, 32767);
  ASSERT_LT(limit, 1000000) << "the camera's own delay limit is longer";
  EXPECT_EQ(SliderMaximum(IDC_TR_DELAY), limit);
  EXPECT_EQ(SliderMaximum(IDC_TR_DURATION), limit);
  EXPECT_EQ(Text(IDC_TR_DELAY_MAX), std::to_wstring(limit) + L" \u00B5s");
  // Goes to the very end of the range, so the largest value is shown to reach the camera and the
  // edit whole, not only to be displayed as a limit.
  Slide(IDC_TR_DELAY, limit);
  EXPECT_EQ(CameraState().flashDelay, limit);
  EXPECT_EQ(Text(IDC_TR_DELAY_EDIT), std::to_wstring(limit));
}

// Decides which fields of a BindingCase are read: a click needs only the control, choosing and
// sliding use position, and typing uses typed.
enum class Act { kClick, kChoose, kType, kSlide };
// Zero cannot mark "no write", since it is a real expected value, as for trigger off and flash
// duration 0. This number lies outside everything the rows expect.
constexpr INT kNoWrite = -1000000;

// One row reads as camera state before, action on the page, and result in the camera. The first
// two rows of a pair often differ only in the triggered flag: list entry 3 writes 6 while running
// free but 2 while triggered.
struct BindingCase {
  const char* what;
  bool triggered;  // the camera before the action, with the strobe mode and debounce mode 1, delay 1
  long strobe;
  Act act;
  int control;
  long position;  // list index or slider position
  const wchar_t* typed;
  // Picks the camera field the row is about, so one loop can compare trigger, flash and debounce
  // values before and after.
  INT SimCameraState::*value;
  INT written;           // kNoWrite: nothing is written
  // Null in the kNoWrite rows, where it is not read. A row that expects a write must name an
  // entry, because WritesOf() needs a string.
  const char* entry;     // the entry point the write goes through
  const wchar_t* shown;  // the edit afterwards, when the action is on a triad
};

// From flash delay 100 and duration 200.
const BindingCase kBindings[] = {
    {"falling edge", false, 0, Act::kClick, IDC_TR_FALLING, 0, nullptr, &SimCameraState::triggerMode, 0x1001,
     "tn_SetExternalTrigger(", nullptr},
    {"rising edge", false, 0, Act::kClick, IDC_TR_RISING, 0, nullptr, &SimCameraState::triggerMode, 0x1002,
     "tn_SetExternalTrigger(", nullptr},
    {"software", false, 0, Act::kClick, IDC_TR_SOFTWARE, 0, nullptr, &SimCameraState::triggerMode, 0x1008,
     "tn_SetExternalTrigger(", nullptr},
    {"trigger off", true, 0, Act::kClick, IDC_TR_OFF, 0, nullptr, &SimCameraState::triggerMode, 0,
     "tn_SetExternalTrigger(", nullptr},
    {"free-running high active", false, 0, Act::kChoose, IDC_TR_STROBE, 3, nullptr, &SimCameraState::flashMode, 6,
     "tn_SetFlashStrobe(", nullptr},
    {"free-running low active", false, 0, Act::kChoose, IDC_TR_STROBE, 4, nullptr, &SimCameraState::flashMode, 5,
     "tn_SetFlashStrobe(", nullptr},
    {"triggered high active", true, 0, Act::kChoose, IDC_TR_STROBE, 3, nullptr, &SimCameraState::flashMode, 2,
     "tn_SetFlashStrobe(", nullptr},
    {"triggered low active", true, 0, Act::kChoose, IDC_TR_STROBE, 4, nullptr, &SimCameraState::flashMode, 1,
     "tn_SetFlashStrobe(", nullptr},
    {"strobe high", false, 0, Act::kChoose, IDC_TR_STROBE, 1, nullptr, &SimCameraState::flashMode, 3,
     "tn_SetFlashStrobe(", nullptr},
    {"switching on turns 6 into 2", false, 6, Act::kClick, IDC_TR_FALLING, 0, nullptr, &SimCameraState::flashMode, 2,
     "tn_SetFlashStrobe(", nullptr},
    {"switching off turns 1 into 5", true, 1, Act::kClick, IDC_TR_OFF, 0, nullptr, &SimCameraState::flashMode, 5,
     "tn_SetFlashStrobe(", nullptr},
    {"GPIO 1 with high active", true, 2, Act::kClick, IDC_TR_GPIO_1, 0, nullptr, &SimCameraState::flashMode, 2 | kPort1,
     "tn_SetFlashStrobe(", nullptr},
    {"GPIO 1 cleared", true, 2 | kPort1, Act::kClick, IDC_TR_GPIO_1, 0, nullptr, &SimCameraState::flashMode, 2,
     "tn_SetFlashStrobe(", nullptr},
    {"debounce rising edge", false, 0, Act::kChoose, IDC_TR_DEBOUNCE_MODE, 2, nullptr,
     &SimCameraState::triggerDebounceMode, 2, "tn_TriggerDebounce(", nullptr},
    {"debounce off", false, 0, Act::kChoose, IDC_TR_DEBOUNCE_MODE, 0, nullptr, &SimCameraState::triggerDebounceMode, 0,
     "tn_TriggerDebounce(", nullptr},
    {"debounce delay 7", false, 0, Act::kType, IDC_TR_DEBOUNCE_EDIT, 0, L"7", &SimCameraState::triggerDebounceDelay, 7,
     "tn_TriggerDebounce(", L"7"},
    {"debounce slider at 9", false, 0, Act::kSlide, IDC_TR_DEBOUNCE, 9, nullptr, &SimCameraState::triggerDebounceDelay,
     10, "tn_TriggerDebounce(", L"10"},
    {"debounce empty", false, 0, Act::kType, IDC_TR_DEBOUNCE_EDIT, 0, L"", &SimCameraState::triggerDebounceDelay,
     kNoWrite, nullptr, L"1"},
    {"debounce abc", false, 0, Act::kType, IDC_TR_DEBOUNCE_EDIT, 0, L"abc", &SimCameraState::triggerDebounceDelay,
     kNoWrite, nullptr, L"1"},
    {"debounce -5", false, 0, Act::kType, IDC_TR_DEBOUNCE_EDIT, 0, L"-5", &SimCameraState::triggerDebounceDelay,
     kNoWrite, nullptr, L"1"},
    {"debounce 1,000", false, 0, Act::kType, IDC_TR_DEBOUNCE_EDIT, 0, L"1,000", &SimCameraState::triggerDebounceDelay,
     kNoWrite, nullptr, L"1"},
    {"debounce beyond 20", false, 0, Act::kType, IDC_TR_DEBOUNCE_EDIT, 0, L"21", &SimCameraState::triggerDebounceDelay,
     kNoWrite, nullptr, L"1"},
    {"flash delay 300", false, 6, Act::kType, IDC_TR_DELAY_EDIT, 0, L"300", &SimCameraState::flashDelay, 300,
     "tn_SetFlashDelay(", L"300"},
    {"flash delay slider at 1234", false, 6, Act::kSlide, IDC_TR_DELAY, 1234, nullptr, &SimCameraState::flashDelay,
     1234, "tn_SetFlashDelay(", L"1234"},
    {"flash delay beyond the exposure", false, 6, Act::kType, IDC_TR_DELAY_EDIT, 0, L"50000",
     &SimCameraState::flashDelay, kNoWrite, nullptr, L"100"},
    {"flash delay 1,000", false, 6, Act::kType, IDC_TR_DELAY_EDIT, 0, L"1,000", &SimCameraState::flashDelay, kNoWrite,
     nullptr, L"100"},
    {"flash duration 0", true, 2, Act::kType, IDC_TR_DURATION_EDIT, 0, L"0", &SimCameraState::flashDuration, 0,
     "tn_SetFlashDelay(", L"0"},
    {"flash duration slider at 500", true, 2, Act::kSlide, IDC_TR_DURATION, 500, nullptr,
     &SimCameraState::flashDuration, 500, "tn_SetFlashDelay(", L"500"},
    {"flash duration -5", true, 2, Act::kType, IDC_TR_DURATION_EDIT, 0, L"-5", &SimCameraState::flashDuration, kNoWrite,
     nullptr, L"200"},
    {"flash duration abc", true, 2, Act::kType, IDC_TR_DURATION_EDIT, 0, L"abc", &SimCameraState::flashDuration,
     kNoWrite, nullptr, L"200"},
};

// A slider row names the slider, but its number appears in the edit beside it. Rows that type
// already name the edit and fall through to the default.
int EditOf(int control) {
  switch (control) {
    case IDC_TR_DEBOUNCE:
      return IDC_TR_DEBOUNCE_EDIT;
    case IDC_TR_DELAY:
      return IDC_TR_DELAY_EDIT;
    case IDC_TR_DURATION:
      return IDC_TR_DURATION_EDIT;
    default:
      return control;
  }
}

// All rows run on one open page, so each begins by setting trigger, strobe, flash times and
// debounce again. That keeps a row independent of the ones before it, and SCOPED_TRACE names the
// row in a failure.
TEST_F(TriggerPage, EachActionWritesOnlyWhatParsesAndShowsTheCamerasValue) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  for (const BindingCase& row : kBindings) {
    SCOPED_TRACE(row.what);
    // The trigger state comes before the strobe mode because the row's strobe code is the one for
    // that state: 6 belongs to a free-running camera, 1 and 2 to a triggered one.
    ASSERT_NO_FATAL_FAILURE(SetTriggered(row.triggered));
    ASSERT_EQ(flash->Flash_SetStrobeMode(row.strobe), S_OK);
    ASSERT_EQ(flash->Flash_SetDelayDuration(100, 200), S_OK);
    ASSERT_EQ(debounce->TriggerDebounce_SetMode(1), S_OK);
    ASSERT_EQ(debounce->TriggerDebounce_SetDelay(1), S_OK);
    Look();
    // Snapshot and log start after the setup and Look(), so any difference found later comes from
    // the action alone.
    const SimCameraState before = CameraState();
    simctl_ClearCallLog();
    switch (row.act) {
      case Act::kClick:
        Click(row.control);
        break;
      case Act::kChoose:
        Choose(row.control, static_cast<int>(row.position));
        break;
      case Act::kType:
        // A disabled edit would write nothing either, and the rows for rejected text would then
        // pass without the text ever being judged.
        ASSERT_TRUE(IsWindowEnabled(Item(row.control)));
        Type(row.control, row.typed);
        break;
      case Act::kSlide:
        ASSERT_TRUE(IsWindowEnabled(Item(row.control)));
        // The position counts from the range's minimum. Debounce starts at 1, so position 9 writes
        // 1 + 9 = 10, while the flash duration starts at 0 and position 500 writes 500.
        Slide(row.control, row.position);
        break;
    }
    const SimCameraState after = CameraState();
    if (row.written == kNoWrite) {
      // The log is checked as well as the value, since writing the old value again would leave the
      // camera state unchanged.
      EXPECT_TRUE(Writes().empty()) << Writes().front();
      EXPECT_EQ(after.*row.value, before.*row.value);
    } else {
      EXPECT_EQ(after.*row.value, row.written);
      // The row fixes the entry point and the final value, not the number of calls, so repeated
      // writes are accepted.
      EXPECT_GE(WritesOf(row.entry), 1u);
    }
    if (row.shown != nullptr) {
      EXPECT_EQ(Text(EditOf(row.control)), row.shown);
    }
    // Holds for the rejected rows too: text that does not parse or is out of range brings back the
    // camera's value without an error message.
    EXPECT_EQ(Text(IDC_TR_STATUS), L"");
  }
}

// The radios show the mode the filter reads back, and the strobe list its form for that state.
TEST_F(TriggerPage, TheRadiosAndTheStrobeListShowTheCamera) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  Click(IDC_TR_RISING);
  EXPECT_TRUE(Checked(IDC_TR_RISING));
  EXPECT_FALSE(Checked(IDC_TR_OFF) || Checked(IDC_TR_FALLING) || Checked(IDC_TR_SOFTWARE));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TR_FORCE)));
  ASSERT_EQ(flash->Flash_SetStrobeMode(1 | kPort1), S_OK);
  Look();
  EXPECT_EQ(Text(IDC_TR_STROBE), L"low active");
  EXPECT_TRUE(Checked(IDC_TR_GPIO_1));
  EXPECT_FALSE(Checked(IDC_TR_GPIO_2));
  EXPECT_TRUE(Shoot("trigger_triggered"));
}

// The strobe mode must follow the trigger state read back, not the radio clicked. Turning 6 into 2
// here would give a camera that still runs free the code for a triggered one.
TEST_F(TriggerPage, ATriggerTheFilterDoesNotSwitchOnWritesNoStrobeMode) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  ASSERT_EQ(flash->Flash_SetStrobeMode(6), S_OK);
  Look();
  ASSERT_EQ(simctl_InjectStatusOnSet("tn_SetExternalTrigger", 0, 10, -1), 0) << simctl_GetLastError();
  simctl_ClearCallLog();
  Click(IDC_TR_FALLING);
  EXPECT_EQ(CameraState().triggerMode, 0);
  EXPECT_EQ(CameraState().flashMode, 6);
  EXPECT_EQ(WritesOf("tn_SetFlashStrobe("), 0u);
  // The click had moved the selection to the falling edge, and the page has to take it back to
  // what the camera reports.
  EXPECT_TRUE(Checked(IDC_TR_OFF));
  EXPECT_EQ(Text(IDC_TR_STATUS), L"The camera refused the setting.");
}

// A new strobe mode is built from the current one, because mode and port bits share a value. If
// the current value is unknown, a write could lose bits, so the page must leave the flash alone.
TEST_F(TriggerPage, AStrobeModeThatCannotBeReadIsNotWritten) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  ASSERT_NO_FATAL_FAILURE(SetTriggered(true));
  ASSERT_EQ(flash->Flash_SetStrobeMode(2 | kPort1), S_OK);
  Look();
  // The failure is tied to first argument 0x8000, a query code, so reading the strobe mode fails
  // while a write would still go through and appear in the log.
  ASSERT_EQ(simctl_InjectStatusWhere("tn_SetFlashStrobe", 0x8000, 0, 10, -1), 0) << simctl_GetLastError();
  simctl_ClearCallLog();
  Click(IDC_TR_GPIO_1);
  Choose(IDC_TR_STROBE, 0);
  Click(IDC_TR_OFF);
  EXPECT_EQ(WritesOf("tn_SetFlashStrobe("), 0u);
  EXPECT_EQ(CameraState().flashMode, 2 | kPort1) << "the flash stays as it was";
}

// Without the external-trigger capability the rising edge's radio is still offered, and so is
// the way back; the pair mode the camera lacks is refused before anything is switched.
TEST_F(TriggerPage, TriggerOffIsOfferedWheneverATriggerIs) {
  ASSERT_NO_FATAL_FAILURE(Open(kRisingBitOnly));
  long caps = 0;
  ASSERT_EQ(control->GetCaps(nullptr, &caps), S_OK);
  // Confirms the premise. With the capability present, the enabled radios below would prove
  // nothing about offering a trigger without it.
  ASSERT_EQ(caps & VideoControlFlag_ExternalTriggerEnable, 0);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TR_RISING)));
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TR_OFF)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_TR_FALLING)));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_TR_SOFTWARE)));
  simctl_ClearCallLog();
  Click(IDC_TR_RISING);
  // The refusal has to come before the first write, so neither the trigger nor the strobe mode may
  // appear in the log.
  EXPECT_TRUE(Writes().empty()) << Writes().front();
  EXPECT_EQ(Text(IDC_TR_STATUS), L"The camera refused the setting.");
  Click(IDC_TR_OFF);
  EXPECT_TRUE(Checked(IDC_TR_OFF));
  EXPECT_EQ(CameraState().triggerMode, 0);
}

// The scenario still configures both I/O lines with 0x300, so their disabled boxes are due to the
// sensor and not to missing ports. The enabled falling edge shows that only the flash part is
// switched off.
TEST_F(TriggerPage, ASensorWithoutFlashOutputGetsNoFlashControls) {
  ASSERT_NO_FATAL_FAILURE(Open(kNoFlashSensor));
  EXPECT_EQ(ItemCount(IDC_TR_STROBE), 0);
  for (int id : {IDC_TR_STROBE, IDC_TR_WINDOW, IDC_TR_GPIO_1, IDC_TR_GPIO_2, IDC_TR_DELAY, IDC_TR_DURATION_EDIT})
    EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TR_FALLING)));
}

// Trigger, strobe, port bit and flash times all start away from zero, so a setting the button
// skips shows up in the checks below.
TEST_F(TriggerPage, DefaultsPutTheCameraBack) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  ASSERT_NO_FATAL_FAILURE(SetTriggered(true));
  ASSERT_EQ(flash->Flash_SetStrobeMode(2 | kPort1), S_OK);
  ASSERT_EQ(flash->Flash_SetDelayDuration(300, 400), S_OK);
  ASSERT_EQ(debounce->TriggerDebounce_SetMode(2), S_OK);
  ASSERT_EQ(debounce->TriggerDebounce_SetDelay(7), S_OK);
  // Asked of the filter, so the test follows the camera's own debounce defaults and fixes no
  // numbers for them.
  UINT defaultMode = 0, defaultDelay = 0;
  ASSERT_EQ(debounce->TriggerDebounce_GetDefaultMode(&defaultMode), S_OK);
  ASSERT_EQ(debounce->TriggerDebounce_GetDefaultDelay(&defaultDelay), S_OK);
  Look();
  Click(IDC_TR_DEFAULT);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.triggerMode, 0);
  // Zero covers both halves of the value: the strobe code 2 and the port bit 0x100 are gone.
  EXPECT_EQ(state.flashMode, 0);
  EXPECT_EQ(state.flashDelay, 0);
  EXPECT_EQ(state.flashDuration, 0);
  EXPECT_EQ(state.triggerDebounceMode, static_cast<INT>(defaultMode));
  EXPECT_EQ(state.triggerDebounceDelay, static_cast<INT>(defaultDelay));
  EXPECT_TRUE(Checked(IDC_TR_OFF));
  EXPECT_EQ(Text(IDC_TR_STROBE), L"off");
  EXPECT_FALSE(Checked(IDC_TR_GPIO_1));
  // The falling edge is chosen for the next switch-on.
  ASSERT_EQ(control->SetMode(nullptr, VideoControlFlag_ExternalTriggerEnable), S_OK);
  EXPECT_EQ(CameraState().triggerMode, 0x1001);
}

TEST_F(TriggerPage, TheGlobalExposureWindowSetsDelayAndDuration) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  ASSERT_EQ(flash->Flash_SetStrobeMode(6), S_OK);
  long delay = 0, duration = 0;
  ASSERT_EQ(flash->Flash_GetGlobalExposureWindow(&delay, &duration), S_OK);
  // A window of length zero could match a flash duration that was never written, so the test
  // requires a real one before it clicks.
  ASSERT_GT(duration, 0);
  Look();
  Click(IDC_TR_WINDOW);
  EXPECT_EQ(CameraState().flashDelay, delay);
  EXPECT_EQ(CameraState().flashDuration, duration);
  EXPECT_EQ(Text(IDC_TR_DELAY_EDIT), std::to_wstring(delay));
}

// The one message box of the page, owned by the page's window; the values stay.
TEST_F(TriggerPage, AGlobalWindowTheCameraCannotGiveIsReportedInAMessageBox) {
  ASSERT_NO_FATAL_FAILURE(Open(kTrigger));
  ASSERT_EQ(flash->Flash_SetStrobeMode(6), S_OK);
  ASSERT_EQ(flash->Flash_SetDelayDuration(100, 200), S_OK);
  Look();
  ASSERT_EQ(simctl_InjectStatus("tn_GetGlobalFlashDelays", 1, -1), 0) << simctl_GetLastError();
  // Taken on the test's thread, which runs the page. Inside the lambda the same call would return
  // the closer thread's id.
  const DWORD pageThread = GetCurrentThreadId();
  std::wstring text;
  HWND owner = nullptr;
  bool found = false;
  // The box is modal, so Click() does not return until someone closes it, and that has to happen
  // on another thread started beforehand. No ASSERT may stand between here and join(): returning
  // with the thread still joinable would end the process.
  std::thread closer([&] {
    HWND box = nullptr;
    // Class and title alone could match a dialog of another program. The thread id limits the
    // match to the page's box, and the visibility check waits until it is on screen.
    found = testing_support::WaitUntil([&] {
      box = FindWindowW(L"#32770", L"Failure");
      return box != nullptr && GetWindowThreadProcessId(box, nullptr) == pageThread && IsWindowVisible(box);
    });
    if (!found) return;
    // Owner and text are read before the box is told to close, since its handle is no use
    // afterwards.
    owner = GetWindow(box, GW_OWNER);
    // A message box can hold several Static controls, such as an icon and the message, so the
    // longest text is taken as the message. The callback is a plain function pointer and cannot
    // capture, so the result string travels through the LPARAM.
    EnumChildWindows(
        box,
        [](HWND child, LPARAM param) -> BOOL {
          wchar_t className[16] = L"", line[256] = L"";
          GetClassNameW(child, className, 16);
          GetWindowTextW(child, line, 256);
          auto* longest = reinterpret_cast<std::wstring*>(param);
          if (_wcsicmp(className, L"Static") == 0 && wcslen(line) > longest->size()) *longest = line;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    // Acts like pressing OK. Posting returns at once and leaves the box's own message loop to
    // handle the command.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  simctl_ClearCallLog();
  Click(IDC_TR_WINDOW);
  // The thread writes found, owner and text without a lock, so they may be read only after the
  // join.
  closer.join();
  ASSERT_TRUE(found) << "the message box appeared";
  EXPECT_EQ(text, L"Retrieving global delay and duration failed. Maybe exposure is too low.");
  // Windows does not let a child window own another and uses its top-level parent instead, so
  // either handle is accepted.
  EXPECT_TRUE(owner == dialog || owner == parent) << "owned by the page's window";
  EXPECT_TRUE(Writes().empty()) << Writes().front();
  EXPECT_EQ(CameraState().flashDelay, 100);
  EXPECT_EQ(CameraState().flashDuration, 200);
}

// The software trigger chosen on the page before the graph runs, then each "Force Trigger" click
// releases one frame, which arrives before the next click: exactly as many frames as clicks.
TEST_F(TriggerPage, ForceTriggerReleasesOneFrameEachInARunningGraph) {
  ASSERT_NO_FATAL_FAILURE(Open(live_test::kSmallCameraScenario));
  Click(IDC_TR_SOFTWARE);
  ASSERT_EQ(CameraState().triggerMode, TARN_TRIGGER_SOFTWARE);
  ASSERT_NO_FATAL_FAILURE(RunGraph());
  // Read once the graph is running, so the comparison at the end counts only frames released by
  // the clicks.
  const long long produced = simctl_GetFrameCount(1);
  constexpr size_t kClicks = 3;
  for (size_t click = 1; click <= kClicks; ++click) {
    ASSERT_TRUE(IsWindowEnabled(Item(IDC_TR_FORCE)));
    Click(IDC_TR_FORCE);
    // The count is cumulative: the second click waits for two frames in total. Clicking again
    // before the frame arrives could merge two releases into one.
    ASSERT_TRUE(recorder.WaitFor(click)) << "frame " << click;
  }
  // The source stops before the totals are compared, so a late extra frame cannot slip in between.
  // The recorder's count and the camera's must then both have grown by exactly three.
  EXPECT_EQ(source->Stop(), S_OK);
  EXPECT_EQ(recorder.Count(), kClicks);
  EXPECT_EQ(simctl_GetFrameCount(1), produced + static_cast<long long>(kClicks));
  EXPECT_EQ(Text(IDC_TR_STATUS), L"");
  EXPECT_EQ(media->Stop(), S_OK);
}

}  // namespace
}  // namespace pages_test
