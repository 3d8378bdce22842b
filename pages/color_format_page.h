// The pin's Color Format page: one radio button per colour format of the stream. A choice is
// applied at once (and marks the page dirty for frames that apply on OK); a refused change leaves
// the pin's RGB8 colour mode as it was and says so in the status line.
#pragma once

#include "pages/framework/tarn_page.h"

class CColorFormatPage : public CTarnPage {
 public:
  explicit CColorFormatPage(LPUNKNOWN outer);
  HRESULT OnApplyChanges() override;

  static constexpr size_t kButtonCount = 8;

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
  // Which buttons stand for a format the pin lists in the current format's family, in the order
  // of the page's button table; found on activation. Frame thread only.
  bool m_offered[kButtonCount] = {};
};
