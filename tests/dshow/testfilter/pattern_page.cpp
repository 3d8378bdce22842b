/*
 * Carries the frame limit between a dialog's edit box and a connected object's IPatternControl.
 * OnConnect takes a reference that OnDisconnect gives back, and between the two OnActivate copies
 * the limit into the box and OnApplyChanges writes it back. Edits by the user arrive as messages
 * and mark the page dirty.
 */
#include "tests/dshow/testfilter/pattern_page.h"

#include <new>

CUnknown* CALLBACK CPatternPage::CreateInstance(LPUNKNOWN outer, HRESULT* phr) {
  auto* page = new (std::nothrow) CPatternPage(outer);
  if (page == nullptr && phr != nullptr) *phr = E_OUTOFMEMORY;
  return page;
}

CPatternPage::CPatternPage(LPUNKNOWN outer)
    : CBasePropertyPage(TEXT("Pattern page"), outer, IDD_PATTERN_PAGE, IDS_PATTERN_PAGE_TITLE),
      m_pControl(nullptr),
      m_bFilling(FALSE) {}

// A frame that releases the page without clearing its objects first leaves the interface here.
CPatternPage::~CPatternPage() { OnDisconnect(); }

HRESULT CPatternPage::OnConnect(IUnknown* object) {
  if (object == nullptr) return E_POINTER;
  // A second connect without a disconnect between them would otherwise leak the first reference.
  OnDisconnect();
  // The reference that QueryInterface adds is the one OnDisconnect releases. An object without the
  // interface leaves the pointer null, which the other methods test for.
  return object->QueryInterface(IID_IPatternControl, reinterpret_cast<void**>(&m_pControl));
}

HRESULT CPatternPage::OnDisconnect() {
  if (m_pControl != nullptr) {
    m_pControl->Release();
    m_pControl = nullptr;
  }
  return S_OK;
}

HRESULT CPatternPage::OnActivate() {
  LONG limit = 0;
  if (m_pControl != nullptr) m_pControl->GetFrameLimit(&limit);
  m_bFilling = TRUE;
  // Setting the text sends EN_CHANGE before the call returns, so the flag needs to be up only
  // around this line.
  SetDlgItemInt(m_Dlg, IDC_FRAME_LIMIT, static_cast<UINT>(limit), FALSE);
  m_bFilling = FALSE;
  SetDlgItemTextW(m_Dlg, IDC_PAGE_STATUS, L"");
  return S_OK;
}

HRESULT CPatternPage::OnApplyChanges() {
  if (m_pControl == nullptr) return E_UNEXPECTED;
  BOOL ok = FALSE;
  UINT limit = GetDlgItemInt(m_Dlg, IDC_FRAME_LIMIT, &ok, FALSE);
  // Empty, non-numeric or too large text ends here, before the control is touched.
  if (!ok) return E_INVALIDARG;
  // Values above 2147483647 turn negative in the cast, and the pattern source answers those with
  // E_INVALIDARG. Typing 3000000000 therefore shows "Refused".
  HRESULT hr = m_pControl->SetFrameLimit(static_cast<LONG>(limit));
  SetDlgItemTextW(m_Dlg, IDC_PAGE_STATUS, SUCCEEDED(hr) ? L"Applied" : L"Refused");
  return hr;
}

INT_PTR CPatternPage::OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_FRAME_LIMIT && HIWORD(wParam) == EN_CHANGE && !m_bFilling) {
    SetDirty();
    SetDlgItemTextW(m_Dlg, IDC_PAGE_STATUS, L"Changed");
    return TRUE;
  }
  return CBasePropertyPage::OnReceiveMessage(dialog, message, wParam, lParam);
}
