// The Color Settings page on slot 1's filter: presets, typed and slid colour temperatures and gains
// against the camera's state afterwards; the white-balance and colour-model choices and which
// controls they leave to the user; the camera's defaults; the one-shot balance the page's timer
// follows; a monochrome sensor; a camera without a white balance, which the page cannot work with.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dshow.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <string>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/wait.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

// The library's white balance with a colour temperature of 2000 to 10000 K in steps of 100, the
// RGB models 0x7 and the three colour gains; no sensor white balance.
const char kLibraryWb[] = "[camera]\ncamera_id = 1\ncolor = color\nautomatics = shutter,gain,white_balance\n";
// The sensor's white balance with the modes 0x7 (the default colour camera).
const char kSensorWb[] = "[camera]\ncamera_id = 1\ncolor = color\n";
// A monochrome sensor with the library's white balance and RGB models, but no colour gains.
const char kMonoWb[] = "[camera]\ncamera_id = 1\ncolor = mono\nautomatics = white_balance\nrgb_models = 0x7\n";

// One control of each kind that sets the temperature: slider, edit and preset list. The up-down
// IDC_WB_KELVIN_SPIN is not in the list, so Temperature() says nothing about it.
constexpr int kTemperatureControls[] = {IDC_WB_KELVIN, IDC_WB_KELVIN_EDIT, IDC_WB_PRESET};
// A mixed sample over the three colours: red's slider and factor text, green's edit, blue's
// up-down. Gains() judges the whole group by these four.
constexpr int kGainControls[] = {IDC_WB_RED, IDC_WB_GREEN_EDIT, IDC_WB_BLUE_SPIN, IDC_WB_RED_FACTOR};

// Holds three interfaces of the filter beside the open page, so that a test can change the camera
// behind the page's back and then see what the page makes of it.
class ColourSettings : public PagesGui {
 protected:
  // A fatal assertion leaves just this function, not the test that called it, which is why the
  // tests wrap Open in ASSERT_NO_FATAL_FAILURE. The interfaces are fetched before the page opens,
  // so a filter that lacks one ends the test without a page on screen.
  void Open(const char* scenario) {
    ASSERT_NO_FATAL_FAILURE(CreateFilter(scenario));
    ASSERT_EQ(source.As(&procAmp), S_OK);
    ASSERT_EQ(source.As(&colour), S_OK);
    ASSERT_EQ(source.As(&gain), S_OK);
    ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageWhiteBalance, source.Get()));
  }
  // The fixture's own references to the filter go first, so that none of them outlives the base
  // class's teardown.
  void TearDown() override {
    procAmp.Reset();
    colour.Reset();
    gain.Reset();
    PagesGui::TearDown();
  }
  // With nothing selected CB_GETCURSEL gives CB_ERR, which is -1, and that is the index handed on
  // to ItemText.
  std::wstring Selected(int id) const {
    return ItemText(id, static_cast<int>(SendMessageW(Item(id), CB_GETCURSEL, 0, 0)));
  }
  // True when every listed control is in the state `on`. A group that is partly enabled fails for
  // both values, so AllEnabled(..., false) is a stricter claim than !AllEnabled(..., true).
  bool AllEnabled(const int* ids, size_t count, bool on) const {
    for (size_t i = 0; i < count; ++i)
      if ((IsWindowEnabled(Item(ids[i])) != FALSE) != on) return false;
    return true;
  }
  bool Temperature(bool on) const { return AllEnabled(kTemperatureControls, std::size(kTemperatureControls), on); }
  bool Gains(bool on) const { return AllEnabled(kGainControls, std::size(kGainControls), on); }
  // The white balance as the filter reports it: value and flags.
  std::pair<long, long> WhiteBalance() const {
    // The -1 start values make a failed Get visible in the result too: EXPECT does not stop the
    // function, and the pair {-1, -1} then matches none of the pairs the tests compare with.
    // ASSERT cannot be used in a function that returns a value.
    long value = -1, flags = -1;
    EXPECT_EQ(procAmp->Get(VideoProcAmp_WhiteBalance, &value, &flags), S_OK);
    return {value, flags};
  }

  ComPtr<IAMVideoProcAmp> procAmp;
  ComPtr<ITarnColorTemperature> colour;
  ComPtr<ITarnGain> gain;
};

// Far outside the values the rows write, which run from 30 to 8000, so it cannot be mistaken for
// one of them.
constexpr INT kNoWrite = -1000000;
// Selects the input helper for a row: kType passes `typed`, the other three pass `position`.
enum class Act { kType, kSlide, kSpin, kChoose };

