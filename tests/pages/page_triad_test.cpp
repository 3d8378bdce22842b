// The value triad through a page of the tests' own on slot 1's filter: what the user types,
// slides and spins against what the camera holds afterwards and the writes its call log shows,
// the arrow-key rule, and cameras whose step or value cannot be used.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "TarnCapture.h"
#include "tests/pages/page_fixture.h"
#include "tests/pages/triad_page_ids.h"
#include "tests/pages/triad_test_page.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

// The camera's saturation writes in the call log: its command 6 is the set.
int SaturationSets() {
  int sets = 0;
  for (const std::string& line : testing_support::CallsOf("tn_Saturation"))
    if (line.compare(0, 19, "tn_Saturation(1, 6,") == 0) ++sets;
  return sets;
}
int GammaHeld() { return CameraState().gamma; }
int SaturationHeld() { return CameraState().saturation; }

// One triad of the test page: its controls, its camera value and its writes.
struct Triad {
  const char* name;
  int slider, edit, spin;
  int (*held)();
  int (*sets)();
  long minimum, step;
  const wchar_t* format;  // of the camera's value in the edit
  double scale;
};
const Triad kGamma = {"gamma", IDC_TT_GAMMA, IDC_TT_GAMMA_EDIT, IDC_TT_GAMMA_SPIN, &GammaHeld, &GammaSets, 1, 1,
                      L"%.2f", 100.0};
const Triad kSaturation = {"saturation",
                           IDC_TT_SATURATION,
                           IDC_TT_SATURATION_EDIT,
                           IDC_TT_SATURATION_SPIN,
                           &SaturationHeld,
                           &SaturationSets,
                           -100,
                           5,
                           L"%.0f",
                           1.0};

class PageTriads : public PagesGui {
 protected:
  void Open(const char* scenario) {
    ASSERT_NO_FATAL_FAILURE(CreateFilter(scenario));
    ASSERT_EQ(source.As(&procAmp), S_OK);
    ASSERT_EQ(source.As(&saturation), S_OK);
    auto* created = new CTriadTestPage(nullptr);
    ASSERT_EQ(created->NonDelegatingQueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(page.GetAddressOf())),
              S_OK);
    ASSERT_NO_FATAL_FAILURE(ShowPage(source.Get()));
  }
  void TearDown() override {
    procAmp.Reset();
    saturation.Reset();
    PagesGui::TearDown();
  }

  // The camera's values set behind the page's back, then shown by a paint.
  void Start(long gamma, long saturationValue) {
    ASSERT_EQ(procAmp->Set(VideoProcAmp_Gamma, gamma, VideoProcAmp_Flags_Manual), S_OK);
    ASSERT_EQ(saturation->Saturation_SetValue(saturationValue), S_OK);
    Look();
    simctl_ClearCallLog();
  }

  // Typed as the user types: the edit has the focus, its text is replaced key by key, and the
  // focus moves on.
  void Type(int id, const wchar_t* text) {
    SetFocus(Item(id));
    ASSERT_EQ(GetFocus(), Item(id));
    SendMessageW(Item(id), EM_SETSEL, 0, -1);
    SendMessageW(Item(id), WM_CHAR, VK_BACK, 0);
    for (const wchar_t* c = text; *c != L'\0'; ++c) SendMessageW(Item(id), WM_CHAR, *c, 0);
    SetFocus(parent);
  }
  // A click on the up-down's upper or lower arrow.
  void Spin(int id, bool up) {
    RECT area;
    GetClientRect(Item(id), &area);
    const LPARAM point = MAKELPARAM(area.right / 2, up ? area.bottom / 4 : area.bottom * 3 / 4);
    SendMessageW(Item(id), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(Item(id), WM_LBUTTONUP, 0, point);
  }

  long SpinAt(int id) const { return static_cast<long>(SendMessageW(Item(id), UDM_GETPOS32, 0, 0)); }

  // All three controls show the camera's value.
  void ExpectShown(const Triad& triad) {
    const long held = triad.held();
    wchar_t text[32];
    swprintf(text, 32, triad.format, held / triad.scale);
    EXPECT_EQ(Text(triad.edit), text);
    EXPECT_EQ(SliderAt(triad.slider), (held - triad.minimum) / triad.step);
    EXPECT_EQ(SpinAt(triad.spin), (held - triad.minimum) / triad.step);
  }

  ComPtr<IAMVideoProcAmp> procAmp;
  ComPtr<ITarnSaturation> saturation;
};

