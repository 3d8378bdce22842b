// The Capture Device Manager's dialog window.
#include "module/device_manager.h"

#include <commctrl.h>

#include <cstdio>

#include "module/resource_ids.h"

namespace {

// The manager whose dialog is shown: one dialog at a time.
CDeviceManager* g_activeManager = nullptr;

struct Column {
  const char* title;
  int width;
  int format;
};

// The order must match the cells in ShowRows, which counts on four columns.
const Column kColumns[] = {{"DirectShow Device", 135, LVCFMT_LEFT},
                           {"Camera-ID", 65, LVCFMT_CENTER},
                           {"Model", 70, LVCFMT_CENTER},
                           {"SerNo", 90, LVCFMT_RIGHT}};

// The system text stays empty when Windows has none for the code. The larger buffer holds the
// longest case: 30 characters of prefix with a ten-digit code, 255 of text and the terminator make
// 286.
void ShowSystemError(DWORD error) {
  char system[256] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, system, sizeof(system),
                 nullptr);
  char text[320];
  std::snprintf(text, sizeof(text), "failed with error %lu: %s", static_cast<unsigned long>(error), system);
  MessageBoxA(nullptr, text, "Error", MB_OK);
}

}  // namespace

// The dialog procedure is static and gets no object pointer, so the manager reaches it through
// g_activeManager. The previous value is put back afterwards, which keeps an outer dialog working
// if calls nest.
int CDeviceManager::DoModal() {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&controls);
  CDeviceManager* previous = g_activeManager;
  g_activeManager = this;
  INT_PTR result = DialogBoxParamA(m_instance, MAKEINTRESOURCEA(IDD_DEVICE_MANAGER), nullptr, &DialogProc, 0);
  g_activeManager = previous;
  // The window is gone by now; clearing the handle stops SetStatus and ShowRows from addressing
  // it.
  m_window = nullptr;
  // DialogBoxParam reports failure as -1 or 0. Only plain assignments come between it and
  // GetLastError, because another system call could overwrite the error code.
  if (result == -1 || result == 0) {
    // Registration goes on with the stored options when no dialog can be shown.
    ShowSystemError(GetLastError());
    return IDOK;
  }
  return static_cast<int>(result);
}

INT_PTR CALLBACK CDeviceManager::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CDeviceManager* manager = g_activeManager;
  if (manager == nullptr) return FALSE;
  // Stored before the message is handled, because WM_INITDIALOG already needs the handle to reach
  // the controls.
  manager->m_window = window;
  // Nothing may unwind through the window manager's frames; a message that ran out of memory
  // counts as not handled.
  try {
    return manager->OnMessage(message, wParam, lParam);
  } catch (...) {
    return FALSE;
  }
}

INT_PTR CDeviceManager::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return TRUE;
    case WM_COMMAND:
      // Closing is handled before the click test. Neither button undoes changes made to the
      // options; the caller learns from the result which one was pressed.
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          EndDialog(m_window, LOWORD(wParam));
          return TRUE;
      }
      // The check boxes keep their own check state: one toggle per click keeps the options in step.
      if (HIWORD(wParam) != BN_CLICKED) return FALSE;
      switch (LOWORD(wParam)) {
        case IDC_ADD_DEVICE:
          AddDevice();
          return TRUE;
        case IDC_REMOVE_DEVICE:
          RemoveDevice();
          return TRUE;
        case IDC_USE_CAMERA_NAMES:
          ToggleCameraNames();
          return TRUE;
        case IDC_AUTOMATIC_REGISTER:
          ToggleAutomaticRegister();
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void CDeviceManager::OnInitDialog() {
  HWND list = GetDlgItem(m_window, IDC_DEVICE_LIST);
  // Columns must exist before OnInitDialog fills the rows, since cells are set by column index.
  for (int i = 0; i < static_cast<int>(sizeof(kColumns) / sizeof(kColumns[0])); ++i) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = kColumns[i].format;
    column.cx = kColumns[i].width;
    column.pszText = const_cast<char*>(kColumns[i].title);
    column.iSubItem = i;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  // Setting a check from code sends no click notification, so the toggles do not run and the
  // options keep their values.
  CheckDlgButton(m_window, IDC_USE_CAMERA_NAMES, m_useCameraNames ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_window, IDC_AUTOMATIC_REGISTER, m_automaticRegister ? BST_CHECKED : BST_UNCHECKED);
  // Automatic registration can be changed only while the camera manager service runs; the box
  // still shows the stored choice when disabled.
  EnableWindow(GetDlgItem(m_window, IDC_AUTOMATIC_REGISTER), IsServiceRunning(kCameraManagerService));
  // The result can be ignored: a failed read has set the status text, and RefreshList still shows
  // a row for each slot.
  ReadCameraList();
  RefreshList();
}

void CDeviceManager::SetStatus(const std::string& text) {
  m_statusText = text;
  if (m_window) SetDlgItemTextA(m_window, IDC_STATUS_TEXT, text.c_str());
}

// Rebuilds the list from m_rows on each change, so a selection in it is lost. Without a window the
// rows are merely kept for Rows().
void CDeviceManager::ShowRows() {
  if (m_window == nullptr) return;
  HWND list = GetDlgItem(m_window, IDC_DEVICE_LIST);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (int index = 0; index < static_cast<int>(m_rows.size()); ++index) {
    const Row& row = m_rows[index];
    const std::string* cells[] = {&row.name, &row.cameraId, &row.model, &row.serial};
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<char*>(cells[0]->c_str());
    // Inserting creates the row with its first cell only. The other cells can be set only once the
    // row exists, and the same item record is reused for them.
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < 4; ++column) {
      item.iSubItem = column;
      item.pszText = const_cast<char*>(cells[column]->c_str());
      SendMessageA(list, LVM_SETITEMTEXTA, index, reinterpret_cast<LPARAM>(&item));
    }
  }
}
