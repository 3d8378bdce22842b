// The pin's Lens page: automatic or manual focus, the manual focus position on a slider, and
// image stabilisation. Values are read again after the page's own changes only.
#pragma once

#include "pages/framework/tarn_page.h"

class CLensPage : public CTarnPage {
 public:
  explicit CLensPage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  void OnScroll(int id, int code) override;
  void ShowFocus();

  // Read at activation, frame thread only.
  bool m_focus = false;           // the camera has a focus to read
  bool m_manualFocus = false;     // and it can be set by position
  bool m_automaticFocus = false;  // and it focuses itself
  bool m_stabilisation = false;
};
