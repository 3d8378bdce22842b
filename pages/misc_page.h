// The filter's Misc page, an about box: the filter's version and the camera library's.
#pragma once

#include "pages/framework/tarn_page.h"

class CMiscPage : public CTarnPage {
 public:
  explicit CMiscPage(LPUNKNOWN outer);

 private:
  void Prepare() override;
  // Versions do not change while the page is open: they are shown once, at activation.
  void Show() override {}
};
