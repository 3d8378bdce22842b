// The format pages on real dialogs (GUI session): created through the module's class factory,
// connected to slot 1's pin, shown in a window of the test with a page site of the test's own.
// Looking at a page writes nothing; the user's actions reach the camera at once; every dialog
// fits its page at 96 DPI.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <olectl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "TarnCapture.h"
#include "dshow/media_type.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/gui_session.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

// The scenario and the expected title come from the PageCase; the object comes from OpenPage,
// which looks up the page's owner.
class LookingAtAPage : public PagesGui, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LookingAtAPage, WritesNothingAndFitsItsDialog) {
  CreateFilter(GetParam().scenario);
  const CMediaType before = Format();
  const SimCameraState state = CameraState();
  // Cleared once the filter exists, so that the calls of its creation do not count as writes of
  // the page.
  simctl_ClearCallLog();

  OpenPage(*GetParam().clsid);
  EXPECT_EQ(title, GetParam().title);
  EXPECT_TRUE(testing_support::TakeScreenshot(std::string("pages_") + GetParam().name));
  // Closed before the log is read, so a write made on deactivation would be caught as well.
  ClosePage();

  EXPECT_TRUE(testing_support::ConfigurationCalls().empty());
  EXPECT_TRUE(Format() == before) << "the pin's format changed";
  const SimCameraState after = CameraState();
  EXPECT_EQ(after.colorMode, state.colorMode);
  EXPECT_EQ(after.binning, state.binning);
  EXPECT_EQ(after.subsampling, state.subsampling);
  EXPECT_EQ(after.imageAoi.width, state.imageAoi.width);
  EXPECT_EQ(after.imageAoi.x, state.imageAoi.x);
}

// The case names end up in both the test names and the screenshot files, so they must be unique
// and hold only letters, digits and underscores. The last case brings a scenario of its own: a
// mono camera that also lists white_balance among its automatics.
INSTANTIATE_TEST_SUITE_P(
    Pages, LookingAtAPage,
    ::testing::Values(PageCase{"color_format_colour", &CLSID_TarnPageColorFormat, kColour, L"Color Format"},
                      PageCase{"color_format_mono", &CLSID_TarnPageColorFormat, kMono, L"Color Format"},
                      PageCase{"image_size_colour", &CLSID_TarnPageImageSize, kColour, L"Image Size"},
                      PageCase{"resampling_colour", &CLSID_TarnPageResampling, kColour, L"Resampling"},
                      PageCase{"resampling_mono", &CLSID_TarnPageResampling, kMono, L"Resampling"},
                      PageCase{"scaler_colour", &CLSID_TarnPageScaler, kColour, L"Scaler"},
                      PageCase{"image_format_fixed", &CLSID_TarnPageImageFormat, kFixed, L"Image Format"},
                      PageCase{"device_colour", &CLSID_TarnPageDevice, kColour, L"Device"},
                      PageCase{"device_mono", &CLSID_TarnPageDevice, kMono, L"Device"},
                      PageCase{"lens_mono", &CLSID_TarnPageLens, kMono, L"Lens"},
                      PageCase{"misc_colour", &CLSID_TarnPageMisc, kColour, L"Misc"},
                      PageCase{"lens_colour", &CLSID_TarnPageLens, kColour, L"Lens"},
                      PageCase{"image_processing_colour", &CLSID_TarnPageImageProcessing, kColour, L"Image Processing"},
                      PageCase{"image_processing_mono", &CLSID_TarnPageImageProcessing, kMono, L"Image Processing"},
                      PageCase{"trigger_colour", &CLSID_TarnPageTrigger, kColour, L"Trigger/Flash"},
                      PageCase{"trigger_mono", &CLSID_TarnPageTrigger, kMono, L"Trigger/Flash"},
                      PageCase{"colour_settings_colour", &CLSID_TarnPageWhiteBalance, kColour, L"Color Settings"},
                      PageCase{"colour_settings_mono", &CLSID_TarnPageWhiteBalance,
                               "[camera]\ncamera_id = 1\ncolor = mono\nautomatics = white_balance\n",
                               L"Color Settings"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// The click alone must change both the pin's format and the camera; Apply afterwards has only the
// dirty mark to clear, which IsPageDirty shows by going from S_OK to S_FALSE.
TEST_F(PagesGui, ColorFormatChoiceAppliesAtOnceAndMarksThePageDirty) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageColorFormat);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CF_RGB24), BST_UNCHECKED);
  ASSERT_TRUE(IsWindowEnabled(Item(IDC_CF_Y8)));
  EXPECT_FALSE(IsWindowVisible(Item(IDC_CF_RGB8)));

  Click(IDC_CF_Y8);
  const CMediaType format = Format();
  // Y8 and raw Bayer share the RGB8 subtype, so the camera's colour mode, 6 here and 11 below, is
  // what tells them apart.
  EXPECT_TRUE(IsEqualGUID(format.subtype, MEDIASUBTYPE_RGB8));
  EXPECT_EQ(CameraState().colorMode, 6);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CF_Y8), BST_CHECKED);
  EXPECT_TRUE(site.statusFlags & PROPPAGESTATUS_DIRTY);
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  // Raw Bayer keeps the RGB8 type and changes the camera's colour mode.
  simctl_ClearCallLog();
  Click(IDC_CF_RAW_BAYER);
  EXPECT_EQ(CameraState().colorMode, 11);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CF_RAW_BAYER), BST_CHECKED);
  // A refusal would put a message here, as the next test shows.
  EXPECT_EQ(Text(IDC_CF_STATUS), L"");
}