// One user action and its expected outcome. The rows do not build on each other, because the test
// puts temperature, gains and model back before each of them.
struct BindingCase {
  const char* what;
  bool manualModel;  // the gains govern (model "Manual"), else a colour model and the temperature
  Act act;
  int control;
  const wchar_t* typed;
  // For the temperature's slider and up-down the value is 2000 + 100 * position: position 10 gives
  // 3000 K, position 20 gives 4000 K. The gain rows use the position as the gain itself.
  long position;  // slider or up-down position, or list index
  // The camera field the action is aimed at. A pointer to member lets the test check this field
  // against `written` and the other three against their earlier values in the same loop.
  INT SimCameraState::*value;
  INT written;  // kNoWrite: the camera's values stay as they were
  // Not necessarily the control acted on: a slider, up-down or preset row reads its result from
  // the edit that belongs to it.
  int edit;
  const wchar_t* shown;  // the edit afterwards
  // Rows that leave this out expect an empty status line. The one row with a message is preset 13,
  // "Illuminant "A" (2856K)": 2856 lies between the steps 2800 and 2900, so nothing is written and
  // the edit stays at 5000.
  const wchar_t* status = L"";
};

// From 5000 K under the model sRGB D50, or gains of 20 under "Manual"; the temperature's positions
// are steps of 100 from 2000.
const BindingCase kBindings[] = {
    {"preset Dusk", false, Act::kChoose, IDC_WB_PRESET, nullptr, 4, &SimCameraState::colorTemperature, 3500,
     IDC_WB_KELVIN_EDIT, L"3500"},
    {"preset Foggy", false, Act::kChoose, IDC_WB_PRESET, nullptr, 9, &SimCameraState::colorTemperature, 8000,
     IDC_WB_KELVIN_EDIT, L"8000"},
    {"preset off the camera's steps", false, Act::kChoose, IDC_WB_PRESET, nullptr, 13,
     &SimCameraState::colorTemperature, kNoWrite, IDC_WB_KELVIN_EDIT, L"5000",
     L"The camera has no step at this preset."},
    {"preset None", false, Act::kChoose, IDC_WB_PRESET, nullptr, 0, &SimCameraState::colorTemperature, kNoWrite,
     IDC_WB_KELVIN_EDIT, L"5000"},
    {"typed 6500", false, Act::kType, IDC_WB_KELVIN_EDIT, L"6500", 0, &SimCameraState::colorTemperature, 6500,
     IDC_WB_KELVIN_EDIT, L"6500"},
    {"typed empty", false, Act::kType, IDC_WB_KELVIN_EDIT, L"", 0, &SimCameraState::colorTemperature, kNoWrite,
     IDC_WB_KELVIN_EDIT, L"5000"},
    {"typed abc", false, Act::kType, IDC_WB_KELVIN_EDIT, L"abc", 0, &SimCameraState::colorTemperature, kNoWrite,
     IDC_WB_KELVIN_EDIT, L"5000"},
    {"typed -5", false, Act::kType, IDC_WB_KELVIN_EDIT, L"-5", 0, &SimCameraState::colorTemperature, kNoWrite,
     IDC_WB_KELVIN_EDIT, L"5000"},
    {"typed 1,000", false, Act::kType, IDC_WB_KELVIN_EDIT, L"1,000", 0, &SimCameraState::colorTemperature, kNoWrite,
     IDC_WB_KELVIN_EDIT, L"5000"},
    {"typed beyond the range", false, Act::kType, IDC_WB_KELVIN_EDIT, L"20000", 0, &SimCameraState::colorTemperature,
     kNoWrite, IDC_WB_KELVIN_EDIT, L"5000"},
    {"typed off the steps", false, Act::kType, IDC_WB_KELVIN_EDIT, L"6550", 0, &SimCameraState::colorTemperature,
     kNoWrite, IDC_WB_KELVIN_EDIT, L"5000"},
    {"temperature slider at 10", false, Act::kSlide, IDC_WB_KELVIN, nullptr, 10, &SimCameraState::colorTemperature,
     3000, IDC_WB_KELVIN_EDIT, L"3000"},
    {"temperature up-down at 20", false, Act::kSpin, IDC_WB_KELVIN_SPIN, nullptr, 20, &SimCameraState::colorTemperature,
     4000, IDC_WB_KELVIN_EDIT, L"4000"},
    {"red slider at 30", true, Act::kSlide, IDC_WB_RED, nullptr, 30, &SimCameraState::redGain, 30, IDC_WB_RED_EDIT,
     L"30"},
    {"green up-down at 40", true, Act::kSpin, IDC_WB_GREEN_SPIN, nullptr, 40, &SimCameraState::greenGain, 40,
     IDC_WB_GREEN_EDIT, L"40"},
    {"blue typed 70", true, Act::kType, IDC_WB_BLUE_EDIT, L"70", 0, &SimCameraState::blueGain, 70, IDC_WB_BLUE_EDIT,
     L"70"},
    {"blue typed 101", true, Act::kType, IDC_WB_BLUE_EDIT, L"101", 0, &SimCameraState::blueGain, kNoWrite,
     IDC_WB_BLUE_EDIT, L"20"},
    {"red typed abc", true, Act::kType, IDC_WB_RED_EDIT, L"abc", 0, &SimCameraState::redGain, kNoWrite, IDC_WB_RED_EDIT,
     L"20"},
    {"green typed -5", true, Act::kType, IDC_WB_GREEN_EDIT, L"-5", 0, &SimCameraState::greenGain, kNoWrite,
     IDC_WB_GREEN_EDIT, L"20"},
};

