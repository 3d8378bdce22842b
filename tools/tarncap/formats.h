// The formats a capture pin offers: IAMStreamConfig's capabilities when the pin has the
// interface, else its media type enumerator; and the choice of one of them.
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
};

struct FormatList {
  std::vector<VideoFormat> formats;
  bool fromStreamConfig = false;
};

HRESULT ListPinFormats(IPin* pin, FormatList* list);

// "RGB24 640x480 25.00 fps (24 bit)".
std::string DescribeFormat(const VideoFormat& format);
// The format of a connection or sample; false when it carries no video header.
bool DescribeMediaType(const AM_MEDIA_TYPE& type, VideoFormat* format);

// Index of the format the user named (see the --help text), or -1.
int FindFormat(const FormatList& list, const std::string& selector);

// Asks the pin for the format through IAMStreamConfig; S_FALSE when the pin has no such
// interface (the connection then asks for it), the pin's refusal otherwise.
HRESULT ApplyFormat(IPin* pin, const AM_MEDIA_TYPE& type);

}  // namespace tarncap
