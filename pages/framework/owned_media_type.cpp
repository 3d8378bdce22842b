/*
 * Reads a stream's current format and gives checked access to its video header.
 */
#include "pages/framework/owned_media_type.h"

#include <uuids.h>

// The pointer leads into the type's own format block, so it must not outlive `type`.
VIDEOINFOHEADER* VideoHeader(const OwnedMediaType& type) {
  if (type == nullptr || !IsEqualGUID(type->formattype, FORMAT_VideoInfo) || type->pbFormat == nullptr ||
      type->cbFormat < sizeof(VIDEOINFOHEADER))
    return nullptr;
  return reinterpret_cast<VIDEOINFOHEADER*>(type->pbFormat);
}

OwnedMediaType CurrentFormat(IAMStreamConfig* config, HRESULT* hr) {
  AM_MEDIA_TYPE* type = nullptr;
  HRESULT result = config != nullptr ? config->GetFormat(&type) : E_UNEXPECTED;
  if (hr != nullptr) *hr = result;
  if (FAILED(result)) {
    // Frees a type that came with a failure.
    if (type != nullptr) DeleteMediaType(type);
    return nullptr;
  }
  return OwnedMediaType(type);
}
