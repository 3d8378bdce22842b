/*
 * Takes one property page through its COM life and plays the user's part with window messages.
 * CreateFilter comes first, because it fills pin and config; OpenPage then creates the page and
 * hands over to ShowPage, which fills title, parent and dialog for the helpers below. Those send
 * their messages directly to the controls and the dialog, so the page has handled them when the
 * helper returns, while the Pump functions serve what waits in the queue, such as WM_TIMER.
 * ClosePage undoes ShowPage, and TearDown calls it before the graph goes.
 */
#include "tests/pages/page_fixture.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <commctrl.h>
#include <olectl.h>

#include "pages/page_catalogue.h"
#include "tests/support/grabber_chain.h"
#include "tests/support/gui_session.h"
#include "tests/support/wait.h"
#include "tools/graphkit/graph_helpers.h"

namespace pages_test {

const char kColour[] = "[camera]\ncamera_id = 1\ncolor = color\nsensor_scaler = 1:4:0.5\n";
const char kMono[] = "[camera]\ncamera_id = 1\ncolor = mono\nsensor_scaler = 1:4:0.5\n";
const char kFixed[] = "[camera]\ncamera_id = 1\narbitrary_aoi = no\n";
const char kFixedMono[] = "[camera]\ncamera_id = 1\ncolor = mono\narbitrary_aoi = no\n";
const char kStepped[] = "[camera]\ncamera_id = 1\ncolor = color\nsaturation_range = -100:100:5\n";

int GammaSets() {
  int sets = 0;
  // The value is read as a decimal number after the line's first ", ": a call with 160 counts, one
  // with 32768 (0x8000) does not.
  for (const std::string& line : testing_support::CallsOf("tn_SetGamma"))
    if (std::strtol(line.c_str() + line.find(", ") + 2, nullptr, 10) < 0x8000) ++sets;
  return sets;
}

void PagesGui::SetUp() {
  if (!testing_support::InGuiSession()) GTEST_SKIP() << "needs the GUI session (pages_gui_tests, pages_gui_page_tests)";
  LiveGraphTest::SetUp();
}

void PagesGui::TearDown() {
  // gtest runs TearDown after a skipped SetUp too, and then the base class has nothing set up to
  // take down.
  if (!testing_support::InGuiSession()) return;
  ClosePage();
  pin.Reset();
  config.Reset();
  LiveGraphTest::TearDown();
}

void PagesGui::CreateFilter(const std::string& scenario) {
  LoadScenario(scenario);
  // A failed ASSERT returns only from the function it stands in, so without this wrapper the code
  // would go on to ask a missing filter for its pin.
  ASSERT_NO_FATAL_FAILURE(LiveGraphTest::CreateFilter());
  pin = SourcePin();
  ASSERT_NE(pin, nullptr);
  ASSERT_EQ(pin.As(&config), S_OK);
}

void PagesGui::OpenPage(const CLSID& clsid, IUnknown* object) {
  ASSERT_EQ(testing_support::CaptureModule().CreateInstance(clsid, IID_IPropertyPage,
                                                            reinterpret_cast<void**>(page.GetAddressOf())),
            S_OK);
  // The cast gives both branches one type, since the filter and the pin are different interfaces.
  if (object == nullptr)
    object = OwnerOf(clsid) == PageOwner::Filter ? static_cast<IUnknown*>(source.Get()) : pin.Get();
  ShowPage(object);
}

void PagesGui::ShowPage(IUnknown* object) {
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->SetPageSite(&site), S_OK);
  // No class is known here to look up an owner, so null means the pin even for a page of the
  // filter; a test showing such a page passes the filter itself.
  IUnknown* objects[] = {object != nullptr ? object : pin.Get()};
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  PROPPAGEINFO info = {};
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  // The strings of PROPPAGEINFO belong to the caller, so the title is copied before they are
  // freed; CoTaskMemFree accepts the null ones.
  title = info.pszTitle;
  CoTaskMemFree(info.pszTitle);
  CoTaskMemFree(info.pszDocString);
  CoTaskMemFree(info.pszHelpFile);
  // The border takes one pixel on each side, so the extra 2 leave a client area of exactly the
  // page's size: 300 x 200 needs a window of 302 x 202.
  parent = CreateWindowExW(0, L"STATIC", L"Page", WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, info.size.cx + 2,
                           info.size.cy + 2, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(parent, nullptr);
  RECT area = {0, 0, info.size.cx, info.size.cy};
  ASSERT_EQ(page->Activate(parent, &area, FALSE), S_OK);
  dialog = GetWindow(parent, GW_CHILD);
  ASSERT_NE(dialog, nullptr);
  Look();
}

PageOwner PagesGui::OwnerOf(const CLSID& clsid) {
  for (const PageEntry& entry : kPageCatalogue)
    if (IsEqualCLSID(*entry.clsid, clsid)) return entry.owner;
  // A class that the catalogue does not list counts as a page of the pin.
  return PageOwner::Pin;
}

void PagesGui::Look() {
  for (int i = 0; i < 3; ++i) {
    InvalidateRect(dialog, nullptr, TRUE);
    // UpdateWindow has the dialog paint before it returns instead of leaving WM_PAINT in the
    // queue.
    UpdateWindow(dialog);
  }
  testing_support::PaintNow(parent);
}

void PagesGui::ClosePage() {
  // Makes a second call harmless: a test may close the page itself, and TearDown calls this again.
  if (page == nullptr) return;
  page->Deactivate();
  // A count of 0 tells the page to release its objects, which would otherwise keep the pin or
  // filter alive.
  page->SetObjects(0, nullptr);
  page->SetPageSite(nullptr);
  page.Reset();
  if (parent != nullptr) DestroyWindow(parent);
  parent = dialog = nullptr;
}

void PagesGui::RunGraph() {
  ASSERT_NO_FATAL_FAILURE(
      testing_support::AddGrabberAndRenderer(graph.Get(), &recorder, &grabber, &renderer, &sampleGrabber));
  CMediaType format = CurrentFormat();
  ASSERT_TRUE(format.IsValid());
  ComPtr<IPin> grabberIn, grabberOut, rendererIn;
  graphkit::FindPin(grabber.Get(), PINDIR_INPUT, grabberIn.GetAddressOf());
  graphkit::FindPin(grabber.Get(), PINDIR_OUTPUT, grabberOut.GetAddressOf());
  graphkit::FindPin(renderer.Get(), PINDIR_INPUT, rendererIn.GetAddressOf());
  // The explicit format holds this connection to the pin's current type; the null in the next one
  // leaves the type to the two filters.
  ASSERT_EQ(graph->ConnectDirect(pin.Get(), grabberIn.Get(), &format), S_OK);
  ASSERT_EQ(graph->ConnectDirect(grabberOut.Get(), rendererIn.Get(), nullptr), S_OK);
  // Run may return S_FALSE while the graph is still changing state, so any success code will do.
  ASSERT_TRUE(SUCCEEDED(media->Run()));
  ASSERT_NO_FATAL_FAILURE(WaitForLiveVideo());
}

void PagesGui::StopGraph() {
  ASSERT_EQ(media->Stop(), S_OK);
  ASSERT_TRUE(testing_support::WaitUntil([] { return simctl_GetLiveCameraCount() == 0; })) << "live video ended";
}

void PagesGui::Choose(int id, int index) {
  // CB_SETCURSEL does not make the list send CBN_SELCHANGE, so the notification is sent by hand.
  SendMessageW(Item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
}

void PagesGui::Type(int id, const wchar_t* text) {
  SetFocus(Item(id));
  SendMessageW(Item(id), EM_SETSEL, 0, -1);
  SendMessageW(Item(id), WM_CHAR, VK_BACK, 0);
  for (const wchar_t* c = text; *c != L'\0'; ++c) SendMessageW(Item(id), WM_CHAR, *c, 0);
  SetFocus(parent);
}

void PagesGui::Slide(int id, long position, int code) {
  SendMessageW(Item(id), TBM_SETPOS, TRUE, position);
  // The high word stays 0 whatever the position, so a handler learns it from the slider, not from
  // the message.
  SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(Item(id)));
}

void PagesGui::Spin(int id, long position) {
  SendMessageW(Item(id), UDM_SETPOS32, 0, position);
  SendMessageW(dialog, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), reinterpret_cast<LPARAM>(Item(id)));
}

