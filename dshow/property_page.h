// CBasePropertyPage: IPropertyPage over a dialog resource of the module. The frame's calls come
// to the derived page as OnConnect/OnDisconnect (the object set), OnActivate/OnDeactivate (the
// dialog's life), OnApplyChanges (Apply while dirty) and OnReceiveMessage (every dialog message).
// Not every frame clears the objects before it releases a page (Wine's does not), so a page also
// lets go of what OnConnect took in its own destructor.
#pragma once

#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include "dshow/unknown.h"

class CBasePropertyPage : public IPropertyPage, public CUnknown {
 public:
  // dialogId and titleId name a dialog template and a string of the module (g_hInst).
  CBasePropertyPage(LPCTSTR name, LPUNKNOWN outer, int dialogId, int titleId);
  ~CBasePropertyPage() override;

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override;

  STDMETHODIMP SetPageSite(IPropertyPageSite* site) override;
  STDMETHODIMP Activate(HWND parent, LPCRECT rect, BOOL modal) override;
  STDMETHODIMP Deactivate() override;
  STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
  STDMETHODIMP SetObjects(ULONG count, IUnknown** objects) override;
  STDMETHODIMP Show(UINT command) override;
  STDMETHODIMP Move(LPCRECT rect) override;
  STDMETHODIMP IsPageDirty() override;
  STDMETHODIMP Apply() override;
  STDMETHODIMP Help(LPCOLESTR helpDir) override;
  STDMETHODIMP TranslateAccelerator(MSG* message) override;

  virtual HRESULT OnConnect(IUnknown* object) { return S_OK; }
  virtual HRESULT OnDisconnect() { return S_OK; }
  virtual HRESULT OnActivate() { return S_OK; }
  virtual HRESULT OnDeactivate() { return S_OK; }
  virtual HRESULT OnApplyChanges() { return S_OK; }
  virtual INT_PTR OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // Marks the page dirty and tells the page site, which enables the frame's Apply button.
  void SetDirty();

  HWND m_Dlg;
  HWND m_hwnd;
  IPropertyPageSite* m_pPageSite;
  BOOL m_bDirty;
  BOOL m_bObjectSet;

 private:
  static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  HRESULT DialogSize(SIZE* size);

  int m_DialogId;
  int m_TitleId;
};
