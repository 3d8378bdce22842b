/*
 * Turns one video frame and its media type into a complete BMP file. ToBmp checks the type, fills
 * the info header and any palette or bit masks, and points at the pixels, either in the caller's
 * buffer or in a converted copy for UYVY. WriteBmpFile then writes file header, info header, extra
 * table and pixels in that order. BmpSeriesWriter calls it once per frame and keeps the count from
 * which the numbered names are made.
 */
#include "tools/tarncap/bmp_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tarncap {
namespace {

// Bytes per line, rounded up to a multiple of four as BMP lines require: 5 pixels of 24 bits are
// 120 bits, (120 + 31) / 32 gives 4 double words, so 16 bytes.
LONG Stride(LONG width, int bits) { return ((width * bits + 31) / 32) * 4; }

BYTE Clamp(int value) { return static_cast<BYTE>(std::min(255, std::max(0, value))); }

// UYVY (U0 Y0 V0 Y1) lines, top-down, into a bottom-up 24-bit BGR image.
std::vector<BYTE> UyvyToBgr(const BYTE* data, LONG width, LONG height) {
  const LONG inStride = width * 2, outStride = Stride(width, 24);
  std::vector<BYTE> out(static_cast<size_t>(outStride) * height, 0);
  for (LONG y = 0; y < height; ++y) {
    const BYTE* in = data + static_cast<size_t>(y) * inStride;
    // The first input line lands in the last output line, which turns the top-down picture into
    // the bottom-up order that a positive biHeight stands for.
    BYTE* line = out.data() + static_cast<size_t>(height - 1 - y) * outStride;
    // Two pixels share one U and V, so they are converted in pairs; with an odd width the last
    // column keeps the zero fill.
    for (LONG x = 0; x + 1 < width; x += 2, in += 4) {
      const int u = in[0] - 128, v = in[2] - 128;
      for (int k = 0; k < 2; ++k) {
        // Fixed-point arithmetic scaled by 256, with 128 added to round before the shift. With
        // neutral chroma, Y = 235 gives (219 * 298 + 128) >> 8 = 255 and Y = 16 gives 0; Y = 255
        // would give 278, which is why the results are clamped.
        const int c = (in[1 + 2 * k] - 16) * 298;
        BYTE* px = line + (x + k) * 3;
        px[0] = Clamp((c + 516 * u + 128) >> 8);
        px[1] = Clamp((c - 100 * u - 208 * v + 128) >> 8);
        px[2] = Clamp((c + 409 * v + 128) >> 8);
      }
    }
  }
  return out;
}

// The parts of a BMP file after its file header. pixels owns nothing: it points into the caller's
// frame or into converted, so the frame must outlive this struct, and a copy of the struct would
// still point into the original's buffer.
struct BmpImage {
  BITMAPINFOHEADER header = {};
  std::vector<BYTE> extra;  // palette or bit fields
  const BYTE* pixels = nullptr;
  size_t pixelBytes = 0;
  std::vector<BYTE> converted;
};

HRESULT ToBmp(const AM_MEDIA_TYPE& type, const BYTE* data, long size, BmpImage* image) {
  if (!IsEqualGUID(type.formattype, FORMAT_VideoInfo) || type.pbFormat == nullptr ||
      type.cbFormat < sizeof(VIDEOINFOHEADER) || data == nullptr || size <= 0)
    return VFW_E_INVALIDMEDIATYPE;
  const auto* info = reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
  const BITMAPINFOHEADER& in = info->bmiHeader;
  // A negative biHeight means top-down lines. Sizes need the absolute value, while an RGB frame's
  // header keeps its sign because its lines are written unchanged.
  const LONG width = in.biWidth, height = std::labs(in.biHeight);
  if (width <= 0 || height <= 0) return VFW_E_INVALIDMEDIATYPE;
  image->header = in;
  image->header.biSize = sizeof(BITMAPINFOHEADER);
  if (IsEqualGUID(type.subtype, MEDIASUBTYPE_UYVY)) {
    if (static_cast<size_t>(size) < static_cast<size_t>(width) * 2 * height) return E_INVALIDARG;
    image->converted = UyvyToBgr(data, width, height);
    image->header.biHeight = height;
    image->header.biBitCount = 24;
    image->header.biCompression = BI_RGB;
  } else if (in.biCompression != BI_RGB && in.biCompression != BI_BITFIELDS) {
    return VFW_E_INVALIDMEDIATYPE;
  }
  // Read from the output header, not the input one, so a converted UYVY frame counts as 24 bits
  // here.
  const int bits = image->header.biBitCount;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return VFW_E_INVALIDMEDIATYPE;
  const size_t needed = static_cast<size_t>(Stride(width, bits)) * height;
  if (image->converted.empty()) {
    // A buffer longer than the picture is accepted; just the needed bytes are written.
    if (static_cast<size_t>(size) < needed) return E_INVALIDARG;
    image->pixels = data;
  } else {
    image->pixels = image->converted.data();
  }
  image->pixelBytes = needed;
  image->header.biSizeImage = static_cast<DWORD>(needed);
  const BYTE* tail = type.pbFormat + sizeof(VIDEOINFOHEADER);
  const size_t tailBytes = type.cbFormat - sizeof(VIDEOINFOHEADER);
  if (bits == 8) {
    image->header.biClrUsed = 256;
    image->extra.resize(256 * sizeof(RGBQUAD));
    // The format's palette is taken only if all 256 entries are there. Otherwise entry i becomes
    // grey i, with the fourth byte left 0 by resize: entry 128 is 80 80 80 00 in hex.
    if (tailBytes >= image->extra.size()) {
      std::copy(tail, tail + image->extra.size(), image->extra.begin());
    } else {
      for (int i = 0; i < 256; ++i) std::fill_n(image->extra.begin() + i * 4, 3, static_cast<BYTE>(i));
    }
  } else if (image->header.biCompression == BI_BITFIELDS) {
    // BI_BITFIELDS needs its three colour masks, 12 bytes, between header and pixels; a shorter
    // format block is refused.
    image->extra.assign(tail, tail + std::min<size_t>(tailBytes, 3 * sizeof(DWORD)));
    if (image->extra.size() < 3 * sizeof(DWORD)) return VFW_E_INVALIDMEDIATYPE;
  }
  return S_OK;
}

}  // namespace

