// Tests that need a display. They run only in the GUI session (dshow_gui_tests: their own prefix
// on Xvfb) and skip themselves in the headless run.
#include <gtest/gtest.h>

#include <olectl.h>

#include <string>
#include <thread>

#include "tests/dshow/pattern_module.h"
#include "tests/support/gui_session.h"
#include "tests/support/recording_site.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace {

using dshow_test::PatternModule;
using testing_support::RecordingSite;

// gtest calls TearDown even when SetUp skipped or failed, so the COM state has to be tracked here.
// Without the flag, a headless run would call CoUninitialize with no matching CoInitializeEx.
class DshowGui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::InGuiSession()) GTEST_SKIP() << "needs the GUI session (dshow_gui_tests)";
    // The tests own windows and a modal property frame on this thread, which calls for a
    // single-threaded apartment.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    initialised = true;
  }
  void TearDown() override {
    if (initialised) CoUninitialize();
  }
  // Becomes true only after CoInitializeEx has succeeded, so CoUninitialize is called at most once
  // for it.
  bool initialised = false;
};

TEST_F(DshowGui, RenderBuildsAVideoRendererBehindThePin) {
  ComPtr<IGraphBuilder> graph;
  ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&graph)), S_OK);
  ComPtr<IBaseFilter> source;
  ASSERT_EQ(PatternModule::Get().CreateSource(source.GetAddressOf()), S_OK);
  ComPtr<IPatternControl> control;
  ASSERT_EQ(source.As(&control), S_OK);
  ASSERT_EQ(graph->AddFilter(source.Get(), L"Pattern"), S_OK);
  ComPtr<IPin> out;
  ASSERT_EQ(graphkit::FindPin(source.Get(), PINDIR_OUTPUT, out.GetAddressOf()), S_OK);
  // Render leaves the choice of downstream filters to the graph, so the test learns that something
  // was connected by asking the pin for its peer.
  ASSERT_EQ(graph->Render(out.Get()), S_OK);
  ComPtr<IPin> peer;
  ASSERT_EQ(out->ConnectedTo(peer.GetAddressOf()), S_OK);

  ComPtr<IMediaControl> media;
  ASSERT_EQ(graph.As(&media), S_OK);
  HRESULT run = media->Run();
  // Run may answer S_FALSE while the filters are still changing state, so any success code will do
  // here.
  EXPECT_TRUE(SUCCEEDED(run));
  PatternCounters counters = {};
  // Each poll overwrites counters, so the two checks after the wait see the last values read and
  // show which of the two conditions fell short.
  EXPECT_TRUE(testing_support::WaitUntil([&] {
    control->GetCounters(&counters);
    return counters.framesFilled >= 20 && counters.qualityMessages > 0;
  }));
  EXPECT_TRUE(testing_support::TakeScreenshot("dshow_render"));
  EXPECT_GE(counters.framesFilled, 20);
  // The video renderer reports its timing upstream, to the pin's IQualityControl.
  EXPECT_GT(counters.qualityMessages, 0);
  media->Stop();
  graphkit::StopAllFilters(graph.Get());
  // The ComPtr destructors would run only after the count below. Each reference that can keep the
  // source or its pin alive is therefore dropped by hand first.
  media.Reset();
  control.Reset();
  out.Reset();
  peer.Reset();
  source.Reset();
  graph.Reset();
  EXPECT_EQ(PatternModule::Get().ObjectCount(), 0);
}

// Registers the test module for the test's lifetime: the property frame creates pages with
// CoCreateInstance.
class ModuleRegistration {
 public:
  // A constructor cannot return a result, so the outcome is kept in ok for the test to assert on.
  ModuleRegistration() { ok = Call("DllRegisterServer") == S_OK; }
  // Runs on every way out of the test, including an early return from a failed ASSERT.
  ~ModuleRegistration() { Call("DllUnregisterServer"); }
  bool ok = false;

