// A page of the tests' own, built on the framework like the module's pages, whose dialog is a
// resource of the test executable: gamma as hundredths through IAMVideoProcAmp and saturation in
// the camera's steps through ITarnSaturation, each one triad, on slot 1's filter.
#pragma once

#include "pages/framework/tarn_page.h"

class CTriadTestPage : public CTarnPage {
 public:
  explicit CTriadTestPage(LPUNKNOWN outer);

 private:
  // The triads are all the page shows, and the framework shows them.
  void Show() override {}
};
