// The grid every page dialog is laid out on, in dialog units: one page size for all (the frame
// sizes itself to the largest page), a margin, and rows of controls one line apart.
#pragma once

#include <windows.h>
#include <commctrl.h>

#define PAGE_WIDTH 250
#define PAGE_HEIGHT 200
#define PAGE_MARGIN 7
#define PAGE_INNER_WIDTH (PAGE_WIDTH - 2 * PAGE_MARGIN)

#define PAGE_STYLE DS_SETFONT | DS_CONTROL | WS_CHILD
#define PAGE_FONT 8, "MS Shell Dlg"

// The status line at the foot of a page.
#define PAGE_STATUS(id) LTEXT "", id, PAGE_MARGIN, PAGE_HEIGHT - PAGE_MARGIN - 10, PAGE_INNER_WIDTH, 10

// A radio button the page checks itself (the camera decides which one shows), at column x of row
// y, disabled until the page knows the camera has it.
#define PAGE_RADIO(text, id, x, y, width) \
  CONTROL text, id, "Button", BS_RADIOBUTTON | WS_DISABLED | WS_TABSTOP, x, y, width, 10
#define PAGE_CHECK(text, id, x, y, width) \
  CONTROL text, id, "Button", BS_AUTOCHECKBOX | WS_DISABLED | WS_TABSTOP, x, y, width, 10
#define PAGE_READOUT(id, x, y, width) EDITTEXT id, x, y, width, 12, ES_READONLY | ES_RIGHT | NOT WS_TABSTOP
#define PAGE_COMBO(id, x, y, width) \
  COMBOBOX id, x, y, width, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_DISABLED

// Resource statements, not C++: the formatter would join them into one line.
// clang-format off

// A slider with its label, current-value and maximum read-outs, as one row of 14 units at y.
#define PAGE_SLIDER_ROW(label, slider, value, maximum, y)                                        \
  LTEXT label, IDC_PAGE_LABEL, 15, (y) + 3, 44, 8                                                \
  CONTROL "", slider, "msctls_trackbar32", TBS_HORZ | TBS_NOTICKS | WS_DISABLED | WS_TABSTOP,    \
          60, y, 108, 14                                                                         \
  PAGE_READOUT(value, 170, (y) + 1, 32)                                                          \
  PAGE_READOUT(maximum, 206, (y) + 1, 32)

// A value triad: label, slider, edit with its up-down control, and the range labels under the
// slider; one row of 24 units at y. The named form gives the label an id the page can disable.
#define PAGE_TRIAD(label, slider, edit, spin, minimum, maximum, y)                               \
  PAGE_TRIAD_NAMED(label, IDC_PAGE_LABEL, slider, edit, spin, minimum, maximum, y)
#define PAGE_TRIAD_NAMED(label, labelId, slider, edit, spin, minimum, maximum, y)                \
  LTEXT label, labelId, 15, (y) + 3, 50, 8                                                       \
  CONTROL "", slider, "msctls_trackbar32", TBS_HORZ | TBS_NOTICKS | WS_DISABLED | WS_TABSTOP,    \
          66, y, 110, 14                                                                         \
  EDITTEXT edit, 180, (y) + 1, 40, 12, ES_RIGHT | WS_DISABLED | WS_TABSTOP                       \
  CONTROL "", spin, "msctls_updown32", UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS |        \
          WS_DISABLED, 220, (y) + 1, 10, 12                                                      \
  LTEXT "", minimum, 66, (y) + 15, 40, 8                                                         \
  RTEXT "", maximum, 136, (y) + 15, 40, 8

// clang-format on
