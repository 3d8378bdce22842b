// Writing media types to the trace, field by field (category 0x4000).
#pragma once

#include <windows.h>
#include <strmif.h>

// Sections of a dump: 0x1 type, 0x2 root fields, 0x4 format, 0x8 VIDEOINFOHEADER details,
// 0x10 BITMAPINFOHEADER details, 0x20 compact view. 0 means all six.
class MediaTypeDumper {
 public:
  void Dump(const char* label, const AM_MEDIA_TYPE* type, DWORD sections);
  void DumpCompare(const char* label, const AM_MEDIA_TYPE* first, const AM_MEDIA_TYPE* second, DWORD sections);

  // The process-wide dumper, made on first use.
  static MediaTypeDumper& Instance();
};

void DumpMediaType(const char* label, const AM_MEDIA_TYPE* type, DWORD sections);
void DumpMediaTypeCompare(const char* label, const AM_MEDIA_TYPE* first, const AM_MEDIA_TYPE* second, DWORD sections);
