// The pin's Color Format page: one radio button per colour format of the stream. A choice is
// applied at once (and marks the page dirty for frames that apply on OK); a refused change leaves
// the pin's RGB8 colour mode as it was and says so in the status line.
#pragma once

#include "pages/framework/tarn_page.h"

class CColorFormatPage : public CTarnPage {
 public:
  explicit CColorFormatPage(LPUNKNOWN outer);
  HRESULT OnApplyChanges() override;

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  HRESULT ChangeFormat(int button);

  // The button that shows the stream's format (0: none), and the one the user chose last. Frame
  // thread only.
  int m_shown = 0;
  int m_chosen = 0;
};
