// The filter's Color Settings page: the white balance (the filter's, through IAMVideoProcAmp, or
// the sensor's own modes), the RGB colour model, the colour temperature with its presets, and the
// red, green and blue hardware gains with their factors as value triads.
//
// What governs the colours decides which controls are the user's: while a white balance runs,
// none of the others; with a colour model, the colour temperature; with the model "Manual", the
// gains. A one-shot white balance starts timer 1, which shows the balance at work and stops once
// the white balance is no longer automatic.
#pragma once

#include "pages/framework/tarn_page.h"

class CColourSettingsPage : public CTarnPage {
 public:
  explicit CColourSettingsPage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  HRESULT CanActivate() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;

  void FillWhiteBalanceModes();
  // The white balance's state: 0 off, 1 continuous, 2 one shot.
  int ShowWhiteBalance(bool* modelGoverns);
  void ShowTemperature(bool on);
  void ShowGains(bool on);
  void ChooseWhiteBalance();
  void ChooseModel();
  void ChoosePreset();
  void Defaults();
  void Written(HRESULT hr);

  // Read at activation and kept until the next one; the frame thread's, like the whole page.
  long m_wbCaps = 0, m_wbMaximum = 0;  // the filter's white-balance range
  bool m_sensorAwb = false, m_temperature = false, m_rgbModel = false, m_rgbGains = false;
  // The user chose the model "Manual": the gains govern whatever model the camera keeps.
  bool m_manualModel = false;
};