// Runs all rows on one open page: reset the camera through its interfaces, pick the model, act
// once, then compare camera state, call log and the page's texts.
TEST_F(ColourSettings, EachActionWritesItsValueOnlyWhenItIsOneAndShowsTheCamerasValue) {
  ASSERT_NO_FATAL_FAILURE(Open(kLibraryWb));
  for (const BindingCase& row : kBindings) {
    SCOPED_TRACE(row.what);
    // The reset goes past the page, straight to the filter, so a row does not depend on what the
    // one before it left in the camera.
    ASSERT_EQ(colour->ColorTemperature_SetValue(5000), S_OK);
    for (long which : {TARN_GAIN_RED, TARN_GAIN_GREEN, TARN_GAIN_BLUE})
      ASSERT_EQ(gain->Gain_SetHwGain(which, 20), S_OK);
    // Entry 0 is "Manual" and entry 1 the model sRGB D50. This choice decides whether the gains or
    // the temperature take input, so it has to come before the action.
    Choose(IDC_WB_MODEL, row.manualModel ? 0 : 1);
    // Both groups are checked, one enabled and the other disabled. Acting on a disabled control
    // would make the no-write rows pass for the wrong reason, hence the ASSERT.
    ASSERT_EQ(Gains(row.manualModel) && Temperature(!row.manualModel), true) << "the row's controls are the user's";
    // Snapshot and cleared log come after the set-up, so that the set-up's own writes do not count
    // as the action's.
    const SimCameraState before = CameraState();
    simctl_ClearCallLog();
    switch (row.act) {
      case Act::kType:
        Type(row.control, row.typed);
        break;
      case Act::kSlide:
        Slide(row.control, row.position);
        break;
      case Act::kSpin:
        Spin(row.control, row.position);
        break;
      case Act::kChoose:
        Choose(row.control, static_cast<int>(row.position));
        break;
    }
    const SimCameraState after = CameraState();
    // A rejected input has to leave the earlier value: typing 20000 is beyond 10000, so the
    // temperature must still be the 5000 from the reset.
    EXPECT_EQ(after.*row.value, row.written == kNoWrite ? before.*row.value : row.written);
    // Catches an action that spills into a neighbouring value. For the row's own field the
    // comparison is with itself and passes, since the line above has judged it already.
    for (INT SimCameraState::*other : {&SimCameraState::colorTemperature, &SimCameraState::redGain,
                                       &SimCameraState::greenGain, &SimCameraState::blueGain})
      EXPECT_EQ(after.*other, other == row.value ? after.*other : before.*other);
    // Writing the old value again would leave the state equal, so the state alone cannot show that
    // nothing was written; the call log can.
    EXPECT_TRUE(row.written != kNoWrite || testing_support::ConfigurationCalls().empty());
    // After a rejected input the edit must fall back to the camera's value, for example from "abc"
    // to "5000", and not keep what was typed.
    EXPECT_EQ(Text(row.edit), row.shown);
    EXPECT_EQ(Text(IDC_WB_STATUS), row.status);
  }
  // Relies on the last row running under "Manual" with the red gain reset to 20. A gain of 20 on a
  // scale of 0 to 100 lies a fifth of the way from factor 100 to 200, which is 120, shown as
  // 1.20x.
  EXPECT_EQ(Text(IDC_WB_RED_FACTOR), L"(1.20x)") << "gain 20 of factors 100 to 200";
}

