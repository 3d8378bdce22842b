/*
 * Holds the table of property pages and picks from it those a given camera gets. ListPages walks
 * the table for one owner, asks PageIsOffered about each entry's condition, and copies the class
 * identifiers that pass into an array for the caller. The table is constant, so what varies
 * between calls is the owner and the offer.
 */
#include "pages/page_catalogue.h"

#include <objbase.h>

#include "TarnCapture.h"
#include "pages/color_format_page.h"
#include "pages/colour_settings_page.h"
#include "pages/device_page.h"
#include "pages/image_format_page.h"
#include "pages/image_parameters_page.h"
#include "pages/image_processing_page.h"
#include "pages/image_size_page.h"
#include "pages/input_output_page.h"
#include "pages/lens_page.h"
#include "pages/misc_page.h"
#include "pages/resampling_page.h"
#include "pages/scaler_page.h"
#include "pages/timing_page.h"
#include "pages/trigger_page.h"

namespace {

using Owner = PageOwner;
using When = PageCondition;

}  // namespace

// The order within one owner is the order ListPages returns. Keep kPageCount equal to the number
// of rows: a missing row would be zero-filled, which reads as a filter page with the condition
// Always and a null clsid, and ListPages would dereference it.
const PageEntry kPageCatalogue[kPageCount] = {
    {&CLSID_TarnPageImageParameters, L"Image Parameters", Owner::Filter, When::Always,
     &CreatePage<CImageParametersPage>},
    {&CLSID_TarnPageImageProcessing, L"Image Processing", Owner::Filter, When::Always,
     &CreatePage<CImageProcessingPage>},
    {&CLSID_TarnPageTrigger, L"Trigger", Owner::Filter, When::Trigger, &CreatePage<CTriggerPage>},
    {&CLSID_TarnPageWhiteBalance, L"White Balance", Owner::Filter, When::AutoWhiteBalance,
     &CreatePage<CColourSettingsPage>},
    {&CLSID_TarnPageDevice, L"Device", Owner::Filter, When::Always, &CreatePage<CDevicePage>},
    {&CLSID_TarnPageMisc, L"Misc", Owner::Filter, When::Always, &CreatePage<CMiscPage>},
    {&CLSID_TarnPageInputOutput, L"InputOutput", Owner::Filter, When::Always, &CreatePage<CInputOutputPage>},
    {&CLSID_TarnPageColorFormat, L"Color Format", Owner::Pin, When::ArbitraryAoi, &CreatePage<CColorFormatPage>},
    {&CLSID_TarnPageImageFormat, L"Image Format", Owner::Pin, When::FixedFormats, &CreatePage<CImageFormatPage>},
    {&CLSID_TarnPageTiming, L"Timing", Owner::Pin, When::Always, &CreatePage<CTimingPage>},
    {&CLSID_TarnPageImageSize, L"Image Size", Owner::Pin, When::ArbitraryAoi, &CreatePage<CImageSizePage>},
    {&CLSID_TarnPageLens, L"Focus", Owner::Pin, When::Lens, &CreatePage<CLensPage>},
    {&CLSID_TarnPageResampling, L"Resampling", Owner::Pin, When::ArbitraryAoi, &CreatePage<CResamplingPage>},
    {&CLSID_TarnPageScaler, L"Scaler", Owner::Pin, When::SensorScaler, &CreatePage<CScalerPage>},
};

// ArbitraryAoi and FixedFormats are opposites, so a pin lists either Image Format or the group of
// Color Format, Image Size and Resampling. A condition outside the enumeration is not offered.
bool PageIsOffered(const PageEntry& page, const PageOffer& offer) {
  switch (page.condition) {
    case When::Always:
      return true;
    case When::Trigger:
      return offer.trigger;
    case When::AutoWhiteBalance:
      return offer.autoWhiteBalance;
    case When::ArbitraryAoi:
      return offer.arbitraryAoi;
    case When::FixedFormats:
      return !offer.arbitraryAoi;
    case When::Lens:
      return offer.lens;
    case When::SensorScaler:
      return offer.sensorScaler;
  }
  return false;
}

HRESULT ListPages(PageOwner owner, const PageOffer& offer, CAUUID* pages) {
  if (pages == nullptr) return E_POINTER;
  // Cleared first, so an empty result or a failed allocation leaves the caller with a valid empty
  // list.
  pages->cElems = 0;
  pages->pElems = nullptr;
  // Matches are collected before allocating, so the array has the exact size. A pin whose offer
  // has just arbitraryAoi and lens gets five pages: Color Format, Timing, Image Size, Focus and
  // Resampling, in 80 bytes.
  const PageEntry* listed[kPageCount];
  ULONG count = 0;
  for (const PageEntry& page : kPageCatalogue)
    if (page.owner == owner && PageIsOffered(page, offer)) listed[count++] = &page;
  if (count == 0) return S_OK;
  auto* ids = static_cast<GUID*>(CoTaskMemAlloc(count * sizeof(GUID)));
  if (ids == nullptr) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < count; ++i) ids[i] = *listed[i]->clsid;
  pages->cElems = count;
  pages->pElems = ids;
  return S_OK;
}
