/*
 * Fills a combo box from a mode table and finds or reads its entries by the item data stored with
 * them.
 */
#include "pages/framework/mode_list.h"

int FillModes(HWND list, const ModeName* names, int count, UINT mask) {
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  int listed = 0;
  for (int i = 0; i < count; ++i) {
    if (names[i].bit != 0 && (mask & names[i].bit) == 0) continue;
    const LRESULT index = SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].text));
    if (index < 0) continue;
    // Uses the index the list returned, not `i`: skipped modes, or a list that sorts, put the
    // entry elsewhere.
    SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(names[i].bit));
    ++listed;
  }
  return listed;
}

// The first entry with the data wins when several share it.
void SelectMode(HWND list, LPARAM data) {
  const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

bool SelectedMode(HWND list, LPARAM* data) {
  const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
  // *data stays untouched when nothing is selected.
  if (index < 0) return false;
  *data = static_cast<LPARAM>(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
  return true;
}
