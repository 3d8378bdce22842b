#include "interfaces/image_format_controls.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr controls::InterfaceTraits kTarnImageFormat = {"ITarnImageFormat", E_INVALIDARG};

// The fast formats of 640 and 800 pixels' width.
constexpr UINT kFastFormatIds[] = {31, 32};

constexpr size_t kListHeaderSize = offsetof(TARN_IMAGE_FORMAT_LIST, formats);
static_assert(kListHeaderSize == offsetof(TN_IMAGE_FORMAT_LIST, FormatInfo), "the SDK's list header is the library's");
static_assert(sizeof(TARN_IMAGE_FORMAT_INFO) == sizeof(TN_IMAGE_FORMAT_INFO), "the SDK's entry is the library's");

// The header the caller wrote must describe 192-byte entries that fit in its buffer; the camera
// writes as many entries as the header names.
bool ListHeaderFits(const void* list, UINT size) {
  if (size < kListHeaderSize) return false;
  UINT header[2] = {};
  std::memcpy(header, list, sizeof(header));
  const unsigned long long needed = kListHeaderSize + 1ULL * sizeof(TARN_IMAGE_FORMAT_INFO) * header[1];
  return header[0] == sizeof(TARN_IMAGE_FORMAT_INFO) && needed <= size;
}

bool IsFastFormat(UINT formatId) {
  for (UINT fast : kFastFormatIds)
    if (fast == formatId) return true;
  return false;
}

}  // namespace

CTarnImageFormatControls::CTarnImageFormatControls(ICaptureControlHost& host)
    : ControlInterface(host, kTarnImageFormat) {}

STDMETHODIMP CTarnImageFormatControls::ImageFormat_GetList(void* list, UINT size) {
  const controls::Method method = Call(__func__);
  const HRESULT hr = method.Check(list);
  if (FAILED(hr)) return hr;
  if (!ListHeaderFits(list, size))
    return method.Invalid("the list's header names more or other entries than uiSize(%u) holds", size);
  return method.Set([&](CTarn& c) { return c.GetImageFormatList(list, size); },
                    "Using image format: get image format list and uiSize(%u),", size);
}

STDMETHODIMP CTarnImageFormatControls::ImageFormat_GetNumberOfEntries(UINT* count) {
  return Call(__func__).Get(
      count, [](CTarn& c, UINT* n) { return c.GetImageFormatCount(n); },
      "Using image format: get the number of image formats,");
}

// The camera object's fast-format flag follows every choice (set for a fast format, cleared for
// any other), and the slot's settings keep it.
STDMETHODIMP CTarnImageFormatControls::ImageFormat_SetFormat(UINT formatId) {
  return Call(__func__).Geometry(
      [&](CTarn& c) {
        const int status = c.SetImageFormat(formatId);
        return status != 0 ? status : c.ApplyFastFormatFlag(IsFastFormat(formatId) ? 1 : 0);
      },
      "Using image format: set the image format and uiFormatID(%u),", formatId);
}

// Unlike AOI_IsArbitraryAOISupported, a library that does not know the query fails it here.
STDMETHODIMP CTarnImageFormatControls::ImageFormat_GetArbitraryAOISupported(UINT* supported) {
  return Call(__func__).Get(
      supported, [](CTarn& c, UINT* value) { return c.GetArbitraryAoiSupported(value); },
      "Using image format: get the arbitrary AOI supported value,");
}