// One choice in the mode or model list, the value the camera must hold afterwards, and which of
// the two control groups is then enabled.
struct ChoiceCase {
  const char* what;
  const char* scenario;
  int list;
  int index;
  const wchar_t* entry;  // the entry chosen
  INT SimCameraState::*value;
  // The camera's code, which need not equal the list index. "Manual" is entry 0, yet rgbModel is
  // expected to be 1: the test chose model 1 beforehand, and "Manual" leaves it in place.
  INT held;
  bool temperature, gains;  // whose controls the user has afterwards
};

// A running automatic balance leaves neither group to the user. With it off, a colour model hands
// over the temperature and "Manual" the gains; no row expects both.
const ChoiceCase kChoices[] = {
    {"library balance enabled", kLibraryWb, IDC_WB_MODE, 1, L"Enabled", &SimCameraState::autoWhiteBalance, 1, false,
     false},
    {"library balance disabled", kLibraryWb, IDC_WB_MODE, 0, L"Disabled", &SimCameraState::autoWhiteBalance, 0, true,
     false},
    {"sensor balance gray world", kSensorWb, IDC_WB_MODE, 2, L"Gray World", &SimCameraState::sensorAutoWhiteBalance, 2,
     false, false},
    {"sensor balance disabled", kSensorWb, IDC_WB_MODE, 0, L"Disable", &SimCameraState::sensorAutoWhiteBalance, 0, true,
     false},
    {"model sRGB D65", kLibraryWb, IDC_WB_MODEL, 2, L"sRGB D65", &SimCameraState::rgbModel, 2, true, false},
    {"model manual", kLibraryWb, IDC_WB_MODEL, 0, L"Manual", &SimCameraState::rgbModel, 1, false, true},
    // Without colour gains "Manual" leaves the colours to the automatic white balance.
    {"mono model manual", kMonoWb, IDC_WB_MODEL, 0, L"Manual", &SimCameraState::autoWhiteBalance, 1, false, false},
};

class ColourSettingsChoices : public ColourSettings, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ColourSettingsChoices, ReachTheCameraAndLeaveTheirControlsToTheUser) {
  const ChoiceCase& row = GetParam();
  ASSERT_NO_FATAL_FAILURE(Open(row.scenario));
  // A known colour model to start from, so that the "disabled" rows can expect the temperature to
  // be the user's and the "Manual" row can expect rgbModel to stay at 1.
  Choose(IDC_WB_MODEL, 1);
  // "Disabled" is a choice only while the balance runs.
  if (row.index == 0 && row.list == IDC_WB_MODE) Choose(IDC_WB_MODE, 1);
  // Ties the index to its label before it is used. If the list's order changed, the row would
  // otherwise test a different choice.
  ASSERT_EQ(ItemText(row.list, row.index), row.entry);
  Choose(row.list, row.index);
  EXPECT_EQ(CameraState().*row.value, row.held);
  EXPECT_EQ(Selected(row.list), row.entry);
  EXPECT_TRUE(Temperature(row.temperature));
  EXPECT_TRUE(Gains(row.gains));
  EXPECT_EQ(Text(IDC_WB_STATUS), L"");
}

