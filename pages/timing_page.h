// The pin's Timing page: pixel clock, frame rate and exposure on sliders, with automatic exposure
// and automatic frame rate. The frame rate is part of the stream format: it changes only while
// the filter is stopped, and only when its slider comes to rest. Timer 1 follows the camera while
// automatic exposure is on.
#pragma once

#include "pages/framework/tarn_page.h"

class CTimingPage : public CTarnPage {
 public:
  explicit CTimingPage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  void OnScroll(int id, int code) override;

  void ShowPixelClock();
  void ShowFrameRate(bool autoRate);
  void ShowExposure(bool autoExposure);
  bool AutoFrameRateOn() const;
  bool AutoExposureOn() const;
  HRESULT SetAutoExposure(bool on);
  HRESULT SetFrameRate(long hundredths);
  HRESULT SetExposureAt(long position);
  void Report(HRESULT hr);

  // Read at activation; frame thread only, like every field here.
  bool m_clockSettable = false;
  bool m_autoExposureCapable = false;
  bool m_driverAutoRate = false;
  bool m_sensorAutoRate = false;
  // The frame-rate slider is being dragged: its position is the user's until it comes to rest.
  bool m_dragging = false;
};
