// The pin's side of format negotiation: which types it offers by position and which it accepts.
// The pin forwards its GetMediaType and CheckMediaType here, holding the filter's state lock.
#pragma once

#include <windows.h>
#include <strmif.h>

#include "dshow/media_type.h"
#include "pin/media_type_lists.h"

// What the pin offers and accepts, in this order of precedence: the type set through
// IAMStreamConfig, the type a reconnect is under way with, else the media type list. A null
// pointer means that state is off.
struct PinNegotiationState {
  bool hasCamera;
  DWORD traceNumber;
  const MediaTypeList* mediaTypes;
  const AM_MEDIA_TYPE* setMediaType;
  const AM_MEDIA_TYPE* reconnectMediaType;
};

class CMediaTypeNegotiation {
 public:
  // S_OK with a copy of the type at the position, VFW_S_NO_MORE_ITEMS past the end of the list
  // (and past position 0 while a format is set or a reconnect runs), E_INVALIDARG for a negative
  // position, E_UNEXPECTED without a camera object, E_POINTER, or the copy's failure.
  static HRESULT GetMediaType(const PinNegotiationState& pin, int position, CMediaType* type);
  // S_OK when the pin accepts the type, else E_FAIL; E_UNEXPECTED without a camera object,
  // E_POINTER for a null type.
  static HRESULT CheckMediaType(const PinNegotiationState& pin, const AM_MEDIA_TYPE* type);

  // A copy of list entry `position`, traced; the position checks of GetMediaType.
  static HRESULT _GetMediaTypeFromIndex(const PinNegotiationState& pin, int position, CMediaType* type);
  // Major type video and every other field zero: the graph asks whether the pin does video at all.
  static bool IsBareVideoType(const AM_MEDIA_TYPE& type);
};
