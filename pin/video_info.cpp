/*
 * Fills and reads the VIDEOINFO block behind a media type. _FillVideoInfo first proves in 64-bit
 * arithmetic that the image fits, then writes the header and, behind it, the masks or palette that
 * the subtype calls for. The subtype tables at the top drive the compression code and the colour
 * table alike, so both follow from one entry. There is no shared state; the methods work only on
 * what the caller passes.
 */
#include "pin/video_info.h"

#include <dshow.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "diag/trace.h"

// 88 header bytes plus 12 for the masks and 1024 for the palette make 1124, which the 8-byte
// alignment of the frame time rounds up to 1128.
static_assert(CVideoInfo::kFormatSize == 1128, "a VIDEOINFO block is 1128 bytes");
static_assert(CVideoInfo::kHeaderSize == 88, "the colour table follows the 88-byte header");

namespace {

constexpr const char kFill[] = "CTarnCaptureStream::_FillVideoInfo";
constexpr double kUnitsPerSecond = 10000000.0;
constexpr DWORD kPaletteEntries = 256;
// Image and sample sizes stay within what a signed 32-bit sample size can carry.
constexpr int64_t kMaxBytes = 0x7FFFFFFF;

struct Masks {
  const GUID* subtype;
  DWORD red, green, blue;
};
// A subtype added here gets BI_BITFIELDS, its masks behind the header and a larger ColourTableEnd.
const Masks kBitFields[] = {
    {&MEDIASUBTYPE_RGB565, 0xF800, 0x07E0, 0x001F},
    {&MEDIASUBTYPE_RGB555, 0x7C00, 0x03E0, 0x001F},
};

// Packed YUV subtypes carry their FOURCC and keep the colour table area as it was.
const GUID* const kFourccSubtypes[] = {&MEDIASUBTYPE_UYVY, &MEDIASUBTYPE_YUY2};

const Masks* BitFieldsOf(const GUID& subtype) {
  for (const Masks& masks : kBitFields)
    if (IsEqualGUID(*masks.subtype, subtype)) return &masks;
  return nullptr;
}

bool IsFourcc(const GUID& subtype) {
  for (const GUID* fourcc : kFourccSubtypes)
    if (IsEqualGUID(*fourcc, subtype)) return true;
  return false;
}

// A rate that is not a positive finite number (a failed query, 0, or the "as fast as possible"
// infinity) has no frame time and no bit rate.
bool IsUsableRate(double rate) { return rate > 0.0 && std::isfinite(rate); }

REFERENCE_TIME FrameTimeOf(double rate) {
  if (!IsUsableRate(rate)) return 0;
  const double units = kUnitsPerSecond / rate;
  // As a double the largest REFERENCE_TIME rounds up to 2^63, one more than fits, hence >= in the
  // test below. Ordinary rates are truncated: 30 frames per second give 333333.
  const double limit = static_cast<double>(std::numeric_limits<REFERENCE_TIME>::max());
  return units >= limit ? std::numeric_limits<REFERENCE_TIME>::max() : static_cast<REFERENCE_TIME>(units);
}

// Bits per second of the unpadded image, held at the largest value the field takes.
DWORD BitRateOf(DWORD imageBytes, double rate) {
  if (!IsUsableRate(rate)) return 0;
  // Computed as a double so that it cannot wrap: 20155392 bytes at 30 frames per second are
  // 4837294080 bits, which is held at 0xFFFFFFFF.
  const double bits = 8.0 * imageBytes * rate;
  return bits >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<DWORD>(bits);
}

void WriteGreyPalette(BYTE* table) {
  for (DWORD i = 0; i < kPaletteEntries; ++i) {
    const BYTE level = static_cast<BYTE>(i);
    const RGBQUAD entry = {level, level, level, 0};
    std::memcpy(table + i * sizeof(RGBQUAD), &entry, sizeof(entry));
  }
}

// Writes only what fits into the `room` bytes behind the header.
void WriteColourTable(BYTE* table, ULONG room, const GUID& subtype) {
  // Masks need 12 bytes of room, the palette 1024; with less, the area stays as it was. The
  // palette is written for every other subtype that is not a FOURCC one, although biClrUsed
  // announces it for RGB8 only.
  if (const Masks* masks = BitFieldsOf(subtype)) {
    const DWORD values[3] = {masks->red, masks->green, masks->blue};
    if (room >= sizeof(values)) std::memcpy(table, values, sizeof(values));
  } else if (!IsFourcc(subtype) && room >= kPaletteEntries * sizeof(RGBQUAD)) {
    WriteGreyPalette(table);
  }
}

DWORD CompressionOf(const GUID& subtype) {
  if (BitFieldsOf(subtype) != nullptr) return BI_BITFIELDS;
  // The first field of such a subtype GUID is the FOURCC itself.
  if (IsFourcc(subtype)) return subtype.Data1;
  return BI_RGB;
}

}  // namespace

