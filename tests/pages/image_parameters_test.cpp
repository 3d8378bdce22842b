// The Image Parameters page on slot 1's filter: what the user types, slides and chooses against
// the camera's state afterwards, the arrow-key rule, the automatic gain at work while the graph
// runs and shown by the page's timer, the camera's defaults, and a camera that cannot answer.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <dshow.h>

#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/wait.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

// The values the page writes, as the camera holds them.
struct Held {
  // All in whole units so that they compare exactly; gamma and contrast are in hundredths, 180 for
  // 1.80 and 6000 for 60.00.
  long gamma, blackLevel, gain, saturation, sharpness, contrast;
  bool operator==(const Held& other) const {
    return gamma == other.gamma && blackLevel == other.blackLevel && gain == other.gain &&
           saturation == other.saturation && sharpness == other.sharpness && contrast == other.contrast;
  }
};
Held Holding() {
  // One snapshot for all six values, so they belong to the same moment. The contrast is a fraction
  // in the camera's state; adding 0.5 before the cast rounds it, so 59.999999 becomes 6000 and not
  // 5999.
  const SimCameraState state = CameraState();
  return {state.gamma,      state.blackLevelOffset, state.masterGain,
          state.saturation, state.sharpness,        static_cast<long>(state.autoContrast * 100 + 0.5)};
}

class ImageParameters : public PagesGui {
 protected:
  // Fetches the interface before the page opens. As its assertions leave just this function,
  // callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Open(const char* scenario) {
    ASSERT_NO_FATAL_FAILURE(CreateFilter(scenario));
    ASSERT_EQ(source.As(&procAmp), S_OK);
    ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageImageParameters, source.Get()));
  }
  // The fixture's reference to the filter goes before the base class tears down.
  void TearDown() override {
    procAmp.Reset();
    PagesGui::TearDown();
  }

  ComPtr<IAMVideoProcAmp> procAmp;
};

// Saturation can be negative, so -1 would not do as a marker; this lies far outside the values the
// rows write.
constexpr long kNoWrite = -1000000;

// One typed text or slider move and its result. Gamma's slider counts hundredths from 1.00, so
// position 80 gives 180. Saturation is -100 + 5 * position: position 10 gives -50, and 150, beyond
// the last position 40, must end at 100.
struct BindingCase {
  const char* what;
  int control;
  // An empty string is not null: it means that the edit is cleared, which has to be rejected like
  // "abc".
  const wchar_t* typed;  // null: the slider moves to `position`
  long position;
  long Held::*value;
  // In the camera's units, while `shown` is the page's text. The row for 1.15 needs rounding: as a
  // double, 1.15 * 100 falls just below 115, and cutting it off would give 114.
  long written;          // kNoWrite: the camera's values stay as they were
  const wchar_t* shown;  // the edit afterwards
};

// From gamma 1.00, black level 0, gain 0, saturation 0 in steps of 5, sharpness 0, contrast 50.
const BindingCase kBindings[] = {
    {"gamma 1.8", IDC_IP_GAMMA_EDIT, L"1.8", 0, &Held::gamma, 180, L"1.80"},
    {"gamma 1.15 rounds", IDC_IP_GAMMA_EDIT, L"1.15", 0, &Held::gamma, 115, L"1.15"},
    {"gamma empty", IDC_IP_GAMMA_EDIT, L"", 0, &Held::gamma, kNoWrite, L"1.00"},
    {"gamma abc", IDC_IP_GAMMA_EDIT, L"abc", 0, &Held::gamma, kNoWrite, L"1.00"},
    {"gamma -5", IDC_IP_GAMMA_EDIT, L"-5", 0, &Held::gamma, kNoWrite, L"1.00"},
    {"gamma 1,000", IDC_IP_GAMMA_EDIT, L"1,000", 0, &Held::gamma, kNoWrite, L"1.00"},
    {"gamma beyond 2.2", IDC_IP_GAMMA_EDIT, L"2.5", 0, &Held::gamma, kNoWrite, L"1.00"},
    {"gamma slider at 80", IDC_IP_GAMMA, nullptr, 80, &Held::gamma, 180, L"1.80"},
    {"black level 200", IDC_IP_BLACK_EDIT, L"200", 0, &Held::blackLevel, 200, L"200"},
    {"black level 1,000", IDC_IP_BLACK_EDIT, L"1,000", 0, &Held::blackLevel, kNoWrite, L"0"},
    {"gain slider at 30", IDC_IP_GAIN, nullptr, 30, &Held::gain, 30, L"30"},
    {"gain 101", IDC_IP_GAIN_EDIT, L"101", 0, &Held::gain, kNoWrite, L"0"},
    {"saturation position 10", IDC_IP_SATURATION, nullptr, 10, &Held::saturation, -50, L"-50"},
    {"saturation position 150", IDC_IP_SATURATION, nullptr, 150, &Held::saturation, 100, L"100"},
    {"saturation off its steps", IDC_IP_SATURATION_EDIT, L"7", 0, &Held::saturation, kNoWrite, L"0"},
    {"sharpness 5", IDC_IP_SHARPNESS_EDIT, L"5", 0, &Held::sharpness, 5, L"5"},
    {"contrast 60", IDC_IP_CONTRAST_EDIT, L"60", 0, &Held::contrast, 6000, L"60.00"},
    {"contrast abc", IDC_IP_CONTRAST_EDIT, L"abc", 0, &Held::contrast, kNoWrite, L"50.00"},
};

