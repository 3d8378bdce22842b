// The system's property frame (OleCreatePropertyFrame) as a user meets it: a driver on a thread of
// its own waits for the frame that another thread of this process shows modally, visits each of
// its pages and closes it with Cancel, as a user would, so that the modal call returns.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct FrameVisit {
  bool found = false;   // a frame window appeared in time
  int pageCount = 0;    // the tabs it showed
  bool closed = false;  // it went away after Cancel
  std::vector<std::wstring> titles;
};

// Called for every page the driver shows, on the driver's thread: the page's position, its tab's
// title and its window (owned by the frame's thread).
using PageVisitor = std::function<void(int index, const std::wstring& title, HWND page)>;

// Waits for a property sheet window of this process (until `frameReturned` says the call that was
// to show it has returned), selects its pages one after the other, calls `visit` for each, then presses Cancel and
// waits for the window to go. Should the frame not appear or not close in time, `frameThread` (when not 0) (or the
// frame window's thread) is told to quit, so the modal call ends in any case and the test can fail instead of hanging.
FrameVisit VisitAndCancelFrame(const std::atomic<bool>& frameReturned, DWORD frameThread, const PageVisitor& visit);

}  // namespace testing_support
