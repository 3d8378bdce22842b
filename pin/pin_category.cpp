// IKsPropertySet on the pin: capture applications and the capture graph builder ask it for the
// pin category, which is always PIN_CATEGORY_CAPTURE. The pin has no other properties.
#include "pin/tarn_capture_stream.h"

#include <ks.h>
#include <ksproxy.h>

namespace {

bool IsPinCategory(REFGUID propSet, DWORD id) { return propSet == AMPROPSETID_Pin && id == AMPROPERTY_PIN_CATEGORY; }

}  // namespace

STDMETHODIMP CTarnCaptureStream::Set(REFGUID propSet, DWORD id, LPVOID, DWORD, LPVOID, DWORD) {
  if (propSet != AMPROPSETID_Pin) return E_PROP_SET_UNSUPPORTED;
  return E_PROP_ID_UNSUPPORTED;  // the category is read-only
}

STDMETHODIMP CTarnCaptureStream::Get(REFGUID propSet, DWORD id, LPVOID, DWORD, LPVOID data, DWORD dataLength,
                                     DWORD* returned) {
  if (propSet != AMPROPSETID_Pin) return E_PROP_SET_UNSUPPORTED;
  if (!IsPinCategory(propSet, id)) return E_PROP_ID_UNSUPPORTED;
  if (data == nullptr && returned == nullptr) return E_POINTER;
  if (returned != nullptr) *returned = sizeof(GUID);
  if (data == nullptr) return S_OK;  // the caller asks for the size only
  if (dataLength < sizeof(GUID)) return E_UNEXPECTED;
  *static_cast<GUID*>(data) = PIN_CATEGORY_CAPTURE;
  return S_OK;
}

STDMETHODIMP CTarnCaptureStream::QuerySupported(REFGUID propSet, DWORD id, DWORD* support) {
  if (propSet != AMPROPSETID_Pin) return E_PROP_SET_UNSUPPORTED;
  if (!IsPinCategory(propSet, id)) return E_PROP_ID_UNSUPPORTED;
  if (support != nullptr) *support = KSPROPERTY_SUPPORT_GET;
  return S_OK;
}
