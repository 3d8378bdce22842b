/*
 * Implements the common part of a property page: its dialog window, its page site, the object it
 * edits and its dirty state. Activate creates the dialog and DialogProc routes the messages to
 * OnReceiveMessage, until Deactivate destroys the window. SetObjects connects the object, SetDirty
 * records a change and tells the site, and Apply hands the changes to OnApplyChanges. Dialogs and
 * titles are loaded through g_hInst, which must be set before a page is used.
 */
#include "dshow/property_page.h"

#include <objbase.h>

#include <cwchar>

#include "dshow/module_entry.h"

CBasePropertyPage::CBasePropertyPage(LPCTSTR name, LPUNKNOWN outer, int dialogId, int titleId)
    : CUnknown(name, outer),
      m_Dlg(nullptr),
      m_hwnd(nullptr),
      m_pPageSite(nullptr),
      m_bDirty(FALSE),
      m_bObjectSet(FALSE),
      m_DialogId(dialogId),
      m_TitleId(titleId) {}

CBasePropertyPage::~CBasePropertyPage() {
  // A page destroyed while still active takes its dialog with it.
  if (m_hwnd != nullptr) DestroyWindow(m_hwnd);
  if (m_pPageSite != nullptr) m_pPageSite->Release();
}

STDMETHODIMP CBasePropertyPage::NonDelegatingQueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IPropertyPage)) return GetInterface(static_cast<IPropertyPage*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBasePropertyPage::SetPageSite(IPropertyPageSite* site) {
  if (site != nullptr) {
    // One site at a time: the current one must be cleared with null before another is accepted.
    if (m_pPageSite != nullptr) return E_UNEXPECTED;
    m_pPageSite = site;
    m_pPageSite->AddRef();
  } else {
    if (m_pPageSite == nullptr) return E_UNEXPECTED;
    m_pPageSite->Release();
    m_pPageSite = nullptr;
  }
  return S_OK;
}

INT_PTR CALLBACK CBasePropertyPage::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CBasePropertyPage* page = nullptr;
  if (message == WM_INITDIALOG) {
    page = reinterpret_cast<CBasePropertyPage*>(lParam);
    // Only WM_INITDIALOG carries the page pointer, so it is stored in the dialog for the messages
    // that follow.
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    // Set while CreateDialogParamW is still running, so a WM_INITDIALOG handler can use m_Dlg
    // although m_hwnd is still null.
    if (page != nullptr) page->m_Dlg = dialog;
  } else {
    page = reinterpret_cast<CBasePropertyPage*>(GetWindowLongPtrW(dialog, DWLP_USER));
  }
  // There is no page for messages sent before WM_INITDIALOG, such as WM_SETFONT, nor for the
  // measuring dialog of DialogSize, which passes 0.
  if (page == nullptr) return FALSE;
  return page->OnReceiveMessage(dialog, message, wParam, lParam);
}

