// The pin's Scaler page: the sensor scaler's factor on a slider, with antialiasing. A factor of 1
// switches the scaler off. The filter brings the pin's format to the new image size itself.
#pragma once

#include "pages/framework/tarn_page.h"

class CScalerPage : public CTarnPage {
 public:
  explicit CScalerPage(LPUNKNOWN outer);

 private:
  void Show() override;
  void OnCommand(int id, int code) override;
  void OnScroll(int id, int code) override;
  void Write(UINT mode, double factor);
};