TEST_F(PagesGui, ARefusedColorFormatRestoresTheRgb8ModeAndSaysSo) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageColorFormat);
  ComPtr<ITarnCapturePin> capturePin;
  ASSERT_EQ(pin.As(&capturePin), S_OK);
  long before = 0;
  ASSERT_EQ(capturePin->GetRGB8ColorMode(&before), S_OK);
  // If the mode were 11 from the start, finding it unchanged after the refused click would prove
  // nothing.
  ASSERT_NE(before, 11);
  const CMediaType format = Format();
  // Set up after the page is open, so that it meets the click and not a call made while the page
  // was being opened.
  ASSERT_EQ(simctl_InjectStatusOnSet("tn_SetColorMode", 0, 10, 1), 0) << simctl_GetLastError();

  Click(IDC_CF_RAW_BAYER);
  long after = 0;
  EXPECT_EQ(capturePin->GetRGB8ColorMode(&after), S_OK);
  // Three things have to agree after the refusal: the pin's RGB8 mode, its media type and the
  // button, which must not stay checked on a format the camera did not take.
  EXPECT_EQ(after, before);
  EXPECT_TRUE(Format() == format);
  EXPECT_EQ(Text(IDC_CF_STATUS), L"The camera refused the colour format.");
  EXPECT_NE(IsDlgButtonChecked(dialog, IDC_CF_RAW_BAYER), BST_CHECKED);
}

TEST_F(PagesGui, ImageSizePresetSetsTheAreaAndThePinFollows) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageImageSize);
  // The full image is 1280 x 1024, so 75 % gives 1280 * 0.75 = 960 and 1024 * 0.75 = 768.
  Click(IDC_IS_75);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.imageAoi.width, 960);
  EXPECT_EQ(state.imageAoi.height, 768);
  EXPECT_EQ(Bitmap(Format()).biWidth, 960);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_IS_75), BST_CHECKED);
  EXPECT_EQ(Text(IDC_IS_SIZE), L"960 x 768");
}

