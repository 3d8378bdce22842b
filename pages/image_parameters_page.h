// The filter's Image Parameters page: gamma, black level and gain through IAMVideoProcAmp, the
// sensor's contrast correction, sharpness and saturation as value triads; the automatic black
// level, gain and backlight compensation; the scene, anti-flicker and photometry modes. While the
// automatic gain is on, timer 1 shows the gain it chooses.
#pragma once

#include "pages/framework/tarn_page.h"

class CImageParametersPage : public CTarnPage {
 public:
  explicit CImageParametersPage(LPUNKNOWN outer);

 private:
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  // Whether the automatic of the IAMVideoProcAmp property is on; false when it cannot be read.
  bool AutomaticOn(long property) const;
  void ShowProcAmpAutomatic(long property, int box, const TriadRow& triad);
  void SwitchProcAmpAutomatic(long property, bool on);
  void ChooseMode(int list);
  void Defaults();
  void Written(HRESULT hr);
};
