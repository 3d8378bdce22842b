/*
 * Builds the two enumerators by plugging a Fetch and an Exists for each kind of source into the
 * shared CEnumerator template. Next goes through Fetch and Skip through Exists, and both ask the
 * filter or pin afresh at each position instead of using a stored list.
 */
#include "dshow/enumerators.h"

#include <new>

#include "dshow/base_filter.h"
#include "dshow/base_pin.h"
#include "dshow/enum_base.h"
#include "dshow/media_type.h"

namespace {

struct PinTraits {
  using Source = CBaseFilter;
  static bool Exists(CBaseFilter* filter, ULONG position) {
    // The range test comes first, so GetPin is asked only for positions below the count; a null
    // pin also ends the walk.
    return static_cast<int>(position) < filter->GetPinCount() && filter->GetPin(static_cast<int>(position)) != nullptr;
  }
  static HRESULT Fetch(CBaseFilter* filter, ULONG position, IPin** pin) {
    if (!Exists(filter, position)) return S_FALSE;
    IPin* found = filter->GetPin(static_cast<int>(position));
    // The caller of Next releases each pin, so each one handed out carries a reference.
    found->AddRef();
    *pin = found;
    return S_OK;
  }
};

struct MediaTypeTraits {
  using Source = CBasePin;
  static bool Exists(CBasePin* pin, ULONG position) {
    CMediaType type;
    return pin->GetMediaType(static_cast<int>(position), &type) == S_OK;
  }
  static HRESULT Fetch(CBasePin* pin, ULONG position, AM_MEDIA_TYPE** out) {
    CMediaType type;
    HRESULT hr = pin->GetMediaType(static_cast<int>(position), &type);
    // Success codes other than S_OK, such as VFW_S_NO_MORE_ITEMS, become S_FALSE, the end mark
    // Next expects.
    if (hr != S_OK) return FAILED(hr) ? hr : S_FALSE;
    *out = CreateMediaType(&type);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }
};

template <typename Enumerator, typename Interface, typename Source>
HRESULT Create(Source* source, Interface** out) {
  if (out == nullptr) return E_POINTER;
  *out = new (std::nothrow) Enumerator(source, 0);
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT CreatePinEnumerator(CBaseFilter* filter, IEnumPins** pins) {
  return Create<CEnumerator<IEnumPins, IPin*, &IID_IEnumPins, PinTraits>>(filter, pins);
}

HRESULT CreateMediaTypeEnumerator(CBasePin* pin, IEnumMediaTypes** types) {
  return Create<CEnumerator<IEnumMediaTypes, AM_MEDIA_TYPE*, &IID_IEnumMediaTypes, MediaTypeTraits>>(pin, types);
}