TEST_F(PagesGui, ResamplingOneFactorPerDirection) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageResampling);
  Click(IDC_RS_H_BIN_2);
  // Binning and subsampling are separate camera settings that use the same direction constants, so
  // the test reads both to see that one replaced the other.
  EXPECT_EQ(CameraState().binning, TARN_RESAMPLE_2X_HORIZONTAL);
  // Subsampling in the same direction takes the place of the binning.
  Click(IDC_RS_H_SUB_2);
  EXPECT_EQ(CameraState().binning, 0);
  EXPECT_EQ(CameraState().subsampling, TARN_RESAMPLE_2X_HORIZONTAL);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RS_H_SUB_2), BST_CHECKED);
  // Only the width is halved, 1280 / 2 = 640; the height keeps its 1024 lines.
  EXPECT_EQ(Text(IDC_RS_SIZE), L"640 x 1024");
  Click(IDC_RS_H_NORMAL);
  EXPECT_EQ(CameraState().subsampling, 0);
}

TEST_F(PagesGui, ScalerSliderSetsTheFactorWhenItComesToRest) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageScaler);
  HWND slider = Item(IDC_SC_FACTOR);
  ASSERT_TRUE(IsWindowEnabled(slider));
  // TBM_SETPOS sends no WM_HSCROLL, so the page hears of the move through the messages below.
  // Slide would join both steps, and the log has to be cleared between them.
  SendMessageW(slider, TBM_SETPOS, TRUE, 2);
  simctl_ClearCallLog();
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 2), reinterpret_cast<LPARAM>(slider));
  // While the thumb is dragged the camera is left alone; the write waits for SB_ENDSCROLL.
  EXPECT_TRUE(testing_support::CallsOf("tn_SetSensorScaler").empty());
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(slider));
  // kColour's scaler runs from 1 to 4 in steps of 0.5, so position 2 means 1 + 2 * 0.5 = 2.0, and
  // the image width falls from 1280 to 640.
  EXPECT_EQ(Text(IDC_SC_VALUE), L"2.000");
  EXPECT_EQ(Bitmap(Format()).biWidth, 640);
}

// Every control of every dialog lies inside the page and its text fits, at 96 DPI; controls do
// not overlap but inside a group box.
struct LayoutCheck {
  // CheckControl measures against this window's client area and adds to faults, so one run reports
  // all the misfits instead of stopping at the first.
  HWND dialog;
  std::vector<std::string> faults;
};