constexpr long kNoWrite = -1000000;

struct TypedCase {
  const Triad* triad;
  const wchar_t* typed;
  long written;  // kNoWrite: nothing
};

// Gamma starts at 100 ("1.00"), saturation at 0.
const TypedCase kTyped[] = {
    {&kGamma, L"1.8", 180},           {&kGamma, L"1.15", 115},
    {&kGamma, L"2.01", 201},          {&kGamma, L" 3.5 ", 350},
    {&kGamma, L"10", 1000},           {&kGamma, L"", kNoWrite},
    {&kGamma, L"abc", kNoWrite},      {&kGamma, L"1.8x", kNoWrite},
    {&kGamma, L"-5", kNoWrite},       {&kGamma, L"1,000", kNoWrite},
    {&kGamma, L"1e10", kNoWrite},     {&kGamma, L"nan", kNoWrite},
    {&kGamma, L"inf", kNoWrite},      {&kGamma, L"10.01", kNoWrite},
    {&kGamma, L"0.004", kNoWrite},    {&kSaturation, L"-5", -5},
    {&kSaturation, L"100", 100},      {&kSaturation, L"-100", -100},
    {&kSaturation, L"7", kNoWrite},   {&kSaturation, L"105", kNoWrite},
    {&kSaturation, L"2.5", kNoWrite}, {&kSaturation, L"1,000", kNoWrite},
    {&kSaturation, L"", kNoWrite},
};

TEST_F(PageTriads, ATypedValueIsWrittenOnlyWhenWholeFiniteAndInRangeAndTheCamerasValueIsShown) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  for (const TypedCase& row : kTyped) {
    SCOPED_TRACE(std::string(row.triad->name) + " typed as \"" +
                 std::string(row.typed, row.typed + std::wcslen(row.typed)) + "\"");
    ASSERT_NO_FATAL_FAILURE(Start(100, 0));
    const long before = row.triad->held();
    Type(row.triad->edit, row.typed);
    EXPECT_EQ(row.triad->sets(), row.written == kNoWrite ? 0 : 1);
    EXPECT_EQ(row.triad->held(), row.written == kNoWrite ? before : row.written);
    ExpectShown(*row.triad);
    EXPECT_EQ(kGamma.sets() + kSaturation.sets(), row.written == kNoWrite ? 0 : 1) << "the other triad wrote";
  }
}

TEST_F(PageTriads, TheRangeLabelsAndTheSliderSpanTheCamerasStepsOnly) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  EXPECT_EQ(Text(IDC_TT_SATURATION_MIN), L"-100");
  EXPECT_EQ(Text(IDC_TT_SATURATION_MAX), L"100");
  EXPECT_EQ(SendMessageW(Item(IDC_TT_SATURATION), TBM_GETRANGEMIN, 0, 0), 0);
  EXPECT_EQ(SendMessageW(Item(IDC_TT_SATURATION), TBM_GETRANGEMAX, 0, 0), 40);
  EXPECT_EQ(Text(IDC_TT_GAMMA_MIN), L"0.01");
  EXPECT_EQ(Text(IDC_TT_GAMMA_MAX), L"10.00");
  EXPECT_EQ(SendMessageW(Item(IDC_TT_GAMMA), TBM_GETRANGEMAX, 0, 0), 999);
}

struct SlideCase {
  const Triad* triad;
  long position;
  long written;
};

const SlideCase kSlides[] = {
    {&kSaturation, 10, -50}, {&kSaturation, 0, -100}, {&kSaturation, 40, 100},
    {&kSaturation, 21, 5},   {&kGamma, 179, 180},     {&kGamma, 0, 1},
};

TEST_F(PageTriads, ASliderPositionIsTheMinimumPlusThatManyStepsAndAllThreeControlsFollow) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  for (const SlideCase& row : kSlides) {
    SCOPED_TRACE(std::string(row.triad->name) + " at position " + std::to_string(row.position));
    ASSERT_NO_FATAL_FAILURE(Start(100, 0));
    Slide(row.triad->slider, row.position);
    EXPECT_EQ(row.triad->sets(), 1);
    EXPECT_EQ(row.triad->held(), row.written);
    ExpectShown(*row.triad);
  }
}

