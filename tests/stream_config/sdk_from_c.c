/* The SDK header used from C: the pin's custom interface through its lpVtbl, as a C application
 * calls it. */
#define COBJMACROS
#include "TarnCapture.h"

#include "tests/stream_config/sdk_from_c.h"

HRESULT SdkFromCSetExposure(IUnknown* pin, long microseconds, long* readBack) {
  ITarnCapturePin* tarnPin = NULL;
  HRESULT hr = pin->lpVtbl->QueryInterface(pin, &IID_ITarnCapturePin, (void**)&tarnPin);
  if (FAILED(hr)) return hr;
  hr = ITarnCapturePin_SetExposureTime(tarnPin, microseconds);
  if (SUCCEEDED(hr)) hr = tarnPin->lpVtbl->GetExposureTime(tarnPin, readBack);
  ITarnCapturePin_Release(tarnPin);
  return hr;
}

HRESULT SdkFromCRgb8ColorMode(IUnknown* pin, long* mode) {
  ITarnCapturePin* tarnPin = NULL;
  HRESULT hr = IUnknown_QueryInterface(pin, &IID_ITarnCapturePin, (void**)&tarnPin);
  if (FAILED(hr)) return hr;
  hr = ITarnCapturePin_GetRGB8ColorMode(tarnPin, mode);
  ITarnCapturePin_Release(tarnPin);
  return hr;
}