INSTANTIATE_TEST_SUITE_P(Rows, ColourSettingsChoices, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                           // Test names may not contain spaces, so only letters and digits are
                           // kept: "model sRGB D65" becomes "modelsRGBD65". Two rows must not
                           // shrink to the same name. The cast to unsigned char is there because
                           // isalnum is undefined for negative values.
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c)
                             if (isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(ColourSettings, TheListsHoldWhatTheCameraOffers) {
  ASSERT_NO_FATAL_FAILURE(Open(kLibraryWb));
  Choose(IDC_WB_MODEL, 1);
  EXPECT_EQ(ItemCount(IDC_WB_MODE), 3);
  EXPECT_EQ(ItemText(IDC_WB_MODE, 2), L"One Shot");
  EXPECT_EQ(ItemCount(IDC_WB_MODEL), 4) << "Manual and the models 0x7";
  // ASSERT rather than EXPECT, because the lines below read entries by index up to 13.
  ASSERT_EQ(ItemCount(IDC_WB_PRESET), 15);
  EXPECT_EQ(ItemText(IDC_WB_PRESET, 5), L"Flourescent");
  EXPECT_EQ(ItemText(IDC_WB_PRESET, 13), L"Illuminant \"A\" (2856K)");
  EXPECT_EQ(Selected(IDC_WB_PRESET), L"Morning sun") << "5000 K";
  // Changed behind the page's back, so the list can follow only when the page reads the camera
  // again, which Look() brings about.
  ASSERT_EQ(colour->ColorTemperature_SetValue(5100), S_OK);
  Look();
  EXPECT_EQ(Selected(IDC_WB_PRESET), L"None") << "5100 K is no preset";
  EXPECT_EQ(Text(IDC_WB_KELVIN_MIN), L"2000");
  EXPECT_EQ(Text(IDC_WB_KELVIN_MAX), L"10000");
  // The slider counts steps, not kelvins: (10000 - 2000) / 100 = 80.
  EXPECT_EQ(SendMessageW(Item(IDC_WB_KELVIN), TBM_GETRANGEMAX, 0, 0), 80);
  EXPECT_TRUE(Shoot("colour_settings_colour"));
  // Showing the page again must refill the lists, not append to them; a second filling on top of
  // the first would give 6 modes instead of 3.
  for (int round = 0; round < 2; ++round) {
    ASSERT_NO_FATAL_FAILURE(Reactivate());
    EXPECT_EQ(ItemCount(IDC_WB_MODE), 3);
    EXPECT_EQ(ItemCount(IDC_WB_MODEL), 4);
    EXPECT_EQ(ItemCount(IDC_WB_PRESET), 15);
  }
}

// The camera's default temperature, model and gains; the model is the camera's own, not "Manual".
TEST_F(ColourSettings, DefaultsAreTheCamerasOwn) {
  ASSERT_NO_FATAL_FAILURE(Open(kLibraryWb));
  UINT kelvin = 0;
  long model = 0, master = 0, red = 0, green = 0, blue = 0;
  // The expected values are read from the camera, so the test holds for whatever defaults it
  // reports. The model alone is pinned to 1, because its label is compared further down.
  ASSERT_EQ(colour->ColorTemperature_GetDefaultValue(&kelvin), S_OK);
  ASSERT_EQ(colour->RGBModel_GetDefaultMode(&model), S_OK);
  ASSERT_EQ(gain->Gain_GetHwGainDefaults(&master, &red, &green, &blue), S_OK);
  ASSERT_EQ(model, 1) << "sRGB D50";
  // The gains take input only under "Manual", so this comes before the slider and the up-down.
  // Temperature and model are then moved through the interface, and the automatic balance goes on
  // last.
  Choose(IDC_WB_MODEL, 0);
  Slide(IDC_WB_RED, 60);
  Spin(IDC_WB_BLUE_SPIN, 70);
  ASSERT_EQ(CameraState().blueGain, 70);
  ASSERT_EQ(colour->ColorTemperature_SetValue(8000), S_OK);
  ASSERT_EQ(colour->RGBModel_SetMode(2), S_OK);
  Choose(IDC_WB_MODE, 1);
  ASSERT_EQ(CameraState().autoWhiteBalance, 1);
  Click(IDC_WB_DEFAULT);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.autoWhiteBalance, 0);
  EXPECT_EQ(state.colorTemperature, static_cast<INT>(kelvin));
  EXPECT_EQ(state.rgbModel, model);
  EXPECT_EQ(state.redGain, red);
  EXPECT_EQ(state.greenGain, green);
  EXPECT_EQ(state.blueGain, blue);
  EXPECT_EQ(Selected(IDC_WB_MODE), L"Disabled");
  EXPECT_EQ(Selected(IDC_WB_MODEL), L"sRGB D50") << "the camera's model, not the page's Manual";
  EXPECT_TRUE(Temperature(true));
  EXPECT_EQ(Text(IDC_WB_STATUS), L"");
}

// The opposite of the library's balance, which the defaults switch off: here the button must leave
// the camera's sensor balance at 1.
TEST_F(ColourSettings, DefaultsSwitchTheSensorsBalanceOn) {
  ASSERT_NO_FATAL_FAILURE(Open(kSensorWb));
  Click(IDC_WB_DEFAULT);
  EXPECT_EQ(CameraState().sensorAutoWhiteBalance, 1);
  EXPECT_EQ(Selected(IDC_WB_MODE), L"Automatic");
}