TEST_F(ImageParameters, EachActionWritesItsValueOnlyWhenItParsesAndShowsTheCamerasValue) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  // Local pointers, released when the test body ends and so before TearDown; that is why the
  // fixture need not reset them.
  ComPtr<ITarnSaturation> saturation;
  ComPtr<ITarnAutoContrast> contrast;
  ASSERT_EQ(source.As(&saturation), S_OK);
  ASSERT_EQ(source.As(&contrast), S_OK);
  for (const BindingCase& row : kBindings) {
    SCOPED_TRACE(row.what);
    // The filter carries the black level as BacklightCompensation. Sharpness is not put back, so
    // it stays at 5 after its row; the later rows still hold because they compare with a fresh
    // snapshot.
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Gamma, 100, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(procAmp->Set(VideoProcAmp_BacklightCompensation, 0, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Gain, 0, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(saturation->Saturation_SetValue(0), S_OK);
    ASSERT_EQ(contrast->AutoContrast_SetValue(50), S_OK);
    // Lets the page take in the values just set, before the log is cleared and the snapshot taken;
    // the action then starts from a page that agrees with the camera.
    Look();
    simctl_ClearCallLog();
    const Held before = Holding();
    if (row.typed != nullptr)
      Type(row.control, row.typed);
    else
      Slide(row.control, row.position);
    // Starts from the snapshot and changes one field, so the single comparison also proves that
    // the other five values were left alone.
    Held expected = before;
    if (row.written != kNoWrite) expected.*row.value = row.written;
    EXPECT_TRUE(Holding() == expected) << "held " << Holding().*row.value;
    if (row.value == &Held::gamma) {
      // State cannot show a value written twice or the old one written again, so the gamma calls
      // are counted: one for an accepted input, none for a rejected one.
      EXPECT_EQ(GammaSets(), row.written == kNoWrite ? 0 : 1);
    }
    // A typed row shows its result in the edit it was typed into; a slider row needs the edit
    // beside it. Any slider other than gamma and gain is taken for saturation, so a row with a new
    // slider needs its own branch here.
    const int edit = row.typed != nullptr          ? row.control
                     : row.control == IDC_IP_GAMMA ? IDC_IP_GAMMA_EDIT
                     : row.control == IDC_IP_GAIN  ? IDC_IP_GAIN_EDIT
                                                   : IDC_IP_SATURATION_EDIT;
    EXPECT_EQ(Text(edit), row.shown);
  }
}

TEST_F(ImageParameters, TheGammaSliderSpansOneToTwoPointTwoAndTheSaturationSliderItsSteps) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  EXPECT_EQ(Text(IDC_IP_GAMMA_MIN), L"1.00");
  EXPECT_EQ(Text(IDC_IP_GAMMA_MAX), L"2.20");
  // Gamma 1.00 to 2.20 in hundredths is 220 - 100 = 120 positions; saturation -100 to 100 in steps
  // of 5 is 200 / 5 = 40.
  EXPECT_EQ(SendMessageW(Item(IDC_IP_GAMMA), TBM_GETRANGEMAX, 0, 0), 120);
  EXPECT_EQ(SendMessageW(Item(IDC_IP_SATURATION), TBM_GETRANGEMAX, 0, 0), 40);
}

