// The formats a capture pin offers: IAMStreamConfig's capabilities when the pin has the
// interface, else its media type enumerator; and their descriptions.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <memory>
#include <string>
#include <vector>

namespace tarncap {

struct VideoFormat {
  std::shared_ptr<AM_MEDIA_TYPE> type;  // deleted with DeleteMediaType
  std::string subtype;                  // "RGB24", ... or the GUID
  long width = 0;
  long height = 0;  // negative for top-down images
  double framesPerSecond = 0;
  int bitsPerPixel = 0;
  bool hasCaps = false;  // the pin described the format's range in caps
  VIDEO_STREAM_CONFIG_CAPS caps = {};
};

struct FormatList {
  std::vector<VideoFormat> formats;
  bool fromStreamConfig = false;
};

HRESULT ListPinFormats(IPin* pin, FormatList* list);

// Shares a media type from the task allocator, deleted with DeleteMediaType.
std::shared_ptr<AM_MEDIA_TYPE> OwnMediaType(AM_MEDIA_TYPE* type);

// "RGB24 640x480 25.00 fps (24 bit)".
std::string DescribeFormat(const VideoFormat& format);
// The format of a connection or sample; false when it carries no video header.
bool DescribeMediaType(const AM_MEDIA_TYPE& type, VideoFormat* format);
// The format the pin produces now (IAMStreamConfig::GetFormat), its type kept in `type`; false
// when the pin cannot tell.
bool CurrentPinFormat(IPin* pin, VideoFormat* format);

// Both are video types of the same subtype and image size (a top-down image is the size of its
// bottom-up twin).
bool SameSubtypeAndSize(const AM_MEDIA_TYPE& a, const AM_MEDIA_TYPE& b);

}  // namespace tarncap
