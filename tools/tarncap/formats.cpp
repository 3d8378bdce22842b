/*
 * Collects the media types a pin offers and turns them into VideoFormat descriptions.
 * ListPinFormats reads them from IAMStreamConfig or the pin's enumerator; both paths go through
 * Add, which keeps the types DescribeMediaType can read and deletes the rest. A kept type is held
 * by a shared pointer, so copies of a VideoFormat share one media type, freed with the last of
 * them.
 */
#include "tools/tarncap/formats.h"

#include <wrl/client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dshow/media_type.h"
#include "tools/tarncap/text.h"

using Microsoft::WRL::ComPtr;

namespace tarncap {
namespace {

struct SubtypeName {
  const GUID* subtype;
  const char* name;
};

const SubtypeName kSubtypeNames[] = {
    {&MEDIASUBTYPE_RGB32, "RGB32"},   {&MEDIASUBTYPE_RGB24, "RGB24"}, {&MEDIASUBTYPE_RGB565, "RGB565"},
    {&MEDIASUBTYPE_RGB555, "RGB555"}, {&MEDIASUBTYPE_RGB8, "RGB8"},   {&MEDIASUBTYPE_UYVY, "UYVY"},
    {&MEDIASUBTYPE_YUY2, "YUY2"},     {&MEDIASUBTYPE_MJPG, "MJPG"},
};

std::string SubtypeText(const GUID& subtype) {
  for (const auto& entry : kSubtypeNames)
    if (IsEqualGUID(subtype, *entry.subtype)) return entry.name;
  // A GUID in text form takes 38 characters and the terminator, so 64 is enough.
  wchar_t text[64] = L"";
  StringFromGUID2(subtype, text, 64);
  return Utf8(text);
}

// Takes the type; caps may be null.
void Add(FormatList* list, AM_MEDIA_TYPE* type, const VIDEO_STREAM_CONFIG_CAPS* caps) {
  VideoFormat format;
  if (DescribeMediaType(*type, &format)) {
    format.type = OwnMediaType(type);
    if (caps != nullptr) {
      format.hasCaps = true;
      format.caps = *caps;
    }
    list->formats.push_back(format);
  } else {
    DeleteMediaType(type);
  }
}

HRESULT ListFromStreamConfig(IAMStreamConfig* config, FormatList* list) {
  int count = 0, size = 0;
  HRESULT hr = config->GetNumberOfCapabilities(&count, &size);
  if (FAILED(hr)) return hr;
  // A pin that describes its caps in a smaller structure gets no caps read from it.
  const bool videoCaps = size >= static_cast<int>(sizeof(VIDEO_STREAM_CONFIG_CAPS));
  // At least one byte, so that data() points at real storage even when the pin reports size 0.
  std::vector<BYTE> caps(static_cast<size_t>(size > 0 ? size : 1));
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    // An entry that cannot be read or described is skipped, so a format's place in the list can
    // differ from its capability index.
    if (SUCCEEDED(config->GetStreamCaps(i, &type, caps.data())) && type != nullptr) {
      VIDEO_STREAM_CONFIG_CAPS read = {};
      if (videoCaps) std::memcpy(&read, caps.data(), sizeof(read));
      Add(list, type, videoCaps ? &read : nullptr);
    }
  }
  return S_OK;
}

HRESULT ListFromEnumerator(IPin* pin, FormatList* list) {
  ComPtr<IEnumMediaTypes> types;
  HRESULT hr = pin->EnumMediaTypes(&types);
  if (FAILED(hr)) return hr;
  AM_MEDIA_TYPE* type = nullptr;
  while (types->Next(1, &type, nullptr) == S_OK) Add(list, type, nullptr);
  return S_OK;
}

}  // namespace

std::shared_ptr<AM_MEDIA_TYPE> OwnMediaType(AM_MEDIA_TYPE* type) {
  return std::shared_ptr<AM_MEDIA_TYPE>(type, [](AM_MEDIA_TYPE* t) { DeleteMediaType(t); });
}

HRESULT ListPinFormats(IPin* pin, FormatList* list) {
  *list = FormatList();
  ComPtr<IAMStreamConfig> config;
  if (SUCCEEDED(pin->QueryInterface(IID_PPV_ARGS(&config)))) {
    // Set before the listing, so it holds even when that fails; a failure there does not fall back
    // to the enumerator.
    list->fromStreamConfig = true;
    return ListFromStreamConfig(config.Get(), list);
  }
  return ListFromEnumerator(pin, list);
}

// Fills the descriptive fields and leaves type, hasCaps and caps alone; on false nothing in
// *format is changed. Only FORMAT_VideoInfo blocks large enough for a VIDEOINFOHEADER are
// accepted, which is what makes the cast valid.
bool DescribeMediaType(const AM_MEDIA_TYPE& type, VideoFormat* format) {
  if (!IsEqualGUID(type.majortype, MEDIATYPE_Video) || type.pbFormat == nullptr) return false;
  const BITMAPINFOHEADER* header = nullptr;
  REFERENCE_TIME period = 0;
  if (IsEqualGUID(type.formattype, FORMAT_VideoInfo) && type.cbFormat >= sizeof(VIDEOINFOHEADER)) {
    const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
    header = &info->bmiHeader;
    period = info->AvgTimePerFrame;
  } else {
    return false;
  }
  format->subtype = SubtypeText(type.subtype);
  format->width = header->biWidth;
  format->height = header->biHeight;
  format->bitsPerPixel = header->biBitCount;
  // A period of 400000 units of 100 ns gives 25 fps; a missing one gives 0 instead of a division
  // by zero.
  format->framesPerSecond = period > 0 ? 1e7 / static_cast<double>(period) : 0;
  return true;
}

bool CurrentPinFormat(IPin* pin, VideoFormat* format) {
  ComPtr<IAMStreamConfig> config;
  AM_MEDIA_TYPE* current = nullptr;
  if (FAILED(pin->QueryInterface(IID_PPV_ARGS(&config))) || FAILED(config->GetFormat(&current)) || !current)
    return false;
  // Owned before it is described, so the type is freed with *format even when the description
  // fails.
  format->type = OwnMediaType(current);
  return DescribeMediaType(*format->type, format);
}

std::string DescribeFormat(const VideoFormat& format) {
  char text[128];
  std::snprintf(text, sizeof(text), "%s %ldx%ld %.2f fps (%d bit%s)", format.subtype.c_str(), format.width,
                std::labs(format.height), format.framesPerSecond, format.bitsPerPixel,
                format.height < 0 ? ", top-down" : "");
  return text;
}

bool SameSubtypeAndSize(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b) {
  VideoFormat first, second;
  return DescribeMediaType(a, &first) && DescribeMediaType(b, &second) && IsEqualGUID(a.subtype, b.subtype) &&
         first.width == second.width && std::labs(first.height) == std::labs(second.height);
}

}  // namespace tarncap
