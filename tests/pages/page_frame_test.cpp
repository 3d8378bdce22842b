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

TEST_F(PageFrame, ThePinsPagesOpenOneAfterTheOtherAndCancelLetsGoOfTheFilter) {
  CreateFilter(kColour);
  CAUUID pages = {};
  const testing_support::FrameVisit visit = ShowFrame(pin.Get(), "pin", &pages);
  EXPECT_EQ(frameResult, S_OK);
  EXPECT_TRUE(visit.found) << "the frame appeared";
  EXPECT_TRUE(visit.closed) << "Cancel closed the frame";
  ASSERT_EQ(visit.pageCount, static_cast<int>(pages.cElems));
  // The tabs in the pin's order, titled as the catalogue names them.
  for (ULONG i = 0; i < pages.cElems; ++i) {
    const PageEntry* entry = nullptr;
    for (const PageEntry& candidate : kPageCatalogue)
      if (IsEqualCLSID(*candidate.clsid, pages.pElems[i])) entry = &candidate;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(visit.titles[i], entry->templateName) << "tab " << i;
  }
  EXPECT_EQ(pages.cElems, 5u) << "Color Format, Timing, Image Size, Resampling, Scaler";
  CoTaskMemFree(pages.pElems);

  // Nothing of the frame's pages holds the filter or the camera once the frame has gone.
  pin.Reset();
  config.Reset();
  ReleaseGraph();
  EXPECT_EQ(testing_support::CaptureModule().CanUnloadNow(), S_OK);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
}

// The filter's built pages in a frame of its own: each tab titled as the catalogue names it, and
// nothing of them holds the filter or the camera once Cancel closed the frame.
TEST_F(PageFrame, TheFiltersPagesOpenAndCancelLetsGoOfTheFilter) {
  CreateFilter(kColour);
  CAUUID pages = {};
  const testing_support::FrameVisit visit = ShowFrame(source.Get(), "filter", &pages);
  EXPECT_EQ(frameResult, S_OK);
  EXPECT_TRUE(visit.found) << "the frame appeared";
  EXPECT_TRUE(visit.closed) << "Cancel closed the frame";
  ASSERT_GE(pages.cElems, 1u);
  ASSERT_EQ(visit.pageCount, static_cast<int>(pages.cElems));
  EXPECT_TRUE(IsEqualCLSID(pages.pElems[0], CLSID_TarnPageImageParameters));
  EXPECT_EQ(visit.titles[0], L"Image Parameters");
  EXPECT_NE(std::find(visit.titles.begin(), visit.titles.end(), std::wstring(L"Input/Output")), visit.titles.end());
  CoTaskMemFree(pages.pElems);

  pin.Reset();
  config.Reset();
  ReleaseGraph();
  EXPECT_EQ(testing_support::CaptureModule().CanUnloadNow(), S_OK);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0);
}

}  // namespace
}  // namespace pages_test
