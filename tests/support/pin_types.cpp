/*
 * Turns the media types a COM interface hands out into a vector of CMediaType, freeing each
 * handed-out structure once its entry is built; a null interface or a failing first call gives an
 * empty list.
 */
#include "tests/support/pin_types.h"

#include <wrl/client.h>

namespace testing_support {

std::vector<CMediaType> EnumeratedTypes(IPin* pin) {
  std::vector<CMediaType> types;
  Microsoft::WRL::ComPtr<IEnumMediaTypes> enumerator;
  if (pin == nullptr || FAILED(pin->EnumMediaTypes(enumerator.GetAddressOf()))) return types;
  AM_MEDIA_TYPE* type = nullptr;
  while (enumerator->Next(1, &type, nullptr) == S_OK) {
    types.emplace_back(*type);
    DeleteMediaType(type);
  }
  return types;
}

std::vector<CMediaType> ListedTypes(IAMStreamConfig* config) {
  std::vector<CMediaType> types;
  int count = 0, size = 0;
  if (config == nullptr || FAILED(config->GetNumberOfCapabilities(&count, &size))) return types;
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    VIDEO_STREAM_CONFIG_CAPS caps = {};
    // An index past the end gives S_FALSE, which SUCCEEDED would accept, so only S_OK counts.
    if (config->GetStreamCaps(i, &type, reinterpret_cast<BYTE*>(&caps)) != S_OK || type == nullptr) break;
    types.emplace_back(*type);
    DeleteMediaType(type);
  }
  return types;
}

}  // namespace testing_support
