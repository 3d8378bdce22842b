// The pages in the system's property frame, as graph editors open them: OleCreatePropertyFrame on
// the test's thread, modal, while a driver thread steps through the tabs with a screenshot of each
// and presses Cancel. The frame creates the pages from the registry, so the module is registered
// for the test and unregistered after it.
#include <gtest/gtest.h>

#include <windows.h>
#include <olectl.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TarnCapture.h"
#include "pages/page_catalogue.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/gui_session.h"
#include "tests/support/property_frame.h"
#include "tests/support/registration_fixture.h"

namespace pages_test {
namespace {

class PageFrame : public PagesGui {
 protected:
  void SetUp() override {
    PagesGui::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    testing_support::RemoveRegistration();
    testing_support::SetMachineDword(testing_support::kMachineKey, "AutomaticRegister", 1);
    ASSERT_EQ(testing_support::TarnModule::Get().RegisterServer(), S_OK);
    registered = true;
    owner = CreateWindowExW(0, L"STATIC", L"Graph editor", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
  }
  void TearDown() override {
    if (owner != nullptr) DestroyWindow(owner);
    if (registered) testing_support::RemoveRegistration();
    PagesGui::TearDown();
  }

  // The pages the object names, in the frame; the driver's record of it.
  testing_support::FrameVisit ShowFrame(IUnknown* object, const std::string& name, CAUUID* pages) {
    ComPtr<ISpecifyPropertyPages> specify;
    EXPECT_EQ(object->QueryInterface(IID_PPV_ARGS(&specify)), S_OK);
    EXPECT_EQ(specify->GetPages(pages), S_OK);
    testing_support::FrameVisit visit;
    const DWORD frameThread = GetCurrentThreadId();
    std::atomic<bool> returned(false);
    std::thread driver([&] {
      visit =
          testing_support::VisitAndCancelFrame(returned, frameThread, [&](int index, const std::wstring&, HWND page) {
            RECT area;
            GetWindowRect(page, &area);
            EXPECT_TRUE(testing_support::TakeScreenshot("pages", "frame_" + name + "_" + std::to_string(index), area));
          });
    });
    IUnknown* objects[] = {object};
    frameResult = OleCreatePropertyFrame(owner, 0, 0, L"Tarn", 1, objects, pages->cElems, pages->pElems, 0, 0, nullptr);
    returned = true;
    driver.join();
    return visit;
  }

  HWND owner = nullptr;
  bool registered = false;
  HRESULT frameResult = E_FAIL;
};

// The object's pages in the frame, one tab each with the given titles, and after Cancel nothing of
// them holds the filter or the camera.
struct FrameCase {
  const char* name;
  bool pin;
  std::vector<std::wstring> titles;
};

class PageFrames : public PageFrame, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(PageFrames, OpenOneAfterTheOtherAndCancelLetsGoOfTheFilter) {
  CreateFilter(kColour);
  CAUUID pages = {};
  const testing_support::FrameVisit visit =
      ShowFrame(GetParam().pin ? static_cast<IUnknown*>(pin.Get()) : source.Get(), GetParam().name, &pages);
  EXPECT_EQ(frameResult, S_OK);
  EXPECT_TRUE(visit.found) << "the frame appeared";
  EXPECT_TRUE(visit.closed) << "Cancel closed the frame";
  ASSERT_EQ(visit.pageCount, static_cast<int>(pages.cElems));
  EXPECT_EQ(visit.titles, GetParam().titles);
  CoTaskMemFree(pages.pElems);

  pin.Reset();
  config.Reset();
  ReleaseGraph();
  EXPECT_EQ(testing_support::CaptureModule().CanUnloadNow(), S_OK);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageFrames,
                         ::testing::Values(FrameCase{"pin",
                                                     true,
                                                     {L"Color Format", L"Timing", L"Image Size", L"Lens", L"Resampling",
                                                      L"Scaler"}},
                                           FrameCase{"filter",
                                                     false,
                                                     {L"Image Parameters", L"Image Processing", L"Trigger/Flash",
                                                      L"Color Settings", L"Device", L"Misc", L"Input/Output"}}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pages_test
