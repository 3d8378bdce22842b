/* The colour interfaces, ITarnFocus and ITarnDigitalZoom called from the C translation unit
 * colour_from_c.c, slot by slot. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "TarnCapture.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the C caller saw: each slot's HRESULT, indexed by slot - 3, and the values it handed out. */
typedef struct ColourPassFromC {
  HRESULT found[9]; /* the nine interfaces from the filter */
  HRESULT converter[4];
  long converterCurrent, converterDefault, converterSupported;
  HRESULT color[14];
  TarnBool rgbSupported, temperatureSupported;
  long rgbModel, rgbDefault, rgbModels;
  UINT kelvin, kelvinDefault, kelvinRange[3], lensModel, lensModels, lensDefault;
  HRESULT saturation[5];
  TarnBool saturationSupported;
  long saturationValue, saturationDefault, saturationRange[3];
  HRESULT sharpness[5];
  TarnBool sharpnessSupported;
  long sharpnessValue, sharpnessDefault, sharpnessRange[3];
  HRESULT edge[4];
  UINT edgeRange[3], edgeDefault, edgeValue;
  HRESULT awb[8];
  UINT awbTypes, awbType, awbEnable, awbModels, awbModel;
  HRESULT lut[2];
  double lutRed[64], lutGreen[64], lutBlue[64];
  HRESULT focus[21];
  TarnBool focusSupported, autoFocus;
  long focusStatus;
  UINT manualFocus, manualRange[3], weightCount;
  RECT zone, zoneDefault;
  POINT posMin, posMax, posInc;
  SIZE sizeMin, sizeMax, sizeInc;
  long weights[9], defaultWeights[9];
  HRESULT zoom[7];
  TarnBool zoomSupported;
  UINT zoomCount;
  double factors[7], factor, factorDefault, factorRange[3];
} ColourPassFromC;

/* Calls every slot of the nine interfaces through lpVtbl and their C macros: each interface's
 * sets first, then its queries and gets. */
void ColourFromC(IUnknown* filter, ColourPassFromC* pass);

#ifdef __cplusplus
}
#endif
