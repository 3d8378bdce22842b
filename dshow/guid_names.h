// Names of the GUIDs that traces print: media types, subtypes, format types and interfaces.
#pragma once

#include <windows.h>

#include <string>

namespace dshow {

// The GUID's symbolic name ("MEDIASUBTYPE_RGB32"), or its registry form when it is not in the
// table.
std::string GuidName(const GUID& guid);

}  // namespace dshow