BOOL CALLBACK CheckControl(HWND control, LPARAM param) {
  auto* check = reinterpret_cast<LayoutCheck*>(param);
  // Hidden controls cannot be seen to clash or clip. TRUE keeps EnumChildWindows going; FALSE
  // would end it and leave the remaining controls unchecked.
  if (!IsWindowVisible(control)) return TRUE;
  RECT client, box;
  GetClientRect(check->dialog, &client);
  GetWindowRect(control, &box);
  // Treats the RECT as two points and turns screen coordinates into the dialog's own, so that 0 is
  // the page's left and top edge. A control that ends exactly at client.right still passes.
  MapWindowPoints(nullptr, check->dialog, reinterpret_cast<POINT*>(&box), 2);
  const int id = GetDlgCtrlID(control);
  if (box.left < 0 || box.top < 0 || box.right > client.right || box.bottom > client.bottom)
    check->faults.push_back("control " + std::to_string(id) + " outside the page");
  wchar_t className[32] = L"", text[128] = L"";
  GetClassNameW(control, className, 32);
  GetWindowTextW(control, text, 128);
  const bool button = _wcsicmp(className, L"Button") == 0;
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  // The button type is a number in the low style bits, not a set of flags, so it has to be masked
  // out before it is compared.
  const bool group = button && (style & BS_TYPEMASK) == BS_GROUPBOX;
  // Edits and lists are left out, since their text is content that may scroll; a group box is
  // skipped as well.
  if (text[0] != L'\0' && (button || _wcsicmp(className, L"Static") == 0) && !group) {
    HDC dc = GetDC(control);
    // A fresh DC holds the system font, so the control's own font is selected to get the width it
    // really draws with. The old font goes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT need = {0, 0, 0, 0};
    DrawTextW(dc, text, -1, &need, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    // Buttons need room for a check mark and a gap besides their text: with a mark 15 pixels wide,
    // a text of 60 needs 60 + 15 + 4 = 79. The same allowance applies to push buttons.
    const int extra = button ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0;
    if (need.right + extra > box.right - box.left)
      check->faults.push_back("text of control " + std::to_string(id) + " clipped");
  }
  return TRUE;
}

// The rectangle is in screen coordinates, which is enough because boxes are compared only with one
// another.
struct Box {
  RECT rect;
  bool group;
  int id;
};

BOOL CALLBACK CollectBox(HWND control, LPARAM param) {
  if (!IsWindowVisible(control)) return TRUE;
  auto* boxes = reinterpret_cast<std::vector<Box>*>(param);
  RECT box;
  GetWindowRect(control, &box);
  wchar_t className[32] = L"";
  GetClassNameW(control, className, 32);
  const bool group =
      _wcsicmp(className, L"Button") == 0 && (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
  boxes->push_back({box, group, GetDlgCtrlID(control)});
  return TRUE;
}

class PageLayout : public PagesGui, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageLayout, EveryControlInsideAndNoneOverlapping) {
  HDC screen = GetDC(nullptr);
  // The pixel sizes checked below depend on the DPI. A different value is reported as a failure,
  // but the test still goes on to list the layout faults.
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  ReleaseDC(nullptr, screen);
  CreateFilter(GetParam().scenario);
  // An entry without onFilter passes null, and OpenPage then finds the owner in the catalogue, so
  // such a page can still be one of the filter's.
  OpenPage(*GetParam().clsid, GetParam().onFilter ? source.Get() : nullptr);
  LayoutCheck check = {dialog, {}};
  EnumChildWindows(dialog, CheckControl, reinterpret_cast<LPARAM>(&check));
  std::vector<Box> boxes;
  EnumChildWindows(dialog, CollectBox, reinterpret_cast<LPARAM>(&boxes));
  // Starting j at i + 1 visits each pair once and never compares a control with itself: three
  // controls give 0-1, 0-2 and 1-2.
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      // A group box is meant to enclose other controls, so pairs with one are not faults.
      if (boxes[i].group || boxes[j].group) continue;
      RECT overlap;
      // Controls that merely touch do not count: one ending at x = 10 and one starting at x = 10
      // have an empty intersection.
      if (IntersectRect(&overlap, &boxes[i].rect, &boxes[j].rect))
        check.faults.push_back("controls " + std::to_string(boxes[i].id) + " and " + std::to_string(boxes[j].id) +
                               " overlap");
    }
  for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
}

// Shared by the layout and unplugged suites, which do not compare titles, so those stay empty.
// ImageFormat uses kFixed, the camera with listed formats only; a new page needs an entry here to
// be covered by both suites.
const PageCase kEveryPage[] = {PageCase{"ColorFormat", &CLSID_TarnPageColorFormat, kColour, L""},
                               PageCase{"ImageSize", &CLSID_TarnPageImageSize, kColour, L""},
                               PageCase{"Resampling", &CLSID_TarnPageResampling, kColour, L""},
                               PageCase{"Scaler", &CLSID_TarnPageScaler, kColour, L""},
                               PageCase{"ImageFormat", &CLSID_TarnPageImageFormat, kFixed, L""},
                               PageCase{"ImageParameters", &CLSID_TarnPageImageParameters, kColour, L"", true},
                               PageCase{"ImageProcessing", &CLSID_TarnPageImageProcessing, kColour, L"", true},
                               PageCase{"InputOutput", &CLSID_TarnPageInputOutput, kColour, L""},
                               PageCase{"Timing", &CLSID_TarnPageTiming, kColour, L""},
                               PageCase{"Device", &CLSID_TarnPageDevice, kColour, L""},
                               PageCase{"Misc", &CLSID_TarnPageMisc, kColour, L""},
                               PageCase{"Lens", &CLSID_TarnPageLens, kColour, L""},
                               PageCase{"Trigger", &CLSID_TarnPageTrigger, kColour, L"", true},
                               PageCase{"ColourSettings", &CLSID_TarnPageWhiteBalance, kColour, L"", true}};

