// The filter's Device page: which camera it is, the frames delivered and dropped, the camera
// settings saved, loaded and reset at a chosen location, and the filter's machine-wide options.
// Each action says in the status line whether it succeeded; the frame counters follow timer 1.
#pragma once

#include "pages/framework/tarn_page.h"

class CDevicePage : public CTarnPage {
 public:
  explicit CDevicePage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  void ShowCamera();
  void ShowCounters();
  void ShowOptions();
  void RunSettingsCommand(int id);
  void WriteOption(int id);

  // Where save and load go, as the camera library names it; chosen in 1123 and cleared at every
  // activation. Frame thread only.
  const char* m_location = "";
};