bool PagesGui::Responsive() {
  SendMessageW(dialog, WM_NULL, 0, 0);
  // SendMessageW returns 0 for a destroyed window as well, so IsWindow gives the answer.
  return IsWindow(dialog) != FALSE;
}

bool PagesGui::PumpUntil(const std::function<bool()>& condition) {
  return testing_support::WaitUntil([&] {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    return condition();
  });
}

bool PagesGui::PumpTimerTicks(int count) {
  int ticks = 0;
  return PumpUntil([&] {
    MSG message;
    // PM_NOREMOVE leaves the tick in the queue, where the next round of PumpUntil dispatches it to
    // the page; taking it out here would hide it from the page.
    if (PeekMessageW(&message, dialog, WM_TIMER, WM_TIMER, PM_NOREMOVE)) ++ticks;
    return ticks >= count;
  });
}

void PagesGui::Reactivate() {
  ASSERT_EQ(page->Deactivate(), S_OK);
  RECT area;
  GetClientRect(parent, &area);
  ASSERT_EQ(page->Activate(parent, &area, FALSE), S_OK);
  // Activate made a new dialog, so the old handle is dead.
  dialog = GetWindow(parent, GW_CHILD);
  Look();
}

std::wstring PagesGui::ItemText(int id, int index) const {
  wchar_t text[128] = L"";
  const LRESULT length = SendMessageW(Item(id), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  // CB_ERR (-1) for a bad index and texts of 128 characters or more, which would not fit with
  // their terminator, both give an empty string.
  if (length < 0 || length >= 128) return std::wstring();
  SendMessageW(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

int PagesGui::ItemCount(int id) const { return static_cast<int>(SendMessageW(Item(id), CB_GETCOUNT, 0, 0)); }

std::wstring PagesGui::Text(int id) const {
  wchar_t text[128] = L"";
  GetWindowTextW(Item(id), text, 128);
  return text;
}

CMediaType PagesGui::Format() const {
  AM_MEDIA_TYPE* type = nullptr;
  CMediaType copy;
  if (SUCCEEDED(config->GetFormat(&type))) {
    // Copied before DeleteMediaType frees the block GetFormat allocated; if GetFormat fails, the
    // caller gets a default CMediaType.
    copy = *type;
    DeleteMediaType(type);
  }
  return copy;
}

const BITMAPINFOHEADER& PagesGui::Bitmap(const CMediaType& type) {
  // The reference points into the type's own format block, so it must not outlive the type;
  // Bitmap(Format()).biWidth works because the temporary lives to the end of the expression. The
  // block must hold a VIDEOINFOHEADER, which is not checked here.
  return reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat)->bmiHeader;
}

bool PagesGui::Shoot(const std::string& name) {
  Look();
  RECT area;
  GetWindowRect(dialog, &area);
  return testing_support::TakeScreenshot("pages", name, area);
}

}  // namespace pages_test
