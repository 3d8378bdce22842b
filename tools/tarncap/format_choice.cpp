/*
 * Turns the user's format text into one entry of the pin's list and asks the pin for it.
 * PickFormat parses the text into a Selector, then takes an entry by number, by subtype and size,
 * or by resizing one whose caps range holds the size. The listed formats stay unchanged, because a
 * resized one gets its own copy of the media type. ApplyFormat hands a media type to the pin.
 */
#include "tools/tarncap/format_choice.h"

#include <wrl/client.h>

#include <cstdlib>
#include <cstring>

#include "dshow/media_type.h"

using Microsoft::WRL::ComPtr;

namespace tarncap {
namespace {

struct Selector {
  long number = 0;  // 1-based; 0 when the selector names a subtype or size
  std::string subtype;
  long width = 0;  // 0: any size
  long height = 0;
};

bool ParseSize(const std::string& text, long* width, long* height) {
  char* end = nullptr;
  *width = std::strtol(text.c_str(), &end, 10);
  // For "640x480" the first number stops at the x, and the second must run to the end of the text,
  // so "640x480p" fails.
  if (end == text.c_str() || (*end != 'x' && *end != 'X')) return false;
  const char* rest = end + 1;
  *height = std::strtol(rest, &end, 10);
  return end != rest && *end == '\0' && *width > 0 && *height > 0;
}

bool ParseSelector(const std::string& text, Selector* selector) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (*end == '\0') {
    selector->number = number;
    return number >= 1;
  }
  std::string size;
  const size_t slash = text.find('/');
  if (slash != std::string::npos) {
    selector->subtype = text.substr(0, slash);
    size = text.substr(slash + 1);
  } else if (text[0] >= '0' && text[0] <= '9') {
    // A leading digit marks a size, so "640x480" needs no slash; other text without one is taken
    // as a subtype.
    size = text;
  } else {
    selector->subtype = text;
  }
  // An empty size is valid: "RGB24/" means the same as "RGB24".
  return size.empty() || ParseSize(size, &selector->width, &selector->height);
}

bool SubtypeFits(const VideoFormat& format, const Selector& selector) {
  return selector.subtype.empty() || _stricmp(selector.subtype.c_str(), format.subtype.c_str()) == 0;
}

bool SizeIs(const VideoFormat& format, const Selector& selector) {
  return selector.width == 0 || (selector.width == format.width && selector.height == std::labs(format.height));
}

bool RangeHolds(const VideoFormat& format, const Selector& selector) {
  const VIDEO_STREAM_CONFIG_CAPS& caps = format.caps;
  return format.hasCaps && selector.width >= caps.MinOutputSize.cx && selector.width <= caps.MaxOutputSize.cx &&
         selector.height >= caps.MinOutputSize.cy && selector.height <= caps.MaxOutputSize.cy;
}

// The format at another size, its image and sample sizes to match; the orientation stays. False
// when out of memory.
bool Resize(const VideoFormat& format, long width, long height, VideoFormat* resized) {
  // A copied shared pointer would still refer to the listed type, so the edits below go to a fresh
  // copy. The cast relies on DescribeMediaType having accepted the listed type, which guarantees a
  // whole VIDEOINFOHEADER.
  AM_MEDIA_TYPE* copy = CreateMediaType(format.type.get());
  if (copy == nullptr) return false;
  *resized = format;
  resized->type = OwnMediaType(copy);
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(copy->pbFormat);
  BITMAPINFOHEADER& header = info->bmiHeader;
  header.biWidth = width;
  header.biHeight = header.biHeight < 0 ? -height : height;
  // Needs the new width and height already in the header.
  header.biSizeImage = GetBitmapSize(&header);
  copy->lSampleSize = header.biSizeImage;
  // Empty rectangles: the whole image, whatever its size.
  info->rcSource = RECT();
  info->rcTarget = RECT();
  resized->width = width;
  resized->height = header.biHeight;
  return true;
}

}  // namespace

bool PickFormat(const FormatList& list, const std::string& text, VideoFormat* picked) {
  Selector selector;
  if (!ParseSelector(text, &selector)) return false;
  if (selector.number != 0) {
    if (selector.number > static_cast<long>(list.formats.size())) return false;
    *picked = list.formats[static_cast<size_t>(selector.number - 1)];
    return true;
  }
  for (const auto& format : list.formats) {
    if (SubtypeFits(format, selector) && SizeIs(format, selector)) {
      *picked = format;
      return true;
    }
  }
  // A selector without a size finds nothing here: a format of its subtype would already have been
  // taken above, so Resize gets a real width and height.
  for (const auto& format : list.formats)
    if (SubtypeFits(format, selector) && RangeHolds(format, selector))
      return Resize(format, selector.width, selector.height, picked);
  return false;
}

HRESULT ApplyFormat(IPin* pin, const AM_MEDIA_TYPE& type) {
  ComPtr<IAMStreamConfig> config;
  // S_FALSE is a success code, so FAILED alone does not tell it from an accepted format.
  if (FAILED(pin->QueryInterface(IID_PPV_ARGS(&config)))) return S_FALSE;
  return config->SetFormat(const_cast<AM_MEDIA_TYPE*>(&type));
}

}  // namespace tarncap
