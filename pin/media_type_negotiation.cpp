/*
 * Answers the two questions of pin negotiation, which type stands at a position and whether a
 * proposed type is acceptable, from the PinNegotiationState passed in. Both answers follow one
 * precedence: a set type hides a reconnect type, and either hides the list. GetMediaType copies
 * the chosen type out, while CheckMediaType compares, in full for complete types and by partial
 * match for those with a null major or format type. No state is kept here between calls.
 */
#include "pin/media_type_negotiation.h"

#include <dshow.h>
#include <vfwmsgs.h>

#include "diag/media_type_dump.h"
#include "diag/trace.h"
#include "diag/guid_names.h"
#include "pin/video_info.h"

namespace {

constexpr const char kGetMediaType[] = "CTarnCaptureStream::GetMediaType";
constexpr const char kCheckMediaType[] = "CTarnCaptureStream::CheckMediaType";
constexpr const char kFromIndex[] = "CTarnCaptureStream::_GetMediaTypeFromIndex";
constexpr double kUnitsPerSecond = 10000000.0;

// A missing list counts as empty, so position 0 is then already past the end.
int ListSize(const PinNegotiationState& pin) {
  return pin.mediaTypes == nullptr ? 0 : static_cast<int>(pin.mediaTypes->size());
}

diag::GuidText NameOf(const GUID& guid) { return diag::GuidName(guid); }

// S_OK for a position inside the list, else the result and its trace.
HRESULT CheckPosition(const PinNegotiationState& pin, int position, const char* name) {
  if (position < 0) {
    Trace(kTraceError, "{%d} CBasePin / %s: ERROR: Bad input: invalid position==%d < 0!\n", pin.traceNumber, name,
          position);
    return E_INVALIDARG;
  }
  if (position >= ListSize(pin)) {
    Trace(kTraceError,
          "{%d} CBasePin / %s: WARNING: Bad input: invalid position==%d > number of supported media types==%d!\n",
          pin.traceNumber, name, position, ListSize(pin));
    return VFW_S_NO_MORE_ITEMS;
  }
  return S_OK;
}

HRESULT CopyInto(const PinNegotiationState& pin, const AM_MEDIA_TYPE& source, CMediaType* type) {
  HRESULT hr = type->Set(source);
  if (FAILED(hr))
    Trace(kTraceError, "{%d} CBasePin / %s: ERROR: Copying media type failed with code %#010x!\n", pin.traceNumber,
          kGetMediaType, hr);
  return hr;
}

// The one type a set format or a reconnect offers, at position 0 only.
HRESULT OfferOnly(const PinNegotiationState& pin, const AM_MEDIA_TYPE& only, int position, CMediaType* type,
                  const char* message) {
  if (position != 0) {
    Trace(kTraceInfo, message, pin.traceNumber, kGetMediaType, position);
    return VFW_S_NO_MORE_ITEMS;
  }
  return CopyInto(pin, only, type);
}

void TraceEntry(const PinNegotiationState& pin, int position, const AM_MEDIA_TYPE& entry) {
  Trace(kTraceInfo, "{%d} %s: media type[%d]==%s\n", pin.traceNumber, kFromIndex, position,
        NameOf(entry.subtype).c_str());
  const VIDEOINFOHEADER* header = CVideoInfo::Header(entry);
  if (header == nullptr) return;
  const RECT& s = header->rcSource;
  const RECT& t = header->rcTarget;
  Trace(kTraceInfo, "{%d} %s: rcSource=={%d,%d,%d,%d}, rcTarget=={%d,%d,%d,%d}\n", pin.traceNumber, kFromIndex, s.left,
        s.top, s.right, s.bottom, t.left, t.top, t.right, t.bottom);
  const BITMAPINFOHEADER& bmi = header->bmiHeader;
  Trace(kTraceInfo, "{%d} %s: Size: w==%d x h==%d x iBpp==%d = sample size==%d\n", pin.traceNumber, kFromIndex,
        bmi.biWidth, bmi.biHeight, bmi.biBitCount, entry.lSampleSize);
  // AvgTimePerFrame counts units of 100 ns: 400000 gives 25.00 fps. Zero or less is shown as 0
  // instead of being divided by.
  const double fps = header->AvgTimePerFrame > 0 ? kUnitsPerSecond / header->AvgTimePerFrame : 0.0;
  Trace(kTraceInfo, "{%d} %s: Fps: %.2f, format description==%s\n", pin.traceNumber, kFromIndex, fps,
        NameOf(entry.formattype).c_str());
}

// A null subtype alone does not make a type partial. CheckMediaType requires video as the major
// type before it gets here, so for its callers the format type decides.
bool IsPartial(const AM_MEDIA_TYPE& type) {
  return IsEqualGUID(type.majortype, GUID_NULL) || IsEqualGUID(type.formattype, GUID_NULL);
}

// Accepts exactly one type, the set one or the one a reconnect runs with, and partial types that
// it matches.
HRESULT AcceptOnly(const PinNegotiationState& pin, const AM_MEDIA_TYPE& only, const AM_MEDIA_TYPE& type,
                   const char* message) {
  // The pin's own type goes first into the partial match and the proposed one second. The message
  // must take the trace number, the method name, the proposed subtype and the required subtype, in
  // that order.
  if (IsPartial(type) ? MediaTypeMatchesPartial(only, type) : MediaTypesEqual(type, only)) return S_OK;
  Trace(kTraceError, message, pin.traceNumber, kCheckMediaType, NameOf(type.subtype).c_str(),
        NameOf(only.subtype).c_str());
  return E_FAIL;
}

bool ListAccepts(const MediaTypeList& list, const AM_MEDIA_TYPE& type) {
  const bool partial = IsPartial(type);
  for (const CMediaType* entry : list)
    if (partial ? MediaTypeMatchesPartial(*entry, type) : MediaTypesEqual(*entry, type)) return true;
  return false;
}

AM_MEDIA_TYPE BareVideoType() {
  AM_MEDIA_TYPE bare = {};
  bare.majortype = MEDIATYPE_Video;
  return bare;
}

}  // namespace

