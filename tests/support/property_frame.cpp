#include "tests/support/property_frame.h"

#include <commctrl.h>
#include <prsht.h>

#include "tests/support/wait.h"

namespace testing_support {
namespace {

// A frame is a top-level dialog of this process with a tab control: the property sheet itself,
// not one of its pages, which are its children. (Wine's frame gives the sheet no owner, whatever
// window the host passed, so the owner tells nothing.)
BOOL CALLBACK FindFrame(HWND window, LPARAM param) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t className[16] = L"";
  GetClassNameW(window, className, 16);
  if (process != GetCurrentProcessId() || wcscmp(className, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
  if (FindWindowExW(window, nullptr, WC_TABCONTROLW, nullptr) == nullptr) return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

// The frame once it is there; null when it did not come in time or the call that shows it has
// returned without it.
HWND WaitForFrame(const std::atomic<bool>& frameReturned) {
  HWND found = nullptr;
  WaitUntil([&] {
    EnumWindows(FindFrame, reinterpret_cast<LPARAM>(&found));
    return found != nullptr || frameReturned;
  });
  return found;
}

std::wstring TabTitle(HWND tabs, int index) {
  wchar_t text[128] = L"";
  TCITEMW item = {};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = 128;
  SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return text;
}

}  // namespace

FrameVisit VisitAndCancelFrame(const std::atomic<bool>& frameReturned, DWORD frameThread, const PageVisitor& visit) {
  FrameVisit result;
  HWND frame = WaitForFrame(frameReturned);
  result.found = frame != nullptr;
  if (result.found) {
    // Sent messages reach the frame's thread while its modal loop waits: each returns after the
    // frame handled it.
    HWND tabs = reinterpret_cast<HWND>(SendMessageW(frame, PSM_GETTABCONTROL, 0, 0));
    result.pageCount = tabs != nullptr ? static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
    for (int i = 0; i < result.pageCount; ++i) {
      SendMessageW(frame, PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
      HWND page = reinterpret_cast<HWND>(SendMessageW(frame, PSM_GETCURRENTPAGEHWND, 0, 0));
      result.titles.push_back(TabTitle(tabs, i));
      if (page != nullptr) {
        RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        // One more round trip: the frame's thread has been back in its loop, which puts the
        // painted windows on the screen.
        SendMessageW(frame, WM_NULL, 0, 0);
        if (visit) visit(i, result.titles.back(), page);
      }
    }
    // Posted, not sent: the frame ends its modal loop on its own thread.
    PostMessageW(frame, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    result.closed = WaitUntil([&] { return !IsWindow(frame); });
  }
  if (!result.closed && frameThread == 0 && frame != nullptr) frameThread = GetWindowThreadProcessId(frame, nullptr);
  if (!result.closed && frameThread != 0) PostThreadMessageW(frameThread, WM_QUIT, 0, 0);
  return result;
}

}  // namespace testing_support
