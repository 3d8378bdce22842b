/*
 * Answers reads and support queries for the pin's category. The set and id are checked in one
 * place, and a call goes on only when that check passes. The pin's own methods forward here
 * without their instance data, which the category does not need.
 */
#include "pin/pin_category.h"

#include <dshow.h>
#include <ks.h>
#include <ksproxy.h>

#include "pin/tarn_capture_stream.h"

HRESULT CPinCategory::Check(REFGUID propSet, DWORD id) {
  if (propSet != AMPROPSETID_Pin) return E_PROP_SET_UNSUPPORTED;
  return id == AMPROPERTY_PIN_CATEGORY ? S_OK : E_PROP_ID_UNSUPPORTED;
}

HRESULT CPinCategory::Get(REFGUID propSet, DWORD id, LPVOID data, DWORD dataLength, DWORD* returned) {
  HRESULT hr = Check(propSet, id);
  if (FAILED(hr)) return hr;
  if (data == nullptr && returned == nullptr) return E_POINTER;
  // The size goes out before the buffer is judged, so a caller with 8 bytes gets E_UNEXPECTED and
  // still learns that 16 are needed.
  if (returned != nullptr) *returned = sizeof(GUID);
  if (data == nullptr) return S_OK;  // the caller asks for the size only
  if (dataLength < sizeof(GUID)) return E_UNEXPECTED;
  *static_cast<GUID*>(data) = PIN_CATEGORY_CAPTURE;
  return S_OK;
}

HRESULT CPinCategory::QuerySupported(REFGUID propSet, DWORD id, DWORD* support) {
  HRESULT hr = Check(propSet, id);
  if (FAILED(hr)) return hr;
  if (support != nullptr) *support = KSPROPERTY_SUPPORT_GET;
  return S_OK;
}

// The pin's IKsPropertySet has the category and nothing else; the category is read-only.
STDMETHODIMP CTarnCaptureStream::Set(REFGUID propSet, DWORD id, LPVOID, DWORD, LPVOID, DWORD) {
  // The shared check goes first, so an unknown set keeps its own error code.
  HRESULT hr = CPinCategory::Check(propSet, id);
  return FAILED(hr) ? hr : E_PROP_ID_UNSUPPORTED;
}

STDMETHODIMP CTarnCaptureStream::Get(REFGUID propSet, DWORD id, LPVOID, DWORD, LPVOID data, DWORD dataLength,
                                     DWORD* returned) {
  return CPinCategory::Get(propSet, id, data, dataLength, returned);
}

STDMETHODIMP CTarnCaptureStream::QuerySupported(REFGUID propSet, DWORD id, DWORD* support) {
  return CPinCategory::QuerySupported(propSet, id, support);
}
