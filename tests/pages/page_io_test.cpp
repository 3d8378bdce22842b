// The Input/Output page on slot 1's filter: opening it shows the camera's lines as they are and
// writes nothing; a click configures one line, taking it from the flash first; the library's
// notifications start and stop the level read-out; the page's window is withdrawn from the
// library when the page leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "TarnCapture.h"
#include "pages/page_ids.h"
#include "tests/pages/page_fixture.h"

namespace pages_test {
namespace {

using testing_support::CameraState;

// Two lines that are inputs and outputs; the flash can use ports 0x100 (line 1) and 0x200.
const char kLines[] =
    "[camera]\ncamera_id = 1\nio_inputs = 0x3\nio_outputs = 0x3\nflash_gpio_ports = 0x300\ntrigger_input = 1\n";
constexpr UINT kNotification = WM_USER + 0x100;

// The calls of the line and flash entry points that set something (queries are 0x8000 and up),
// in the order they were made.
std::vector<std::string> LineWrites() {
  std::vector<std::string> writes;
  for (const std::string& line : testing_support::CallLog())
    for (const char* entry : {"tn_SetIOMask(", "tn_SetIO(", "tn_SetFlashStrobe("})
      if (line.rfind(entry, 0) == 0 && line.find(", 327") == std::string::npos) writes.push_back(line);
  return writes;
}

class IoPage : public PagesGui {
 protected:
  void SetUp() override {
    PagesGui::SetUp();
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(CreateFilter(kLines));
    ASSERT_EQ(source.As(&io), S_OK);
    ASSERT_EQ(source.As(&flash), S_OK);
  }
  void TearDown() override {
    io.Reset();
    flash.Reset();
    PagesGui::TearDown();
  }
  void Open() { ASSERT_NO_FATAL_FAILURE(OpenPage(CLSID_TarnPageInputOutput)); }