bool CVideoInfo::_FillVideoInfo(BYTE* block, ULONG blockSize, const GUID& subtype, LONG width, LONG height,
                                WORD bitsPerPixel, double framesPerSecond, DWORD traceNumber) {
  if (block == nullptr) {
    Trace(kTraceError, "{%d} %s: ERROR: Bad input: format block==NULL!\n", traceNumber, kFill);
    return false;
  }
  if (blockSize < kHeaderSize) {
    std::memset(block, 0, blockSize);
    Trace(kTraceError, "{%d} %s: Invalid format size! (cbFormat==%d)\n", traceNumber, kFill, blockSize);
    return false;
  }
  // Widened before negating, because the smallest LONG has no positive counterpart in 32 bits.
  const int64_t absHeight = height < 0 ? -static_cast<int64_t>(height) : height;
  // The width is tested first, which keeps the division from dividing by zero. Bounding the pixel
  // count this way also keeps the products below within 64 bits.
  const bool describable = width > 0 && height != 0 && absHeight <= kMaxBytes / width;
  const int64_t imageBytes = describable ? width * absHeight * ((bitsPerPixel + 7) / 8) : 0;
  // Rows rounded up to 4 bytes: 750 pixels of 8 bits take 752. This size serves only the limit
  // check; biSizeImage gets the unpadded one.
  const int64_t paddedBytes =
      describable ? ((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32) * 4 * absHeight : 0;
  if (!describable || paddedBytes > kMaxBytes || imageBytes > kMaxBytes) {
    std::memset(block, 0, blockSize);
    Trace(kTraceError, "{%d} %s: ERROR: Bad input: invalid image size! (w==%d, h==%d, bpp==%d)\n", traceNumber, kFill,
          width, height, bitsPerPixel);
    return false;
  }

  VIDEOINFOHEADER header;
  // Copied in first because the two pixels-per-metre fields are not assigned below and keep the
  // block's values.
  std::memcpy(&header, block, sizeof(header));
  // The rectangle takes the height without its sign, while biHeight keeps the sign that marks a
  // top-down image.
  header.rcSource = {0, 0, width, static_cast<LONG>(absHeight)};
  header.rcTarget = {0, 0, 0, 0};
  header.dwBitErrorRate = 0;
  header.AvgTimePerFrame = FrameTimeOf(framesPerSecond);
  BITMAPINFOHEADER& bmi = header.bmiHeader;
  bmi.biSize = sizeof(BITMAPINFOHEADER);
  bmi.biWidth = width;
  bmi.biHeight = height;
  bmi.biPlanes = 1;
  bmi.biBitCount = bitsPerPixel;
  bmi.biCompression = CompressionOf(subtype);
  bmi.biSizeImage = static_cast<DWORD>(imageBytes);
  bmi.biClrUsed = IsEqualGUID(subtype, MEDIASUBTYPE_RGB8) ? kPaletteEntries : 0;
  bmi.biClrImportant = 0;
  // Needs biSizeImage, so it follows that assignment.
  header.dwBitRate = BitRateOf(bmi.biSizeImage, framesPerSecond);
  std::memcpy(block, &header, sizeof(header));

  const ULONG tableStart = offsetof(VIDEOINFOHEADER, bmiHeader) + bmi.biSize;
  // The room cannot wrap below zero, since blocks shorter than the 88-byte header were refused
  // above.
  WriteColourTable(block + tableStart, blockSize - tableStart, subtype);
  return true;
}

// The frame time is stored as given, not derived from the rate, so the caller must pass a matching
// pair. biSizeImage must already be set.
void CVideoInfo::SetRate(VIDEOINFOHEADER* header, REFERENCE_TIME frameTime, double framesPerSecond) {
  header->AvgTimePerFrame = frameTime;
  header->dwBitRate = BitRateOf(header->bmiHeader.biSizeImage, framesPerSecond);
}

// Gives 100 bytes for RGB565 and RGB555, 1112 for RGB8 and 88 for the rest.
ULONG CVideoInfo::ColourTableEnd(const GUID& subtype) {
  if (BitFieldsOf(subtype) != nullptr) return kHeaderSize + 3 * sizeof(DWORD);
  if (IsEqualGUID(subtype, MEDIASUBTYPE_RGB8)) return kHeaderSize + kPaletteEntries * sizeof(RGBQUAD);
  return kHeaderSize;
}

LONG CVideoInfo::OrientedHeight(LONG height, bool useAbsHeight, bool useNegHeight) {
  if (height == std::numeric_limits<LONG>::min()) return height;  // no positive twin; the fill refuses it
  // With both flags, 480 and -480 each end as -480; with useNegHeight alone, -480 becomes 480.
  LONG oriented = useAbsHeight && height < 0 ? -height : height;
  return useNegHeight ? -oriented : oriented;
}

const VIDEOINFOHEADER* CVideoInfo::Header(const AM_MEDIA_TYPE& type) {
  // Only the pointer and the size are tested, not the format type, so the caller must know that
  // the block starts with a VIDEOINFOHEADER. The result points into the type's own block and lives
  // no longer than it.
  if (type.pbFormat == nullptr || type.cbFormat < kHeaderSize) return nullptr;
  return reinterpret_cast<const VIDEOINFOHEADER*>(type.pbFormat);
}
