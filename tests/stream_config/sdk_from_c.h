/* Calls into the pin from the C translation unit sdk_from_c.c. */
#pragma once

#include <windows.h>
#include <unknwn.h>

#ifdef __cplusplus
extern "C" {
#endif

/* SetExposureTime, then GetExposureTime into *readBack. */
HRESULT SdkFromCSetExposure(IUnknown* pin, long microseconds, long* readBack);
HRESULT SdkFromCRgb8ColorMode(IUnknown* pin, long* mode);

#ifdef __cplusplus
}
#endif