HRESULT WriteBmpFile(const std::wstring& path, const AM_MEDIA_TYPE& type, const BYTE* data, long size) {
  BmpImage image;
  // Converted before the file is opened, so a refused frame neither creates a file nor truncates
  // an existing one.
  HRESULT hr = ToBmp(type, data, size, &image);
  if (FAILED(hr)) return hr;
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  // The pixels start after both headers and the table: 14 + 40 = 54 bytes for 24-bit, 14 + 40 +
  // 1024 = 1078 for 8-bit.
  file.bfOffBits = static_cast<DWORD>(sizeof(file) + sizeof(image.header) + image.extra.size());
  file.bfSize = static_cast<DWORD>(file.bfOffBits + image.pixelBytes);
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return HRESULT_FROM_WIN32(GetLastError());
  const struct {
    const void* bytes;
    size_t count;
  } parts[] = {{&file, sizeof(file)},
               {&image.header, sizeof(image.header)},
               {image.extra.data(), image.extra.size()},
               {image.pixels, image.pixelBytes}};
  hr = S_OK;
  for (const auto& part : parts) {
    DWORD written = 0;
    if (part.count != 0 &&
        (!WriteFile(handle, part.bytes, static_cast<DWORD>(part.count), &written, nullptr) || written != part.count)) {
      hr = HRESULT_FROM_WIN32(GetLastError());
      // A short write can come without an error code, which would read as success here, so it is
      // reported as a full medium.
      if (SUCCEEDED(hr)) hr = STG_E_MEDIUMFULL;
      break;
    }
  }
  CloseHandle(handle);
  return hr;
}

std::wstring BmpSeriesWriter::PathOf(long number) const {
  if (!m_numbered) return m_prefix;
  wchar_t suffix[32];
  swprintf(suffix, 32, L"_%06ld.bmp", number);
  return m_prefix + suffix;
}

// The number advances only on success, so a failed frame's name is used again by the next one.
// Without numbering the path stays the same and a later frame replaces the earlier file.
HRESULT BmpSeriesWriter::OnFrame(const AM_MEDIA_TYPE& type, const BYTE* data, long size) {
  HRESULT hr = WriteBmpFile(PathOf(m_written + 1), type, data, size);
  if (SUCCEEDED(hr)) ++m_written;
  return hr;
}

}  // namespace tarncap