TEST_F(ImageParameters, ASliderMovedWhileAnArrowKeyIsHeldWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  simctl_ClearCallLog();
  const Held before = Holding();
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  const BYTE up = keys[VK_UP];
  // The high bit marks a key as held down. The old byte is kept and put back before the checks, so
  // the faked key does not reach into later tests.
  keys[VK_UP] = 0x80;
  ASSERT_TRUE(SetKeyboardState(keys));
  // The same moves write 180 and -50 in the table above, so the held key is what makes the
  // difference.
  Slide(IDC_IP_GAMMA, 80);
  Slide(IDC_IP_SATURATION, 10);
  keys[VK_UP] = up;
  ASSERT_TRUE(SetKeyboardState(keys));
  EXPECT_TRUE(Holding() == before);
  EXPECT_EQ(GammaSets(), 0);
}

TEST_F(ImageParameters, ListsAndBoxesReachTheCamera) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  ASSERT_GE(ItemCount(IDC_IP_SCENE), 2);
  Choose(IDC_IP_SCENE, 1);
  // The camera's code is not the list index: entry 1 stands for preset 2, and likewise entry 1 of
  // the flicker list for mode 2.
  EXPECT_EQ(CameraState().scenePreset, 2) << "Portrait";
  EXPECT_EQ(ItemText(IDC_IP_FLICKER, 0), L"Off");
  Choose(IDC_IP_FLICKER, 1);
  EXPECT_EQ(CameraState().antiFlickerMode, 2) << "50 Hz";
  // A value other than 0, so that the check after switching the automatic on and off can tell a
  // kept offset from a cleared one.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_BacklightCompensation, 7, VideoProcAmp_Flags_Manual), S_OK);
  Look();
  // A click toggles the box, so its state must be known for the first click to mean "on" and the
  // second "off".
  ASSERT_EQ(IsDlgButtonChecked(dialog, IDC_IP_BLACK_AUTO), BST_UNCHECKED);
  Click(IDC_IP_BLACK_AUTO);
  EXPECT_EQ(CameraState().blackLevelMode, 1);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_IP_BLACK_EDIT)));
  Click(IDC_IP_BLACK_AUTO);
  EXPECT_EQ(CameraState().blackLevelMode, 0);
  EXPECT_EQ(CameraState().blackLevelOffset, 7) << "the value the automatic left";
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_IP_BLACK_EDIT)));
  ComPtr<ITarnAutoBacklight> backlight;
  ASSERT_EQ(source.As(&backlight), S_OK);
  TarnBool supported = false;
  // Runs only where the camera supports it and the page offers the box; otherwise the step is
  // passed over without a failure.
  if (SUCCEEDED(backlight->AutoBacklight_IsSupported(&supported)) && supported &&
      IsWindowEnabled(Item(IDC_IP_BACKLIGHT))) {
    Click(IDC_IP_BACKLIGHT);
    EXPECT_EQ(CameraState().autoBacklight, 1);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_IP_CONTRAST)));
  }
  EXPECT_EQ(Text(IDC_IP_STATUS), L"");
}

// The automatic gain acts on live frames; the page's timer shows the gain it reaches, and the
// gain triad is the automatic's until the box is cleared.
TEST_F(ImageParameters, TheAutomaticGainSwitchedOnMovesTheGainAndThePageFollowsIt) {
  // Open() is not used: the gain must be 0 and the graph running before the page appears, so that
  // the edit starts at "0" and the rise can be seen.
  ASSERT_NO_FATAL_FAILURE(CreateFilter(kStepped));
  ASSERT_EQ(source.As(&procAmp), S_OK);
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Gain, 0, VideoProcAmp_Flags_Manual), S_OK);
  ASSERT_NO_FATAL_FAILURE(RunGraph());
  ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageImageParameters, source.Get()));
  EXPECT_EQ(Text(IDC_IP_GAIN_EDIT), L"0");
  Click(IDC_IP_GAIN_AUTO);
  EXPECT_EQ(CameraState().autoGain, 1);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_IP_GAIN)));
  // Pumps messages so that the page's timer can fire while frames arrive. The text after the check
  // is read once the wait is over and shows where the gain stood if it did not reach 40.
  EXPECT_TRUE(PumpUntil([this] { return Text(IDC_IP_GAIN_EDIT) == L"40"; })) << Text(IDC_IP_GAIN_EDIT);
  EXPECT_TRUE(Shoot("image_parameters_colour-running"));
  Click(IDC_IP_GAIN_AUTO);
  EXPECT_EQ(CameraState().autoGain, 0);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_IP_GAIN)));
  ASSERT_NO_FATAL_FAILURE(StopGraph());
}