// Each tested field beyond the major type must be empty: a sample size alone is enough to make the
// type an ordinary one that has to pass the full check.
bool CMediaTypeNegotiation::IsBareVideoType(const AM_MEDIA_TYPE& type) {
  return IsEqualGUID(type.majortype, MEDIATYPE_Video) && IsEqualGUID(type.subtype, GUID_NULL) &&
         !type.bFixedSizeSamples && !type.bTemporalCompression && type.lSampleSize == 0 &&
         IsEqualGUID(type.formattype, GUID_NULL) && type.pUnk == nullptr && type.cbFormat == 0;
}

HRESULT CMediaTypeNegotiation::GetMediaType(const PinNegotiationState& pin, int position, CMediaType* type) {
  Trace(kTraceEntryExit, "{%d} CBasePin / %s ->> (position==%d)\n", pin.traceNumber, kGetMediaType, position);
  if (!pin.hasCamera) return E_UNEXPECTED;
  if (type == nullptr) return E_POINTER;
  // The position is checked against the list before a set or reconnect type is looked at, so an
  // empty list offers nothing even then. With six types in the list and one set, position 0
  // returns the set type, while 1 and 6 both end the enumeration.
  HRESULT hr = CheckPosition(pin, position, kGetMediaType);
  // VFW_S_NO_MORE_ITEMS is a success code, so a FAILED test would let a position past the end
  // through to the list.
  if (hr != S_OK) return hr;
  if (pin.setMediaType != nullptr)
    return OfferOnly(pin, *pin.setMediaType, position, type,
                     "{%d} CBasePin / %s: No more items: format set && position==%d != 0!\n");
  if (pin.reconnectMediaType != nullptr)
    return OfferOnly(pin, *pin.reconnectMediaType, position, type,
                     "{%d} CBasePin / %s: No more items: reconnecting pin && position==%d != 0!\n");
  return _GetMediaTypeFromIndex(pin, position, type);
}

HRESULT CMediaTypeNegotiation::_GetMediaTypeFromIndex(const PinNegotiationState& pin, int position, CMediaType* type) {
  if (type == nullptr) return E_POINTER;
  HRESULT hr = CheckPosition(pin, position, kFromIndex);
  if (hr != S_OK) return hr;
  const CMediaType& entry = *(*pin.mediaTypes)[static_cast<size_t>(position)];
  hr = CopyInto(pin, entry, type);
  if (SUCCEEDED(hr)) TraceEntry(pin, position, entry);
  return hr;
}

HRESULT CMediaTypeNegotiation::CheckMediaType(const PinNegotiationState& pin, const AM_MEDIA_TYPE* type) {
  if (!pin.hasCamera) return E_UNEXPECTED;
  if (type == nullptr) return E_POINTER;
  // Has to come before the tests below: a bare type has no fixed-size samples and would be turned
  // down there. It passes even when a set or reconnect type is in force.
  if (IsBareVideoType(*type)) return S_OK;
  const AM_MEDIA_TYPE bare = BareVideoType();
  // Diagnostic only: no result is used, and it also runs for types that are accepted further down.
  DumpMediaTypeCompare("FLAT COMPARE FAILED", &bare, type, 0);

  if (!IsEqualGUID(type->majortype, MEDIATYPE_Video) || !type->bFixedSizeSamples) {
    Trace(kTraceError, "{%d} CBasePin / %s: Invalid media type==%s (not video || fixed size==%d)!\n", pin.traceNumber,
          kCheckMediaType, NameOf(type->majortype).c_str(), type->bFixedSizeSamples);
    return E_FAIL;
  }
  // From here one source decides and there is no falling back: a mismatch with the set type fails
  // even when the list holds the proposed type.
  if (pin.setMediaType != nullptr)
    return AcceptOnly(pin, *pin.setMediaType, *type,
                      "{%d} CBasePin / %s: Invalid media type: mismatch to set media type! (testant subtype==%s, set "
                      "subtype==%s)\n");
  if (pin.reconnectMediaType != nullptr)
    return AcceptOnly(pin, *pin.reconnectMediaType, *type,
                      "{%d} CBasePin / %s: Invalid media type: mismatch to 'reconnect media type'! (testant "
                      "subtype==%s, set subtype==%s)\n");

  if (pin.mediaTypes != nullptr && ListAccepts(*pin.mediaTypes, *type)) return S_OK;
  Trace(kTraceError, "{%d} CBasePin / %s: Invalid media subtype==%s (not in array)!\n", pin.traceNumber,
        kCheckMediaType, NameOf(type->subtype).c_str());
  return E_FAIL;
}
