/* ITarnCaptureEx called from the C translation unit capture_from_c.c, slot by slot. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What the C caller saw: each slot's HRESULT and the values it handed out. */
typedef struct CapturePassFromC {
  HRESULT sameBothWays; /* S_OK when ITarnCapture and ITarnCaptureEx gave one pointer */
  HRESULT getMultipliers, setMultipliers, numberOfCameras, cameraInfo, dllVersion, reservedQuery, connect;
  HRESULT setBadPixel, getBadPixel, hotPixelCommand, saveSettings, setGainBoost, getGainBoost;
  HRESULT setHardwareGamma, getHardwareGamma, parameterSetNull;
  long red, green, blue, cameras, version, badPixel, gainBoost, hardwareGamma;
  char sensorName[33];
} CapturePassFromC;

/* Calls slots 3 to 20 in order through lpVtbl and the ITarnCaptureEx_ macros. */
void CaptureFromC(IUnknown* filter, CapturePassFromC* pass);

#ifdef __cplusplus
}
#endif
