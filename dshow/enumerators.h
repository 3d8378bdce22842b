// The pin enumerator of a filter and the media type enumerator of a pin.
#pragma once

#include <windows.h>
#include <dshow.h>

class CBaseFilter;
class CBasePin;

HRESULT CreatePinEnumerator(CBaseFilter* filter, IEnumPins** pins);
// Walks the pin's preferred types, GetMediaType(0), GetMediaType(1), ... until the pin says no more.
HRESULT CreateMediaTypeEnumerator(CBasePin* pin, IEnumMediaTypes** types);