INSTANTIATE_TEST_SUITE_P(Pages, PageLayout, ::testing::ValuesIn(kEveryPage),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// Every enabled control of every page used once after the camera was unplugged: the page answers
// after each action and after a paint. Left out are the controls that write the machine's
// or the slot's settings and the one button that answers a failure with a message box; their own
// tests cover them.
const int kNotTriedUnplugged[] = {IDC_DV_SAVE,         IDC_DV_LOAD,      IDC_DV_RESET, IDC_DV_AUTO_REGISTER,
                                  IDC_DV_CAMERA_NAMES, IDC_DV_BOTTOM_UP, IDC_TR_WINDOW};

// Keeps the controls that are enabled at the moment of the call, whether visible or not, so it has
// to run while the camera is still connected.
BOOL CALLBACK CollectControl(HWND control, LPARAM param) {
  const int id = GetDlgCtrlID(control);
  if (IsWindowEnabled(control) &&
      std::find(std::begin(kNotTriedUnplugged), std::end(kNotTriedUnplugged), id) == std::end(kNotTriedUnplugged))
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(control);
  return TRUE;
}

class UnpluggedCamera : public PagesGui, public ::testing::WithParamInterface<PageCase> {};

TEST_P(UnpluggedCamera, LeavesEveryPageAnswering) {
  CreateFilter(GetParam().scenario);
  OpenPage(*GetParam().clsid);
  std::vector<HWND> controls;
  EnumChildWindows(dialog, CollectControl, reinterpret_cast<LPARAM>(&controls));
  // With an empty list the loop below would pass without having tried anything.
  ASSERT_FALSE(controls.empty());
  // Unplugged only after the page is open and its controls are collected, so the page meets the
  // loss in the middle of its use.
  ASSERT_EQ(simctl_UnplugCamera(1), 0) << simctl_GetLastError();
  for (HWND control : controls) {
    wchar_t className[32] = L"";
    GetClassNameW(control, className, 32);
    const int id = GetDlgCtrlID(control);
    if (_wcsicmp(className, L"Button") == 0) {
      // Sent to the dialog as the button's notification rather than through Click, so the page's
      // handler runs even if the page has disabled the button in the meantime.
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
    } else if (_wcsicmp(className, L"ComboBox") == 0 && ItemCount(id) > 0) {
      // The last entry; the count check above keeps the index from becoming -1 on an empty list.
      Choose(id, ItemCount(id) - 1);
    } else if (_wcsicmp(className, TRACKBAR_CLASSW) == 0) {
      // SB_ENDSCROLL rather than Slide's default, because a page may write to the camera only once
      // the slider is at rest, as the scaler page does.
      Slide(id, 1, SB_ENDSCROLL);
    } else if (_wcsicmp(className, UPDOWN_CLASSW) == 0) {
      Spin(id, 1);
    } else if (_wcsicmp(className, L"Edit") == 0 && (GetWindowLongW(control, GWL_STYLE) & ES_READONLY) == 0) {
      Type(id, L"1");
    }
    // Checked inside the loop so that the message names the control after which the page stopped
    // answering. Labels and other classes without a branch get just this check.
    ASSERT_TRUE(Responsive()) << "after control " << id;
  }
  Look();
  EXPECT_TRUE(Responsive());
  // The page is also closed without a camera, so its deactivation is tried in that state; the
  // camera is plugged in again only afterwards.
  ClosePage();
  ASSERT_EQ(simctl_ReplugCamera(1), 0) << simctl_GetLastError();
}

INSTANTIATE_TEST_SUITE_P(Pages, UnpluggedCamera, ::testing::ValuesIn(kEveryPage),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pages_test
