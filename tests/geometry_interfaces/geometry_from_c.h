/* ITarnAOI, ITarnImageFormat, ITarnScaler and ITarnResample called from the C translation unit
 * geometry_from_c.c, slot by slot. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "TarnCapture.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the C caller saw: each slot's HRESULT by slot number, and what the slots handed out. */
typedef struct GeometryPassFromC {
  HRESULT lookup; /* S_OK when the filter gave all four interfaces */
  HRESULT aoi[25], imageFormat[7], scaler[8], resample[37];

  TarnBool arbitraryAoi;
  TARN_AOI_RECT imageAoi, brightnessAoi, wbAoi;
  RECT imageRect, brightnessRect, wbRect;
  long posIncX, posIncY, sizeIncX, sizeIncY;
  long posX[2], posY[2], sizeX[2], sizeY[2]; /* minimum, maximum */
  TARN_AOI_PAIR genericSize;

  UINT formatCount, arbitraryAoiValue;
  TARN_IMAGE_FORMAT_INFO firstFormat;

  BYTE scalerInfo[128];
  long scalerWidth, scalerHeight;

  long subsamplingMode, subsamplingVertical, subsamplingHorizontal;
  TarnBool subsamplingSupported[14]; /* slots 7 to 20 */
  TarnBool subsamplingType;
  long binningMode, binningVertical, binningHorizontal, imageWidth, imageHeight;
  TarnBool binningSupported[8]; /* slots 28 to 35 */
  TarnBool binningType;
} GeometryPassFromC;

/* Calls every slot of the four interfaces in order through lpVtbl and the _ macros: the image AOI
 * (8, 4, 640, 480), then (16, 8, 640, 480) as a RECT, measurement areas, the ranges; the image
 * format list and format 14; the sensor scaler at 2.0, the image size 96 x 64; subsampling 0x10
 * and binning 0x4. */
void GeometryFromC(IUnknown* filter, GeometryPassFromC* pass);

#ifdef __cplusplus
}
#endif
