/* ITarnDeviceFeature and ITarnHotPixel called from the C translation unit device_from_c.c, slot by
 * slot. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "TarnCapture.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the C caller saw: each slot's HRESULT, indexed by slot - 3, and the values handed out. */
typedef struct DevicePassFromC {
  HRESULT found[2]; /* the two interfaces from the filter */
  HRESULT feature[50];
  HRESULT hotPixel[25];
  UINT values[50]; /* a get's value, by slot - 3 */
  UINT range[3];
  WORD list[3];
} DevicePassFromC;

/* Calls every slot of both interfaces in slot order through lpVtbl and the C macros: sets with
 * 1, lists of one pixel, HotPixel_SensorCorrection with the byte 2, files in a missing folder. */
void DeviceFromC(IUnknown* filter, DevicePassFromC* pass);

#ifdef __cplusplus
}
#endif