INT_PTR CBasePropertyPage::OnReceiveMessage(HWND, UINT message, WPARAM, LPARAM) {
  // Focus goes to the first control by the dialog manager's rules.
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

STDMETHODIMP CBasePropertyPage::Activate(HWND parent, LPCRECT rect, BOOL) {
  if (rect == nullptr) return E_POINTER;
  if (m_hwnd != nullptr) return E_UNEXPECTED;
  m_hwnd = CreateDialogParamW(g_hInst, MAKEINTRESOURCEW(m_DialogId), parent, &CBasePropertyPage::DialogProc,
                              reinterpret_cast<LPARAM>(this));
  if (m_hwnd == nullptr) return E_OUTOFMEMORY;
  // The controls exist by now, but the page has not yet been moved into place or shown by the
  // calls below.
  OnActivate();
  Move(rect);
  return Show(SW_SHOWNORMAL);
}

STDMETHODIMP CBasePropertyPage::Deactivate() {
  if (m_hwnd == nullptr) return E_UNEXPECTED;
  // Runs before the window is destroyed, while the controls can still be read.
  OnDeactivate();
  DestroyWindow(m_hwnd);
  m_hwnd = nullptr;
  m_Dlg = nullptr;
  return S_OK;
}

HRESULT CBasePropertyPage::DialogSize(SIZE* size) {
  // The dialog units of the template become pixels only in a real dialog: make one, measure it.
  HWND probe =
      CreateDialogParamW(g_hInst, MAKEINTRESOURCEW(m_DialogId), GetDesktopWindow(), &CBasePropertyPage::DialogProc, 0);
  if (probe == nullptr) return E_FAIL;
  RECT bounds;
  GetWindowRect(probe, &bounds);
  size->cx = bounds.right - bounds.left;
  size->cy = bounds.bottom - bounds.top;
  DestroyWindow(probe);
  return S_OK;
}

STDMETHODIMP CBasePropertyPage::GetPageInfo(PROPPAGEINFO* info) {
  if (info == nullptr) return E_POINTER;
  WCHAR title[256] = L"";
  LoadStringW(g_hInst, static_cast<UINT>(m_TitleId), title, 256);
  // Room for the terminator is included: a title of 5 characters takes 12 bytes. If the string
  // cannot be loaded, the title is empty.
  size_t bytes = (wcslen(title) + 1) * sizeof(WCHAR);
  auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
  if (copy == nullptr) return E_OUTOFMEMORY;
  memcpy(copy, title, bytes);
  SIZE size = {};
  HRESULT hr = DialogSize(&size);
  if (FAILED(hr)) {
    // info is not filled in until the size is known, so on failure the title copy is still ours to
    // free.
    CoTaskMemFree(copy);
    return hr;
  }
  info->cb = sizeof(PROPPAGEINFO);
  info->pszTitle = copy;
  info->size = size;
  info->pszDocString = nullptr;
  info->pszHelpFile = nullptr;
  info->dwHelpContext = 0;
  return S_OK;
}

STDMETHODIMP CBasePropertyPage::SetObjects(ULONG count, IUnknown** objects) {
  if (count == 1) {
    if (objects == nullptr || objects[0] == nullptr) return E_POINTER;
    HRESULT hr = OnConnect(objects[0]);
    // After a failed OnConnect the page counts as having no object: Apply refuses, and a later
    // count of 0 does not call OnDisconnect.
    m_bObjectSet = SUCCEEDED(hr);
    return hr;
  }
  if (count == 0) {
    if (!m_bObjectSet) return S_OK;
    // Cleared first, so the page counts as disconnected even if OnDisconnect fails.
    m_bObjectSet = FALSE;
    return OnDisconnect();
  }
  return E_UNEXPECTED;
}

STDMETHODIMP CBasePropertyPage::Show(UINT command) {
  if (m_hwnd == nullptr) return E_UNEXPECTED;
  if (command != SW_SHOW && command != SW_SHOWNORMAL && command != SW_HIDE) return E_INVALIDARG;
  ShowWindow(m_hwnd, static_cast<int>(command));
  InvalidateRect(m_hwnd, nullptr, TRUE);
  return S_OK;
}

STDMETHODIMP CBasePropertyPage::Move(LPCRECT rect) {
  if (rect == nullptr) return E_POINTER;
  if (m_hwnd == nullptr) return E_UNEXPECTED;
  // MoveWindow takes a width and height, not corners: a rectangle from (10, 20) to (210, 120)
  // becomes 200 by 100.
  MoveWindow(m_hwnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
  return S_OK;
}

STDMETHODIMP CBasePropertyPage::IsPageDirty() { return m_bDirty ? S_OK : S_FALSE; }

STDMETHODIMP CBasePropertyPage::Apply() {
  if (!m_bObjectSet || m_pPageSite == nullptr) return E_UNEXPECTED;
  if (!m_bDirty) return S_OK;
  HRESULT hr = OnApplyChanges();
  // After a failure the page stays dirty, so Apply can be tried again.
  if (SUCCEEDED(hr)) m_bDirty = FALSE;
  return hr;
}

STDMETHODIMP CBasePropertyPage::Help(LPCOLESTR) { return E_NOTIMPL; }

STDMETHODIMP CBasePropertyPage::TranslateAccelerator(MSG*) { return E_NOTIMPL; }

void CBasePropertyPage::SetDirty() {
  // Set before the site is told, because the site may call IsPageDirty from within OnStatusChange.
  m_bDirty = TRUE;
  if (m_pPageSite != nullptr) m_pPageSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}