  ComPtr<ITarnIO> io;
  ComPtr<ITarnFlash> flash;
};

TEST_F(IoPage, OpeningShowsTheLinesAsTheyAreAndWritesNothing) {
  // The application made line 2 an output driven high before the page opened.
  ASSERT_EQ(io->IO_SetIOMask(0x2), S_OK);
  ASSERT_EQ(io->IO_SetGPIO(0x2), S_OK);
  const SimCameraState before = CameraState();
  simctl_ClearCallLog();

  Open();
  EXPECT_EQ(title, L"Input/Output");
  EXPECT_TRUE(Shoot("input_output_colour"));
  EXPECT_TRUE(Checked(IDC_IO_1_INPUT));
  EXPECT_FALSE(Checked(IDC_IO_1_LOW) || Checked(IDC_IO_1_HIGH));
  EXPECT_TRUE(Checked(IDC_IO_2_HIGH));
  EXPECT_FALSE(Checked(IDC_IO_2_INPUT) || Checked(IDC_IO_2_LOW));
  EXPECT_EQ(Text(IDC_IO_1_LEVEL), L"Low");
  EXPECT_EQ(Text(IDC_IO_2_LEVEL), L"High");
  EXPECT_EQ(Text(IDC_IO_TRIGGER_LEVEL), L"High");
  // Timer ticks read the levels again: wait for one, then still nothing is written.
  const size_t reads = testing_support::CallsOf("tn_SetIO").size();
  EXPECT_TRUE(PumpUntil([&] { return testing_support::CallsOf("tn_SetIO").size() > reads; }));
  EXPECT_TRUE(LineWrites().empty());
  EXPECT_EQ(CameraState().ioMask, before.ioMask);
  EXPECT_EQ(CameraState().gpioState, before.gpioState);
  EXPECT_EQ(CameraState().messageKinds, 4);
  ClosePage();
  EXPECT_EQ(CameraState().messageKinds, 0) << "the page withdrew its window";
}

// A click configures its line, as the camera then reports it.
struct LineCase {
  const char* name;
  int button;
  long mask, levels;  // the camera's lines before the click
  long maskAfter, levelsAfter;
};

class IoClick : public IoPage, public ::testing::WithParamInterface<LineCase> {};

TEST_P(IoClick, SetsTheLineAndShowsIt) {
  ASSERT_EQ(io->IO_SetIOMask(GetParam().mask), S_OK);
  ASSERT_EQ(io->IO_SetGPIO(GetParam().levels), S_OK);
  Open();
  Click(GetParam().button);
  EXPECT_EQ(CameraState().ioMask, GetParam().maskAfter);
  EXPECT_EQ(CameraState().gpioState & CameraState().ioMask, GetParam().levelsAfter);
  EXPECT_TRUE(Checked(GetParam().button));
  EXPECT_EQ(Text(IDC_IO_STATUS), L"");
}

INSTANTIATE_TEST_SUITE_P(Pages, IoClick,
                         ::testing::Values(LineCase{"Line1High", IDC_IO_1_HIGH, 0x0, 0x0, 0x1, 0x1},
                                           LineCase{"Line1LowKeepsLine2High", IDC_IO_1_LOW, 0x2, 0x2, 0x3, 0x2},
                                           LineCase{"Line2Input", IDC_IO_2_INPUT, 0x3, 0x3, 0x1, 0x1},
                                           LineCase{"Line2High", IDC_IO_2_HIGH, 0x1, 0x0, 0x3, 0x2}),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST_F(IoPage, OutputHighOnAFlashLineTakesItFromTheFlashFirst) {
  ASSERT_EQ(flash->Flash_SetStrobeMode(0x2 | 0x100), S_OK);
  Open();
  // The line carries the flash: none of its choices, the flash's level.
  EXPECT_FALSE(Checked(IDC_IO_1_INPUT) || Checked(IDC_IO_1_LOW) || Checked(IDC_IO_1_HIGH));
  EXPECT_EQ(Text(IDC_IO_1_LEVEL), L"High");
  simctl_ClearCallLog();

  Click(IDC_IO_1_HIGH);
  const SimCameraState state = CameraState();
  EXPECT_EQ(state.flashMode, 0x2);
  EXPECT_EQ(state.ioMask & 0x1, 0x1);
  EXPECT_EQ(state.gpioState & 0x1, 0x1);
  const std::vector<std::string> writes = LineWrites();
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0].rfind("tn_SetFlashStrobe(", 0), 0u) << writes[0];
  EXPECT_TRUE(Checked(IDC_IO_1_HIGH));
}

TEST_F(IoPage, AStrobeModeThatCannotBeReadIsNotWritten) {
  ASSERT_EQ(flash->Flash_SetStrobeMode(0x2 | 0x100), S_OK);
  Open();
  ASSERT_EQ(simctl_InjectStatusWhere("tn_SetFlashStrobe", 0x8000, 0, 10, -1), 0) << simctl_GetLastError();
  simctl_ClearCallLog();
  Click(IDC_IO_1_LOW);
  for (const std::string& write : LineWrites()) EXPECT_EQ(write.rfind("tn_SetFlashStrobe(", 0), std::string::npos);
  EXPECT_EQ(CameraState().flashMode, 0x2 | 0x100) << "the flash stays as it was";
}

// Timer 1 runs exactly while it should: KillTimer succeeds only on a running timer.
TEST_F(IoPage, NotificationsStopAndStartTheLevelTimer) {
  Open();
  SendMessageW(dialog, kNotification, 4096, 0);
  EXPECT_FALSE(KillTimer(dialog, 1)) << "kind 4096 stopped the timer";
  SendMessageW(dialog, kNotification, 4097, 0);
  EXPECT_FALSE(KillTimer(dialog, 1)) << "other kinds change nothing";
  SendMessageW(dialog, kNotification, 4, 0);
  EXPECT_TRUE(KillTimer(dialog, 1)) << "kind 4 started it again";
}

// Wine's frame releases a page without deactivating it: the registration goes with the page.
TEST_F(IoPage, ReleasedWithoutDeactivationThePageWithdrawsItsWindow) {
  Open();
  EXPECT_EQ(CameraState().messageKinds, 4);
  page.Reset();
  EXPECT_EQ(CameraState().messageKinds, 0);
  io.Reset();
  flash.Reset();
  pin.Reset();
  config.Reset();
  ReleaseGraph();
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
}

}  // namespace
}  // namespace pages_test
