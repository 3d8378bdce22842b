// The format the user names with -f, out of those the pin lists, and the request to the pin for it.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <string>

#include "tools/tarncap/formats.h"

namespace tarncap {

// The format the selector names: the number `list` shows, or "SUBTYPE", "WxH", "SUBTYPE/WxH"
// (subtypes without regard to case). A listed format whose subtype and size fit comes first;
// a size no format is listed at is taken by the first fitting format whose caps range holds it,
// resized, and the pin then decides whether the size lies on its steps. False when none fits.
bool PickFormat(const FormatList& list, const std::string& selector, VideoFormat* picked);

// Asks the pin for the format through IAMStreamConfig; S_FALSE when the pin has no such
// interface (the connection then asks for it), the pin's refusal otherwise.
HRESULT ApplyFormat(IPin* pin, const AM_MEDIA_TYPE& type);

}  // namespace tarncap
