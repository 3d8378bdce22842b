// The camera's predefined image formats: reading the list, and choosing a size by its format.
#pragma once

#include <windows.h>

#include <vector>

#include "camera/tarn.h"

// The camera's image formats (none when it has none). E_OUTOFMEMORY, or E_FAIL when the list
// cannot be read; `caller` names the operation in the trace.
HRESULT ReadImageFormats(const CTarn& camera, DWORD traceNumber, const char* caller,
                         std::vector<TN_IMAGE_FORMAT_INFO>* entries);

// Selects the first image format of exactly this size that runs free (not a fast read-out
// format). 0, the camera's status, or kTnNotSupported when no format has the size.
int SelectImageFormatOfSize(CTarn& camera, int width, int height);
