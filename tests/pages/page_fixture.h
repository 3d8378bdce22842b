// The harness of the page tests in the GUI session: slot 1's filter in a graph of its own, one of
// its pages created through the module's class factory, connected to the pin with a page site of
// the test's own and shown in a window at the screen's origin, and the user's hands on it.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <ocidl.h>

#include <functional>
#include <string>

#include "dshow/media_type.h"
#include "pages/page_catalogue.h"
#include "tests/support/live_graph.h"
#include "tests/support/recording_site.h"

namespace pages_test {

extern const char kColour[];
extern const char kMono[];
// A camera of listed image formats only (no arbitrary area of interest).
extern const char kFixed[];
extern const char kFixedMono[];
// A colour camera whose saturation moves in steps of 5 on -100..100.
extern const char kStepped[];
// The camera's gamma writes in the call log: its entry point also answers queries (0x8000 and up).
int GammaSets();

// One page in the tables of the tests: its name in file names, class, scenario, title.
struct PageCase {
  const char* name;
  const CLSID* clsid;
  const char* scenario;
  const wchar_t* title;
  bool onFilter = false;  // a page of the filter, not of its pin
};

class PagesGui : public live_test::LiveGraphTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The camera of the scenario and slot 1's filter in the fixture's graph.
  void CreateFilter(const std::string& scenario);
  // The page of `clsid` connected to `object` (when null, the filter or the pin, whichever offers
  // the page), activated and looked at.
  void OpenPage(const CLSID& clsid, IUnknown* object = nullptr);
  // `page`, made by the test, connected, activated and looked at in the same way.
  void ShowPage(IUnknown* object = nullptr);
  static PageOwner OwnerOf(const CLSID& clsid);
  // What a user's eyes cause: paints, one after the other.
  void Look();
  void ClosePage();
  // source -> Sample Grabber -> Null Renderer in the pin's current format, then running with live
  // video.
  void RunGraph();
  void StopGraph();

  HWND Item(int id) const { return GetDlgItem(dialog, id); }
  void Click(int id) { SendMessageW(Item(id), BM_CLICK, 0, 0); }
  // A list entry chosen as the user does: the selection, then the notification the list sends.
  void Choose(int id, int index);
  // Typed as the user types: the edit takes the focus (a disabled one does not), its text is
  // replaced key by key, and the focus moves on, which the edit reports as EN_KILLFOCUS.
  void Type(int id, const wchar_t* text);
  // The slider moved to `position`, and its scroll notification.
  void Slide(int id, long position, int code = SB_THUMBTRACK);
  void Spin(int id, long position);
  // Whether the page still answers: it runs on this thread, so a message it handles comes back here.
  bool Responsive();
  bool Checked(int id) const { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  long SliderAt(int id) const { return static_cast<long>(SendMessageW(Item(id), TBM_GETPOS, 0, 0)); }
  long SliderMaximum(int id) const { return static_cast<long>(SendMessageW(Item(id), TBM_GETRANGEMAX, 0, 0)); }
  // The page's messages handled until the condition holds, timer ticks included.
  bool PumpUntil(const std::function<bool()>& condition);
  // The page's messages handled until its timer has ticked `count` times.
  bool PumpTimerTicks(int count);
  // The page deactivated and shown again in the same window, as a frame does on a tab switch.
  void Reactivate();
  // The entries of a drop-down list, and its number of entries.
  std::wstring ItemText(int id, int index) const;
  int ItemCount(int id) const;
  std::wstring Text(int id) const;
  CMediaType Format() const;
  static const BITMAPINFOHEADER& Bitmap(const CMediaType& type);
  // The page's rectangle on the screen as pages/<name>.png among the screenshots.
  bool Shoot(const std::string& name);

  ComPtr<IPin> pin;
  ComPtr<IAMStreamConfig> config;
  ComPtr<IPropertyPage> page;
  testing_support::RecordingSite site;
  HWND parent = nullptr;
  HWND dialog = nullptr;
  std::wstring title;
};

}  // namespace pages_test