// Trackbars carry 32-bit ranges when both ends are set apart; one message would cut them to 16.
TEST_F(PageTriads, ARangeBeyondSixteenBitsReachesTheSliderWhole) {
  ASSERT_NO_FATAL_FAILURE(Open("[camera]\ncamera_id = 1\ncolor = color\nsaturation_range = 0:100000:1\n"));
  EXPECT_EQ(SendMessageW(Item(IDC_TT_SATURATION), TBM_GETRANGEMAX, 0, 0), 100000);
  ASSERT_NO_FATAL_FAILURE(Start(100, 0));
  Slide(IDC_TT_SATURATION, 70000);
  EXPECT_EQ(SaturationHeld(), 70000);
  EXPECT_EQ(Text(IDC_TT_SATURATION_EDIT), L"70000");
  EXPECT_EQ(SpinAt(IDC_TT_SATURATION_SPIN), 70000);
}

TEST_F(PageTriads, AnUpDownClickMovesTheValueOneStep) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  const struct {
    const Triad* triad;
    bool up;
    long written;
  } spins[] = {{&kSaturation, true, 5}, {&kSaturation, false, -5}, {&kGamma, true, 101}, {&kGamma, false, 99}};
  for (const auto& row : spins) {
    SCOPED_TRACE(std::string(row.triad->name) + (row.up ? " up" : " down"));
    ASSERT_NO_FATAL_FAILURE(Start(100, 0));
    Spin(row.triad->spin, row.up);
    EXPECT_EQ(row.triad->sets(), 1);
    EXPECT_EQ(row.triad->held(), row.written);
    ExpectShown(*row.triad);
  }
}

// While up or down is held the slider moves under the keys: it snaps back and nothing is written.
TEST_F(PageTriads, ASliderMovedWhileAnArrowKeyIsHeldSnapsBackAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(kStepped));
  ASSERT_NO_FATAL_FAILURE(Start(100, 0));
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  const BYTE down = keys[VK_DOWN];
  keys[VK_DOWN] = 0x80;
  ASSERT_TRUE(SetKeyboardState(keys));
  Slide(IDC_TT_SATURATION, 10);
  Slide(IDC_TT_GAMMA, 500, SB_ENDSCROLL);
  keys[VK_DOWN] = down;
  ASSERT_TRUE(SetKeyboardState(keys));

  EXPECT_EQ(SaturationSets() + GammaSets(), 0);
  EXPECT_EQ(SaturationHeld(), 0);
  EXPECT_EQ(GammaHeld(), 100);
  ExpectShown(kSaturation);
  ExpectShown(kGamma);
}

struct UnusableCase {
  const char* name;
  const char* scenario;
  bool failValueRead;
};

class UnusableTriad : public PageTriads, public ::testing::WithParamInterface<UnusableCase> {
 protected:
  // Disabled controls still get messages sent to the page: each action as it would come.
  void ActOnEveryControl(const Triad& triad) {
    Slide(triad.slider, 10);
    SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 3), reinterpret_cast<LPARAM>(Item(triad.spin)));
    SetWindowTextW(Item(triad.edit), L"50");
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(triad.edit, EN_KILLFOCUS), reinterpret_cast<LPARAM>(Item(triad.edit)));
  }
};

// A camera that reports a step of 0, or whose value cannot be read: the triad is disabled, shows
// no value, divides by nothing and writes nothing; the other triad works on.
TEST_P(UnusableTriad, IsDisabledAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(Open(GetParam().scenario));
  if (GetParam().failValueRead) {
    // Command 1 reads saturation's value; its range and its set stay as they are.
    ASSERT_EQ(simctl_InjectStatusWhere("tn_Saturation", 1, 0, 1000000, -1), 0) << simctl_GetLastError();
    Look();
  }
  simctl_ClearCallLog();
  const long held = SaturationHeld();
  for (int id : {IDC_TT_SATURATION, IDC_TT_SATURATION_EDIT, IDC_TT_SATURATION_SPIN})
    EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  EXPECT_EQ(Text(IDC_TT_SATURATION_EDIT), L"");
  ActOnEveryControl(kSaturation);
  EXPECT_EQ(SaturationSets(), 0);
  EXPECT_EQ(SaturationHeld(), held);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_TT_SATURATION)));

  EXPECT_TRUE(IsWindowEnabled(Item(IDC_TT_GAMMA)));
  Slide(IDC_TT_GAMMA, 179);
  EXPECT_EQ(GammaHeld(), 180);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, UnusableTriad,
    ::testing::Values(UnusableCase{"StepZero",
                                   "[camera]\ncamera_id = 1\ncolor = color\nsaturation_range = -100:100:0\n", false},
                      UnusableCase{"ValueUnreadable", kStepped, true}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pages_test
