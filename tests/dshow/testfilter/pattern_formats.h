// The formats of the pattern source, in its order of preference, and the media type of each.
#pragma once

#include <dshow.h>

#include "dshow/media_type.h"
#include "tests/dshow/testfilter/pattern_control.h"

struct PatternFormat {
  const GUID* subtype;
  WORD bits;
  LONG width;
  LONG height;
};

// The index in this table is the position that GetMediaType and SetFormat take, so reordering the
// rows changes what callers select.
inline const PatternFormat kPatternFormats[] = {
    {&MEDIASUBTYPE_RGB32, 32, 320, 240}, {&MEDIASUBTYPE_RGB24, 24, 320, 240}, {&MEDIASUBTYPE_RGB32, 32, 640, 480},
    {&MEDIASUBTYPE_RGB24, 24, 640, 480}, {&MEDIASUBTYPE_RGB32, 32, 160, 120}, {&MEDIASUBTYPE_RGB24, 24, 176, 144},
};
inline const int kPatternFormatCount = sizeof(kPatternFormats) / sizeof(kPatternFormats[0]);

inline HRESULT MakePatternType(const PatternFormat& format, CMediaType* type) {
  // The old format block is freed first, since initializing the type would otherwise lose the
  // pointer to it.
  FreeMediaType(*type);
  type->InitMediaType();
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type->AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  if (info == nullptr) return E_OUTOFMEMORY;
  info->rcSource = {0, 0, format.width, format.height};
  info->AvgTimePerFrame = kPatternFramePeriod;
  BITMAPINFOHEADER& header = info->bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = format.width;
  header.biHeight = format.height;
  header.biPlanes = 1;
  header.biBitCount = format.bits;
  header.biCompression = BI_RGB;
  // The size is computed from the header fields set above, so it has to come after them. For
  // 176x144 at 24 bits a row is 528 bytes and the image 76032.
  header.biSizeImage = GetBitmapSize(&header);
  // The ULL factors keep the product in 64 bits. For 320x240 at 32 bits, 307200 bytes a frame give
  // 73728073 bits per second.
  info->dwBitRate = static_cast<DWORD>(header.biSizeImage * 8ULL * 10000000ULL / kPatternFramePeriod);
  type->SetType(&MEDIATYPE_Video);
  type->SetSubtype(format.subtype);
  type->SetFormatType(&FORMAT_VideoInfo);
  type->SetTemporalCompression(FALSE);
  type->SetSampleSize(header.biSizeImage);
  return S_OK;
}
