// `tarncap properties --pin` in the GUI session: the tool opens the pin's pages in the system's
// frame on a thread of its own and waits; a user steps through the pages and presses Cancel, and
// the tool ends with success and leaves no camera open.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/support/gui_session.h"
#include "tests/support/property_frame.h"
#include "tests/tarncap/tarncap_fixture.h"
#include "tools/tarncap/exit_codes.h"

namespace tarncap_test {
namespace {

class TarncapGui : public TarncapTest {
 protected:
  void SetUp() override {
    if (!testing_support::InGuiSession()) GTEST_SKIP() << "needs the GUI session (tarncap_gui_tests)";
    TarncapTest::SetUp();
  }
};

TEST_F(TarncapGui, PropertiesOfThePinShowItsPagesUntilCancel) {
  std::atomic<bool> returned(false);
  int exitCode = -1;
  std::thread tool([&] {
    exitCode = RunTarncapHere({"properties", "-d", "1", "--pin"});
    returned = true;
  });
  const testing_support::FrameVisit visit =
      testing_support::VisitAndCancelFrame(returned, 0, [](int index, const std::wstring&, HWND page) {
        RECT area;
        GetWindowRect(page, &area);
        EXPECT_TRUE(testing_support::TakeScreenshot("pages", "tarncap_pin_" + std::to_string(index), area));
      });
  tool.join();
  EXPECT_TRUE(visit.found) << "the tool showed the frame";
  EXPECT_TRUE(visit.closed);
  // The default camera: colour, any area of interest, focus and stabilisation, no scaler.
  const std::vector<std::wstring> expected = {L"Color Format", L"Timing", L"Image Size", L"Lens", L"Resampling"};
  EXPECT_EQ(visit.titles, expected);
  EXPECT_EQ(exitCode, tarncap::kExitOk);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
}

}  // namespace
}  // namespace tarncap_test
