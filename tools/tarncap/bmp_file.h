// BMP files from video frames: RGB frames as they are (8-bit with the format's palette or grey,
// 16-bit with their bit fields), UYVY converted to 24-bit RGB.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <string>

#include "tools/tarncap/frame_tap.h"

namespace tarncap {

// Writes one frame of the video type to path; S_OK or the reason it could not.
HRESULT WriteBmpFile(const std::wstring& path, const AM_MEDIA_TYPE& type, const BYTE* data, long size);

// Writes each frame to "<prefix>_000001.bmp", "<prefix>_000002.bmp", ... or, with numbered false,
// the first frame to the prefix itself.
class BmpSeriesWriter : public FrameConsumer {
 public:
  BmpSeriesWriter(const std::wstring& prefix, bool numbered) : m_prefix(prefix), m_numbered(numbered) {}
  HRESULT OnFrame(const AM_MEDIA_TYPE& type, const BYTE* data, long size) override;
  std::wstring PathOf(long number) const;

 private:
  std::wstring m_prefix;
  bool m_numbered;
  long m_written = 0;
};

}  // namespace tarncap
