/* ITarnTrigger, ITarnTriggerDebounce, ITarnFlash, ITarnIO and ITarnEvent called from the C
 * translation unit trigger_from_c.c, slot by slot. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#include "TarnCapture.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the C caller saw: each slot's HRESULT, indexed by slot - 3, and the values it handed out. */
typedef struct TriggerPassFromC {
  HRESULT found[5]; /* the five interfaces from the filter */
  HRESULT trigger[10];
  TarnBool falling, rising, software;
  long mode, status;
  UINT burstSupported, burstRange[3], burst;
  HRESULT debounce[9];
  TarnBool debounceSupported;
  UINT debounceMode, debounceDefaultMode, debounceModes, debounceDelay, debounceDefaultDelay, debounceRange[3];
  HRESULT flash[10];
  long strobeMode, duration, durationRange[3], delay, delayRange[3], window[2], ports;
  HRESULT io[6];
  long gpio, ioMask, inputs, outputs;
  HRESULT event[5];
} TriggerPassFromC;

/* Calls every slot of the five interfaces through lpVtbl and their C macros: each interface's
 * sets first, then its queries and gets. `event` and `window` are the application's, for kind 4. */
void TriggerFromC(IUnknown* filter, HANDLE event, HWND window, TriggerPassFromC* pass);

#ifdef __cplusplus
}
#endif
