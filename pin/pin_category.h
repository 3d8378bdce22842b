// The pin category property (AMPROPSETID_Pin, AMPROPERTY_PIN_CATEGORY), which capture applications
// and the capture graph builder read through IKsPropertySet on the pin and on the filter. Its value
// is always PIN_CATEGORY_CAPTURE.
#pragma once

#include <windows.h>

class CPinCategory {
 public:
  // IKsPropertySet::Get: E_PROP_SET_UNSUPPORTED, E_PROP_ID_UNSUPPORTED, E_POINTER when both
  // outputs are null, E_UNEXPECTED for a buffer below 16 bytes (after the size is reported).
  static HRESULT Get(REFGUID propSet, DWORD id, LPVOID data, DWORD dataLength, DWORD* returned);
  // IKsPropertySet::QuerySupported: the same checks; the property can only be read.
  static HRESULT QuerySupported(REFGUID propSet, DWORD id, DWORD* support);
  // The answer of the set and id checks alone: S_OK for the category.
  static HRESULT Check(REFGUID propSet, DWORD id);
};
