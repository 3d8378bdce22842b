// The media types a pin hands out, collected for tests: what it offers (IEnumMediaTypes) and what
// it lists (IAMStreamConfig::GetStreamCaps).
#pragma once

#include <windows.h>
#include <dshow.h>

#include <vector>

#include "dshow/media_type.h"

namespace testing_support {

// Every type the pin's enumerator hands out; none when it has no enumerator.
std::vector<CMediaType> EnumeratedTypes(IPin* pin);
// GetStreamCaps of every index below the count, up to the first that fails.
std::vector<CMediaType> ListedTypes(IAMStreamConfig* config);

}  // namespace testing_support
