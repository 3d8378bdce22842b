// The pin's Image Size page: the image AOI by preset (100 %, 75 %, 50 %, 25 % of the sensor at
// the origin) or freely by its size and position on sliders. The filter brings the pin's format
// to the new size itself.
#pragma once

#include "pages/framework/tarn_page.h"

class CImageSizePage : public CTarnPage {
 public:
  explicit CImageSizePage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  void OnScroll(int id, int code) override;
  HRESULT SetArea(long x, long y, long width, long height);

  // The user chose "Free": the sliders take the area. Frame thread only, like all of the page.
  bool m_free = false;
  // The area the page last showed, where the sliders snap back to under the arrow keys.
  RECT m_shown = {};
};
