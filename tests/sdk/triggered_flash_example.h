/* The application developer's example in C: software-triggered capture with a flash on every
 * frame, written against the SDK header alone. */
#pragma once

#include <windows.h>
#include <dshow.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Switches a Tarn capture filter to software-triggered capture, with the flash output active high
 * for `flashMicroseconds` from the start of each triggered exposure. The graph may run. */
HRESULT UseSoftwareTriggerWithFlash(IBaseFilter* filter, long flashMicroseconds);

/* Releases one frame of a filter switched to software-triggered capture. */
HRESULT ReleaseOneFrame(IBaseFilter* filter);

/* Back to free-running capture with the flash off. */
HRESULT UseFreeRunningCapture(IBaseFilter* filter);

#ifdef __cplusplus
}
#endif
