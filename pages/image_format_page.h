// The pin's Image Format page, for cameras with a fixed list of image formats: the colour format
// and the image size among the formats the pin offers, and the 30 fps variant of the sizes that
// have one. Nothing is written but on the user's choice, and only while the graph is stopped.
#pragma once

#include <vector>

#include "pages/framework/owned_media_type.h"
#include "pages/framework/tarn_page.h"

class CImageFormatPage : public CTarnPage {
 public:
  explicit CImageFormatPage(LPUNKNOWN outer);

 private:
  void ResetState() override;
  void Prepare() override;
  void Show() override;
  void Leave() override;
  void OnCommand(int id, int code) override;
  void FillSizes(const GUID& subtype);
  // The camera's image format id of the 30 fps variant of this size, 0 when it has none.
  UINT FastFormatOf(long width, long height) const;
  HRESULT ChooseType(size_t index);

  // What the pin offers, in its order, and the distinct subtypes among them: read at activation,
  // let go of at deactivation and with the page. Frame thread only.
  std::vector<OwnedMediaType> m_types;
  std::vector<GUID> m_subtypes;
  // The subtype whose sizes list 1149 holds.
  GUID m_listed = GUID_NULL;
  // The 30 fps variant the user chose for the current size, 0 for none.
  UINT m_fast = 0;
};
