/* ITarnGain, ITarnAutoFeatures, ITarnPhotometry and ITarnAutoFramerate called from the C
 * translation unit gain_from_c.c, slot by slot. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "TarnCapture.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the C caller saw: each slot's HRESULT, indexed by slot - 3, and the values it handed out. */
typedef struct BrightnessPassFromC {
  HRESULT found[4]; /* the four interfaces from the filter */
  HRESULT gain[14];
  TarnBool masterGain, rgbGain, boostSupported;
  long green, defaults[4], range[2], blueFactor, factorDefaults[4], redFactorAt100, greenFactorRange[2], boost;
  HRESULT features[18];
  long reference, maxExposure, maxGain, speed, brightnessArea[4], offsets[2], wbRange[2], wbSpeed, wbArea[4];
  HRESULT photometry[16];
  TarnBool gainSupported, gainEnabled, shutterSupported, shutterEnabled, gainShutterSupported, gainShutterEnabled;
  UINT gainMode, gainDefault, gainModes, shutterMode, shutterDefault, shutterModes;
  HRESULT framerate[7];
  TarnBool sensorSupported, sensorEnabled, driverSupported, driverEnabled;
  double framesPerSecond;
} BrightnessPassFromC;

/* Calls every slot of the four interfaces through lpVtbl and their C macros: each interface's
 * sets first, then its queries and gets. */
void BrightnessFromC(IUnknown* filter, BrightnessPassFromC* pass);

#ifdef __cplusplus
}
#endif
