/* The sensor automatics and face detection interfaces called from the C translation unit
 * sensor_from_c.c, slot by slot. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "TarnCapture.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the C caller saw: each slot's HRESULT, indexed by slot - 3, and the values it handed out. */
typedef struct SensorPassFromC {
  HRESULT found[7]; /* the seven interfaces from the filter, in lookup order */
  HRESULT faces[18];
  TarnBool faceSupported, faceEnabled, faceSuspended, angleEnabled;
  UINT angle, faceCount, maxFaces, maxOverlays, lineWidth, resolution[2];
  TARN_FACE_LIST list;
  HRESULT stabilization[4];
  TarnBool stabilizationSupported, stabilizationEnabled;
  HRESULT awb[6];
  TarnBool awbSupported, awbEnabled;
  UINT awbMode, awbModes;
  HRESULT contrast[6];
  TarnBool contrastSupported, contrastEnabled;
  double contrastValue, contrastDefault, contrastRange[3];
  HRESULT backlight[7];
  TarnBool backlightSupported, backlightEnabled;
  HRESULT flicker[5];
  TarnBool flickerSupported;
  UINT flickerMode, flickerDefault, flickerModes;
  HRESULT scene[5];
  TarnBool sceneSupported;
  UINT sceneMode, sceneDefault, sceneModes;
} SensorPassFromC;

/* Calls every slot of the seven interfaces through lpVtbl and their C macros: each interface's
 * sets first, then its queries and gets. */
void SensorFromC(IUnknown* filter, SensorPassFromC* pass);

#ifdef __cplusplus
}
#endif
