// The pin's Resampling page: per direction no resampling, a binning factor or a subsampling
// factor. One factor per direction: choosing one clears that direction in both mode words, so
// that what the page shows is what the camera does. The filter brings the pin's format to the
// new image size itself.
#pragma once

#include "pages/framework/tarn_page.h"

class CResamplingPage : public CTarnPage {
 public:
  explicit CResamplingPage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void OnCommand(int id, int code) override;
  HRESULT Choose(int id);

  // Which factor buttons the camera has, read at activation (indexed like the button table).
  // Frame thread only.
  bool m_supported[26] = {};
};
