// What each format page shows of the filter's state, with a screenshot of each state: stopped on a
// colour and a monochrome camera its controls are enabled; while the graph runs they are disabled,
// the status line says why, and an action that reaches the page anyway writes nothing; once the
// graph has stopped, the next refresh enables the page again.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

constexpr wchar_t kLocked[] = L"No changes while graph is running!";

// A page on a camera (the scenario and its name in the screenshot), the control that takes the
// user's action, and the status line.
struct StateCase {
  const char* page;
  const CLSID* clsid;
  const char* camera;
  const char* scenario;
  int control;
  int status;
};

#define COLOUR_AND_MONO(page, clsid, colour, mono, control, status) \
  StateCase{page, clsid, "colour", colour, control, status}, StateCase { page, clsid, "mono", mono, control, status }
const StateCase kStateCases[] = {
    COLOUR_AND_MONO("color_format", &CLSID_TarnPageColorFormat, kColour, kMono, IDC_CF_RAW_BAYER, IDC_CF_STATUS),
    COLOUR_AND_MONO("image_format", &CLSID_TarnPageImageFormat, kFixed, kFixedMono, IDC_IF_SIZE, IDC_IF_STATUS),
    COLOUR_AND_MONO("image_size", &CLSID_TarnPageImageSize, kColour, kMono, IDC_IS_50, IDC_IS_STATUS),
    COLOUR_AND_MONO("resampling", &CLSID_TarnPageResampling, kColour, kMono, IDC_RS_H_BIN_2, IDC_RS_STATUS),
    COLOUR_AND_MONO("scaler", &CLSID_TarnPageScaler, kColour, kMono, IDC_SC_FACTOR, IDC_SC_STATUS),
};
#undef COLOUR_AND_MONO

std::string CaseName(const ::testing::TestParamInfo<StateCase>& info) {
  return std::string(info.param.page) + "_" + info.param.camera;
}
std::string Screenshot(const StateCase& row, const char* state) {
  return std::string(row.page) + "_" + row.camera + "-" + state;
}

class PageState : public PagesGui, public ::testing::WithParamInterface<StateCase> {
 protected:
  // The user's action on the control, delivered to the page as its control would deliver it.
  void Act() {
    const int id = GetParam().control;
    HWND control = Item(id);
    wchar_t className[32] = L"";
    GetClassNameW(control, className, 32);
    if (_wcsicmp(className, TRACKBAR_CLASSW) == 0) {
      SendMessageW(control, TBM_SETPOS, TRUE, 2);
      SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control));
    } else if (_wcsicmp(className, WC_COMBOBOXW) == 0) {
      Choose(id, ItemCount(id) - 1);
    } else {
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    }
  }
};

TEST_P(PageState, StoppedThePageTakesChanges) {
  CreateFilter(GetParam().scenario);
  OpenPage(*GetParam().clsid);
  EXPECT_TRUE(IsWindowEnabled(Item(GetParam().control)));
  EXPECT_EQ(Text(GetParam().status), L"");
  EXPECT_TRUE(Shoot(Screenshot(GetParam(), "stopped")));
}

TEST_P(PageState, WhileRunningThePageIsLockedAndWritesNothingThenStoppedItTakesChangesAgain) {
  CreateFilter(GetParam().scenario);
  ASSERT_NO_FATAL_FAILURE(RunGraph());
  OpenPage(*GetParam().clsid);
  EXPECT_FALSE(IsWindowEnabled(Item(GetParam().control)));
  EXPECT_EQ(Text(GetParam().status), kLocked);
  EXPECT_TRUE(Shoot(Screenshot(GetParam(), "running")));

  const CMediaType format = Format();
  const SimCameraState state = CameraState();
  simctl_ClearCallLog();
  Act();
  Look();
  EXPECT_TRUE(testing_support::ConfigurationCalls().empty());
  EXPECT_TRUE(testing_support::CallsOf("tn_SetSensorScaler").empty());
  EXPECT_TRUE(Format() == format);
  EXPECT_EQ(CameraState().imageAoi.width, state.imageAoi.width);
  // Binning and subsampling are read through their setters' query modes: their state tells.
  EXPECT_EQ(CameraState().binning, state.binning);
  EXPECT_EQ(CameraState().subsampling, state.subsampling);
  EXPECT_EQ(CameraState().colorMode, state.colorMode);
  EXPECT_EQ(Text(GetParam().status), kLocked);

  ASSERT_NO_FATAL_FAILURE(StopGraph());
  Look();
  EXPECT_TRUE(IsWindowEnabled(Item(GetParam().control)));
  EXPECT_EQ(Text(GetParam().status), L"");
}

INSTANTIATE_TEST_SUITE_P(Pages, PageState, ::testing::ValuesIn(kStateCases), CaseName);

}  // namespace
}  // namespace pages_test
