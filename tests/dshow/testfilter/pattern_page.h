// The pattern source's property page: shows and changes the frame limit through IPatternControl.
#pragma once

#include "dshow/property_page.h"
#include "tests/dshow/testfilter/pattern_control.h"

class CPatternPage : public CBasePropertyPage {
 public:
  static CUnknown* CALLBACK CreateInstance(LPUNKNOWN outer, HRESULT* phr);
  ~CPatternPage() override;

  HRESULT OnConnect(IUnknown* object) override;
  HRESULT OnDisconnect() override;
  HRESULT OnActivate() override;
  HRESULT OnApplyChanges() override;
  INT_PTR OnReceiveMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  explicit CPatternPage(LPUNKNOWN outer);
  IPatternControl* m_pControl;
  // Set while the page itself writes the edit box, so that its change notice is not the user's.
  BOOL m_bFilling;
};
