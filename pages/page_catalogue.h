// The property pages of the filter and its pin: which page exists, who offers it, on which camera,
// and whether this build has it. The page lists of ISpecifyPropertyPages, the class factory and
// the registration all read this one table.
#pragma once

#include <windows.h>
#include <ocidl.h>

#include "dshow/class_factory.h"

enum class PageOwner { Filter, Pin };

// What a camera has that decides which pages it gets; the filter reads it from its camera.
struct PageOffer {
  bool trigger = false;           // a hardware (falling edge) or the software trigger
  bool autoWhiteBalance = false;  // the library's or the sensor's, with a library that has it
  bool arbitraryAoi = false;      // any AOI; else a fixed list of image formats
  bool lens = false;              // focus (automatic or manual) or image stabilisation
  bool sensorScaler = false;
};

enum class PageCondition { Always, Trigger, AutoWhiteBalance, ArbitraryAoi, FixedFormats, Lens, SensorScaler };

struct PageEntry {
  const CLSID* clsid;
  const WCHAR* templateName;  // the name the class is registered under
  PageOwner owner;
  PageCondition condition;
  LPFNNewCOMObject create;
};

// Every page, each owner's in the order of its page list.
constexpr int kPageCount = 14;
extern const PageEntry kPageCatalogue[kPageCount];

// Whether the page belongs in its owner's list for a camera with this offer.
bool PageIsOffered(const PageEntry& page, const PageOffer& offer);

// ISpecifyPropertyPages::GetPages: the pages of the owner that the camera gets, in list
// order, in a CoTaskMemAlloc'd array the caller frees. E_POINTER for a null list, E_OUTOFMEMORY.
HRESULT ListPages(PageOwner owner, const PageOffer& offer, CAUUID* pages);
