// The Timing page on slot 1's pin: looking writes nothing (the pixel clock is never written to
// find out whether it can be set, the format never probed); the sliders' positions reach the
// camera as the page's mappings say; while the graph runs the frame rate cannot change.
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

// Calls of an entry point that set a value (queries are 0x8000 and up).
size_t SetCalls(const char* entry) {
  size_t sets = 0;
  for (const std::string& line : testing_support::CallsOf(entry))
    if (line.find(", 327") == std::string::npos) ++sets;
  return sets;
}

// The page's sliders write when the user lets go of them (SB_ENDSCROLL).
class TimingPage : public PagesGui {};

struct LookCase {
  const char* name;
  const char* scenario;
};

class TimingPageLook : public TimingPage, public ::testing::WithParamInterface<LookCase> {};

TEST_P(TimingPageLook, WritesNothing) {
  CreateFilter(GetParam().scenario);
  const CMediaType before = Format();
  simctl_ClearCallLog();
  OpenPage(CLSID_TarnPageTiming);
  EXPECT_EQ(title, L"Timing");
  EXPECT_TRUE(Shoot(std::string("timing_") + GetParam().name));
  ClosePage();
  EXPECT_TRUE(testing_support::ConfigurationCalls().empty());
  EXPECT_EQ(SetCalls("tn_SetPixelClock"), 0u);
  EXPECT_TRUE(Format() == before) << "the pin's format changed";
}

INSTANTIATE_TEST_SUITE_P(Pages, TimingPageLook, ::testing::Values(LookCase{"colour", kColour}, LookCase{"mono", kMono}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(TimingPage, FrameRatePosition1234WhenReleasedSetsTheRateTo12_34) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageTiming);
  ASSERT_TRUE(IsWindowEnabled(Item(IDC_TM_RATE)));
  const CMediaType before = Format();
  // While dragged nothing is written; the read-out follows the slider.
  Slide(IDC_TM_RATE, 1234, SB_THUMBTRACK);
  EXPECT_TRUE(Format() == before);
  EXPECT_EQ(Text(IDC_TM_RATE_VALUE), L"12.34 ");
  Slide(IDC_TM_RATE, 1234, SB_ENDSCROLL);
  // The page asks for 10,000,000 / 12.34 = 810,372 units; the pin reports the interval of the rate
  // the camera took, to its own rounding.
  EXPECT_NEAR(CameraState().frameRate, 12.34, 0.001);
  EXPECT_NEAR(static_cast<double>(reinterpret_cast<const VIDEOINFOHEADER*>(Format().pbFormat)->AvgTimePerFrame),
              810372.0, 10.0);
  EXPECT_EQ(Text(IDC_TM_STATUS), L"");
}

TEST_F(TimingPage, ExposurePositionIsTheMinimumPlusThatManyIncrements) {
  CreateFilter(kColour);
  OpenPage(CLSID_TarnPageTiming);
  ComPtr<ITarnCapturePin> capture;
  ASSERT_EQ(pin.As(&capture), S_OK);
  long minimum = 0, maximum = 0, increment = 0;
  ASSERT_EQ(capture->GetExposureRange(&minimum, &maximum, &increment), S_OK);
  ASSERT_GT(increment, 0);
  const long steps = static_cast<long>((maximum - minimum) / increment + 0.5);
  EXPECT_EQ(SendMessageW(Item(IDC_TM_EXPOSURE), TBM_GETRANGEMAX, 0, 0), steps);
  const long position = steps / 2;
  Slide(IDC_TM_EXPOSURE, position, SB_ENDSCROLL);
  long exposure = 0;
  ASSERT_EQ(capture->GetExposureTime(&exposure), S_OK);
  EXPECT_NEAR(exposure, minimum + increment * position, increment);
  EXPECT_EQ(SendMessageW(Item(IDC_TM_EXPOSURE), TBM_GETPOS, 0, 0), position);
}

TEST_F(TimingPage, WhileRunningTheFrameRateIsLockedAndWritesNothing) {
  CreateFilter(kColour);
  ASSERT_NO_FATAL_FAILURE(RunGraph());
  OpenPage(CLSID_TarnPageTiming);
  EXPECT_FALSE(IsWindowEnabled(Item(IDC_TM_RATE)));
  EXPECT_EQ(Text(IDC_TM_STATUS), kLocked);
  EXPECT_TRUE(Shoot("timing_colour-running"));
  const CMediaType format = Format();
  simctl_ClearCallLog();
  Slide(IDC_TM_RATE, 1234, SB_ENDSCROLL);
  EXPECT_TRUE(Format() == format);
  EXPECT_EQ(SetCalls("tn_SetFrameRate"), 0u);
  EXPECT_EQ(Text(IDC_TM_STATUS), kLocked);
}

}  // namespace
}  // namespace pages_test