// The page follows a one-shot balance on its timer and stops once the balance is over; here the
// application ends it, as the camera would.
TEST_F(ColourSettings, AOneShotBalanceIsFollowedUntilItEnds) {
  ASSERT_NO_FATAL_FAILURE(Open(kLibraryWb));
  Choose(IDC_WB_MODEL, 1);
  Choose(IDC_WB_MODE, 2);
  // While the balance runs the filter reports value 1 with the automatic flag. The long literals
  // make the pair the same type as the one WhiteBalance() returns.
  EXPECT_EQ(WhiteBalance(), std::make_pair(1L, static_cast<long>(VideoProcAmp_Flags_Auto)));
  EXPECT_EQ(Selected(IDC_WB_MODE), L"One Shot");
  EXPECT_TRUE(Gains(false) && Temperature(false));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_WB_MODEL)));
  EXPECT_TRUE(PumpTimerTicks(2));
  // Ended through the filter and without a Look(), so that a timer tick is what has to bring the
  // news to the page.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 0, 0), S_OK);
  EXPECT_TRUE(PumpUntil([&] { return Selected(IDC_WB_MODE) == L"Disabled"; })) << "a tick showed the end";
  // KillTimer succeeds only if the timer still exists, so a FALSE here proves that the page had
  // removed timer 1 itself.
  EXPECT_FALSE(KillTimer(dialog, 1)) << "the page stopped its timer";
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_WB_MODEL))) << "the model is the user's again";
  EXPECT_TRUE(Temperature(true));
}

// Looking, timer ticks included, writes nothing.
TEST_F(ColourSettings, LookingAtARunningOneShotWritesNothing) {
  // Open() is not used, because the one-shot has to be running before the page appears. `colour`
  // and `gain` stay empty, and resetting an empty ComPtr does nothing.
  ASSERT_NO_FATAL_FAILURE(CreateFilter(kLibraryWb));
  ASSERT_EQ(source.As(&procAmp), S_OK);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_WhiteBalance, 1, VideoProcAmp_Flags_Auto), S_OK);
  const SimCameraState before = CameraState();
  // Cleared after the Set above, which is itself a write. From here to the check, opening, ticks,
  // repaint and closing all count.
  simctl_ClearCallLog();
  ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageWhiteBalance, source.Get()));
  EXPECT_TRUE(PumpTimerTicks(2));
  Look();
  ClosePage();
  EXPECT_TRUE(testing_support::ConfigurationCalls().empty());
  const SimCameraState after = CameraState();
  EXPECT_EQ(after.autoWhiteBalance, before.autoWhiteBalance);
  EXPECT_EQ(after.colorTemperature, before.colorTemperature);
  EXPECT_EQ(after.rgbModel, before.rgbModel);
  EXPECT_EQ(WhiteBalance(), std::make_pair(1L, static_cast<long>(VideoProcAmp_Flags_Auto)));
}

TEST_F(ColourSettings, AMonochromeSensorHasNoGainsToSet) {
  ASSERT_NO_FATAL_FAILURE(Open(kMonoWb));
  EXPECT_TRUE(Gains(false));
  // Without gains there is no factor to show, so the text must be empty and not something like
  // 1.00x.
  EXPECT_EQ(Text(IDC_WB_RED_FACTOR), L"");
  EXPECT_EQ(ItemCount(IDC_WB_PRESET), 0) << "no colour temperature";
  EXPECT_EQ(ItemCount(IDC_WB_MODE), 3);
  EXPECT_TRUE(Shoot("colour_settings_mono"));
}

// Without the filter's white balance the page cannot work: it stays as its dialog defines it,
// with empty lists and no timer, and its controls take nothing.
TEST_F(ColourSettings, ACameraWithoutWhiteBalanceLeavesThePageDisabled) {
  ASSERT_NO_FATAL_FAILURE(Open(kMono));
  for (int id : {IDC_WB_MODE, IDC_WB_MODEL, IDC_WB_PRESET, IDC_WB_KELVIN, IDC_WB_RED, IDC_WB_DEFAULT})
    EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  EXPECT_EQ(ItemCount(IDC_WB_MODE), 0);
  EXPECT_FALSE(KillTimer(dialog, 1));
  simctl_ClearCallLog();
  // Sent straight to the dialog, since a disabled button takes no click. This tests the page's
  // handler itself and not just the disabled state of the button.
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_WB_DEFAULT, BN_CLICKED),
               reinterpret_cast<LPARAM>(Item(IDC_WB_DEFAULT)));
  Look();
  // The whole call log, not just the configuration calls: here even a read would fail the test.
  EXPECT_TRUE(testing_support::CallLog().empty()) << "the page asks the camera nothing";
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_WB_KELVIN)));
}

}  // namespace
}  // namespace pages_test
