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
  wchar_t text[64] = L"";
  StringFromGUID2(subtype, text, 64);
  return Utf8(text);
}

std::shared_ptr<AM_MEDIA_TYPE> Own(AM_MEDIA_TYPE* type) {
  return std::shared_ptr<AM_MEDIA_TYPE>(type, [](AM_MEDIA_TYPE* t) { DeleteMediaType(t); });
}

void Add(FormatList* list, AM_MEDIA_TYPE* type) {
  VideoFormat format;
  if (DescribeMediaType(*type, &format)) {
    format.type = Own(type);
    list->formats.push_back(format);
  } else {
    DeleteMediaType(type);
  }
}

HRESULT ListFromStreamConfig(IAMStreamConfig* config, FormatList* list) {
  int count = 0, size = 0;
  HRESULT hr = config->GetNumberOfCapabilities(&count, &size);
  if (FAILED(hr)) return hr;
  std::vector<BYTE> caps(static_cast<size_t>(size > 0 ? size : 1));
  for (int i = 0; i < count; ++i) {
    AM_MEDIA_TYPE* type = nullptr;
    if (SUCCEEDED(config->GetStreamCaps(i, &type, caps.data())) && type != nullptr) Add(list, type);
  }
  return S_OK;
}

HRESULT ListFromEnumerator(IPin* pin, FormatList* list) {
  ComPtr<IEnumMediaTypes> types;
  HRESULT hr = pin->EnumMediaTypes(&types);
  if (FAILED(hr)) return hr;
  AM_MEDIA_TYPE* type = nullptr;
  while (types->Next(1, &type, nullptr) == S_OK) Add(list, type);
  return S_OK;
}

bool ParseSize(const std::string& text, long* width, long* height) {
  char* end = nullptr;
  *width = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  *height = std::strtol(rest, &end, 10);
  return end != rest && *end == '\0';
}

bool Matches(const VideoFormat& format, const std::string& subtype, long width, long height) {
  if (!subtype.empty() && _stricmp(subtype.c_str(), format.subtype.c_str()) != 0) return false;
  if (width != 0 && (width != format.width || height != std::labs(format.height))) return false;
  return true;
}

}  // namespace

HRESULT ListPinFormats(IPin* pin, FormatList* list) {
  *list = FormatList();
  ComPtr<IAMStreamConfig> config;
  if (SUCCEEDED(pin->QueryInterface(IID_PPV_ARGS(&config)))) {
    list->fromStreamConfig = true;
    return ListFromStreamConfig(config.Get(), list);
  }
  return ListFromEnumerator(pin, list);
}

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
  format->framesPerSecond = period > 0 ? 1e7 / static_cast<double>(period) : 0;
  return true;
}

std::string DescribeFormat(const VideoFormat& format) {
  char text[128];
  std::snprintf(text, sizeof(text), "%s %ldx%ld %.2f fps (%d bit%s)", format.subtype.c_str(), format.width,
                std::labs(format.height), format.framesPerSecond, format.bitsPerPixel,
                format.height < 0 ? ", top-down" : "");
  return text;
}

int FindFormat(const FormatList& list, const std::string& selector) {
  char* end = nullptr;
  long index = std::strtol(selector.c_str(), &end, 10);
  if (!selector.empty() && *end == '\0')
    return index >= 1 && index <= static_cast<long>(list.formats.size()) ? static_cast<int>(index - 1) : -1;
  std::string subtype = selector, size;
  const size_t slash = selector.find('/');
  if (slash != std::string::npos) {
    subtype = selector.substr(0, slash);
    size = selector.substr(slash + 1);
  } else if (!selector.empty() && selector[0] >= '0' && selector[0] <= '9') {
    subtype.clear();
    size = selector;
  }
  long width = 0, height = 0;
  if (!size.empty() && !ParseSize(size, &width, &height)) return -1;
  for (size_t i = 0; i < list.formats.size(); ++i)
    if (Matches(list.formats[i], subtype, width, height)) return static_cast<int>(i);
  return -1;
}

HRESULT ApplyFormat(IPin* pin, const AM_MEDIA_TYPE& type) {
  ComPtr<IAMStreamConfig> config;
  if (FAILED(pin->QueryInterface(IID_PPV_ARGS(&config)))) return S_FALSE;
  return config->SetFormat(const_cast<AM_MEDIA_TYPE*>(&type));
}

}  // namespace tarncap