TEST_F(ImageParameters, DefaultsAreTheCamerasOwnAndSwitchNoAutomaticOn) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  ComPtr<ITarnSaturation> saturation;
  ASSERT_EQ(source.As(&saturation), S_OK);
  long saturationDefault = 0;
  ASSERT_EQ(saturation->Saturation_GetDefaultValue(&saturationDefault), S_OK);
  // Moves gamma, saturation and the automatic gain to other settings first; otherwise a button
  // that did nothing could pass.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Gamma, 180, VideoProcAmp_Flags_Manual), S_OK);
  ASSERT_EQ(saturation->Saturation_SetValue(-50), S_OK);
  Click(IDC_IP_GAIN_AUTO);
  ASSERT_EQ(CameraState().autoGain, 1);
  Click(IDC_IP_DEFAULT);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.gamma, 100);
  EXPECT_EQ(state.autoGain, 0);
  EXPECT_EQ(state.blackLevelMode, 0);
  EXPECT_EQ(state.saturation, saturationDefault);
  EXPECT_EQ(Text(IDC_IP_GAMMA_EDIT), L"1.00");
  EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_IP_GAIN_AUTO));
  EXPECT_EQ(Text(IDC_IP_STATUS), L"");
}

struct LookCase {
  // Serves as the test's name and as part of the picture's, so letters and digits only.
  const char* name;
  const char* scenario;
};

class LookingAtImageParameters : public ImageParameters, public ::testing::WithParamInterface<LookCase> {};

// Activation, paints and the timer's ticks read the camera and write nothing.
TEST_P(LookingAtImageParameters, WritesNothing) {
  ASSERT_NO_FATAL_FAILURE(CreateFilter(GetParam().scenario));
  ASSERT_EQ(source.As(&procAmp), S_OK);
  // Switched on before the page opens, so that the page starts its timer by itself. Snapshot and
  // cleared log follow, which keeps this write out of the count.
  ASSERT_EQ(procAmp->Set(VideoProcAmp_Gain, 40, VideoProcAmp_Flags_Auto), S_OK);
  const Held before = Holding();
  simctl_ClearCallLog();
  ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageImageParameters, source.Get()));
  // Ticks of the timer the automatic gain started.
  EXPECT_TRUE(PumpTimerTicks(2));
  Look();
  EXPECT_TRUE(Shoot(std::string("image_parameters_") + GetParam().name));
  ClosePage();
  EXPECT_TRUE(Holding() == before);
  EXPECT_EQ(GammaSets(), 0);
  EXPECT_EQ(CameraState().autoGain, 1);
  // Checked after ClosePage(), so that a write on closing would be caught as well.
  EXPECT_TRUE(testing_support::ConfigurationCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, LookingAtImageParameters,
                         ::testing::Values(LookCase{"colour", kColour}, LookCase{"mono", kMono}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// A camera that is gone, or that reports steps of 0: the page stays responsive, its triads for
// those values are disabled, and every action on it writes nothing and returns.
TEST_F(ImageParameters, AHostileCameraLeavesThePageResponsive) {
  // With a step of 0 the number of slider positions, range divided by step, does not exist, so the
  // page has to disable the control instead of computing it.
  ASSERT_NO_FATAL_FAILURE(Open("[camera]\ncamera_id = 1\ncolor = color\nsaturation_range = -100:100:0\n"));
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_IP_SATURATION)));
  Slide(IDC_IP_SATURATION, 10);
  EXPECT_TRUE(Responsive());
  ASSERT_EQ(simctl_UnplugCamera(1), 0) << simctl_GetLastError();
  Look();
  // Sent to the dialog directly, so the handlers run even if the page has disabled the buttons for
  // the camera that is gone.
  for (int id : {IDC_IP_GAIN_AUTO, IDC_IP_BLACK_AUTO, IDC_IP_BACKLIGHT, IDC_IP_DEFAULT})
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
  Slide(IDC_IP_GAMMA, 50);
  Type(IDC_IP_GAIN_EDIT, L"10");
  Choose(IDC_IP_SCENE, 0);
  Look();
  EXPECT_TRUE(Responsive());
  ASSERT_EQ(simctl_ReplugCamera(1), 0) << simctl_GetLastError();
}

}  // namespace
}  // namespace pages_test
