// A media type handed out by IAMStreamConfig (GetFormat, GetStreamCaps): the page owns it and
// frees it on every path.
#pragma once

#include <windows.h>
#include <strmif.h>

#include "dshow/media_type.h"

using OwnedMediaType = MediaTypePtr;

// The video header of a type with a VIDEOINFOHEADER format block, else null.
VIDEOINFOHEADER* VideoHeader(const OwnedMediaType& type);
// IAMStreamConfig::GetFormat into an owned type; null after a failure, which goes to *hr.
OwnedMediaType CurrentFormat(IAMStreamConfig* config, HRESULT* hr = nullptr);