 private:
  // Calls an export that takes no arguments. A missing export gives E_FAIL, so it reads as a
  // failed registration.
  static HRESULT Call(const char* name) {
    auto entry = reinterpret_cast<HRESULT(WINAPI*)()>(
        reinterpret_cast<void*>(GetProcAddress(PatternModule::Get().Handle(), name)));
    return entry != nullptr ? entry() : E_FAIL;
  }
};

// Carries the wanted id into FindControl and the match back out; found stays null when nothing
// matches.
struct WindowSearch {
  int controlId;
  HWND found;
};

// EnumChildWindows also walks nested children, so a control inside the page is found from the
// frame. Returning FALSE ends the walk at the first visible match.
BOOL CALLBACK FindControl(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  if (GetDlgCtrlID(window) == search->controlId && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// Recognises the frame by the visible frame-limit box inside it, not by its title. A frame that
// has not yet shown its page is passed over and picked up by a later poll.
BOOL CALLBACK FindFrame(HWND window, LPARAM param) {
  if (!IsWindowVisible(window)) return TRUE;
  WindowSearch search = {IDC_FRAME_LIMIT, nullptr};
  EnumChildWindows(window, FindControl, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

// Drives the modal frame from another thread: types a new frame limit into the page, takes the
// screenshot, and presses OK (which applies the dirty page). Closes the frame whatever happens.
void DriveFrame(DWORD frameThread, bool* typed, bool* shot) {
  HWND frame = nullptr;
  testing_support::WaitUntil([&] {
    EnumThreadWindows(frameThread, FindFrame, reinterpret_cast<LPARAM>(&frame));
    return frame != nullptr;
  });
  if (frame == nullptr) return;
  WindowSearch edit = {IDC_FRAME_LIMIT, nullptr};
  EnumChildWindows(frame, FindControl, reinterpret_cast<LPARAM>(&edit));
  if (edit.found != nullptr) {
    // Typed as a user types, so that the edit box tells the page of the change.
    SendMessageW(edit.found, EM_SETSEL, 0, -1);
    // The old text is selected, so the first key replaces it: the box reads 2, then 25.
    // SendMessageW returns only when the frame's thread has handled the message, so both keys have
    // arrived before the screenshot.
    for (wchar_t key : std::wstring(L"25")) SendMessageW(edit.found, WM_CHAR, key, 1);
    *typed = true;
  }
  testing_support::PaintNow(frame);
  *shot = testing_support::TakeScreenshot("dshow_property_page");
  WindowSearch ok = {IDOK, nullptr};
  EnumChildWindows(frame, FindControl, reinterpret_cast<LPARAM>(&ok));
  // The click is posted, so this thread does not wait while the frame handles it. WM_CLOSE is the
  // way out when no visible OK button was found.
  if (ok.found != nullptr)
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok.found));
  else
    PostMessageW(frame, WM_CLOSE, 0, 0);
}

// Wine's ntdll exports wine_get_version and Windows' own does not, which tells the two apart at
// run time.
bool RunningOnWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST_F(DshowGui, PropertyPageInTheOlePropertyFrame) {
  // Declared before the COM pointers, so it is destroyed after them and the classes stay
  // registered while they are in use.
  ModuleRegistration registration;
  ASSERT_TRUE(registration.ok);
  ComPtr<IBaseFilter> source;
  ASSERT_EQ(CoCreateInstance(CLSID_PatternSource, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&source)), S_OK);
  ComPtr<IPatternControl> control;
  ASSERT_EQ(source.As(&control), S_OK);
  // A starting value other than 25 lets the final check tell an applied page from an untouched
  // one.
  ASSERT_EQ(control->SetFrameLimit(7), S_OK);

  bool typed = false, shot = false;
  // Must start before the frame opens, since the call below returns only once the frame is closed.
  // GetCurrentThreadId is evaluated here, on the thread that will own the frame.
  std::thread driver(DriveFrame, GetCurrentThreadId(), &typed, &shot);
  IUnknown* objects[] = {source.Get()};
  CLSID pages[] = {CLSID_PatternPage};
  HRESULT hr = OleCreatePropertyFrame(nullptr, 40, 40, L"Pattern Source", 1, objects, 1, pages, 0, 0, nullptr);
  driver.join();
  EXPECT_EQ(hr, S_OK);
  EXPECT_TRUE(typed);
  EXPECT_TRUE(shot);
  LONG limit = 0;
  EXPECT_EQ(control->GetFrameLimit(&limit), S_OK);
  // Windows' frame applies a dirty page on OK. Wine's frame ignores OnStatusChange and never calls
  // Apply, so there the value stays; PageProtocolThroughOurOwnSite covers Apply instead.
  if (RunningOnWine())
    EXPECT_EQ(limit, 7);
  else
    EXPECT_EQ(limit, 25);
  control.Reset();
  source.Reset();
  CoFreeUnusedLibraries();
  EXPECT_EQ(PatternModule::Get().ObjectCount(), 0);
}

// Plays the part of the property frame and walks the page through its life: site, objects,
// activation, edit, apply, and back down again. Several calls are also made out of turn and must
// give E_UNEXPECTED.
TEST_F(DshowGui, PageProtocolThroughOurOwnSite) {
  ComPtr<IBaseFilter> source;
  ASSERT_EQ(PatternModule::Get().CreateSource(source.GetAddressOf()), S_OK);
  ComPtr<IPatternControl> control;
  ASSERT_EQ(source.As(&control), S_OK);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(PatternModule::Get().GetClassObject(CLSID_PatternPage, IID_IClassFactory,
                                                reinterpret_cast<void**>(factory.GetAddressOf())),
            S_OK);
  ComPtr<IPropertyPage> page;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&page)), S_OK);
  factory.Reset();

  // Lives on the stack, so the page has to give up its reference before the test returns.
  RecordingSite site;
  PROPPAGEINFO info = {};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_STREQ(info.pszTitle, L"Pattern");
  EXPECT_GT(info.size.cx, 0);
  CoTaskMemFree(info.pszTitle);
  EXPECT_EQ(page->Apply(), E_UNEXPECTED);
  ASSERT_EQ(page->SetPageSite(&site), S_OK);
  EXPECT_EQ(page->SetPageSite(&site), E_UNEXPECTED);
  IUnknown* objects[] = {source.Get()};
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);

  HWND parent = CreateWindowExW(0, L"STATIC", L"Page parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 40, 400, 260,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  RECT area = {0, 0, 380, 220};
  // Show needs the window that Activate creates, so it is refused until then. Once active, the
  // page refuses a second Activate and an unknown show command.
  EXPECT_EQ(page->Show(SW_SHOW), E_UNEXPECTED);
  ASSERT_EQ(page->Activate(parent, &area, FALSE), S_OK);
  EXPECT_EQ(page->Activate(parent, &area, FALSE), E_UNEXPECTED);
  EXPECT_EQ(page->Show(12345), E_INVALIDARG);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);

  // The inner call finds the parent's first child, which is the page's own window; the outer one
  // finds the edit box in it.
  HWND edit = FindWindowExW(FindWindowExW(parent, nullptr, nullptr, nullptr), nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  wchar_t shown[16] = L"";
  GetWindowTextW(edit, shown, 16);
  EXPECT_STREQ(shown, L"0");
  SendMessageW(edit, EM_SETSEL, 0, -1);
  for (wchar_t key : std::wstring(L"42")) SendMessageW(edit, WM_CHAR, key, 1);
  // The edit must show up twice: in the page's own state and in the status it reports to the site.
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  EXPECT_TRUE(site.statusFlags & PROPPAGESTATUS_DIRTY);

  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  LONG limit = 0;
  EXPECT_EQ(control->GetFrameLimit(&limit), S_OK);
  EXPECT_EQ(limit, 42);

  EXPECT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(page->Deactivate(), E_UNEXPECTED);
  DestroyWindow(parent);
  // Passing no objects and then a null site makes the page let go of both. The site is then back
  // to its own single reference, and the source can be destroyed.
  EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(page->SetPageSite(nullptr), S_OK);
  EXPECT_EQ(site.refs, 1);
  page.Reset();
  control.Reset();
  source.Reset();
  EXPECT_EQ(PatternModule::Get().ObjectCount(), 0);
}

}  // namespace
