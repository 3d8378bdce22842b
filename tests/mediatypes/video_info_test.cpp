// The VIDEOINFO block: header fields, bit masks and grey palette, and the blocks it refuses.
#include <gtest/gtest.h>

#include <dshow.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "pin/video_info.h"
#include "tests/mediatypes/mediatypes_fixture.h"

namespace {

using mediatypes_test::HasGreyPalette;
using mediatypes_test::TraceCapture;

// Calls CVideoInfo's static functions directly on plain byte blocks and reads the result back as a
// VIDEOINFO. A table of cases drives the accepted formats, pairing the inputs with the header
// values they must produce. Bytes behind the header are set to kFill beforehand, so a byte that
// still holds it shows that nothing was written there. The refusal tests use the same fill and
// also catch the trace output, where the number passed as last argument appears in braces. The
// height rule is tested by itself, without a block.
constexpr BYTE kFill = 0xAB;
const double kInfinity = std::numeric_limits<double>::infinity();

// What must stand behind the header. Grey is expected even for 24 and 32 bit RGB, where biClrUsed
// is 0; the masks take its place for 16 bit RGB.
enum class Table { Grey, Masks565, Masks555, Untouched };

struct FillCase {
  const char* name;
  const GUID* subtype;
  LONG width, height;
  WORD bits;
  double fps;
  DWORD compression, clrUsed, sizeImage;
  REFERENCE_TIME frameTime;
  DWORD bitRate;
  Table table;
};

// Worked for Rgb32: 640 * 480 * 4 bytes give sizeImage 1228800, times 8 bits and 25 frames gives
// bitRate 245760000, and 10000000 / 25 gives frameTime 400000 in units of 100 ns. Fractions are
// cut, not rounded: 60 fps gives 166666. A zero, negative or infinite rate yields 0 for frame time
// and bit rate, while the image size is still filled in. BitRateHeldAtLimit would need 9674588160,
// more than a DWORD holds.
const FillCase kFillCases[] = {
    {"Rgb32", &MEDIASUBTYPE_RGB32, 640, 480, 32, 25.0, BI_RGB, 0, 1228800, 400000, 245760000, Table::Grey},
    {"Rgb24TopDown", &MEDIASUBTYPE_RGB24, 640, -480, 24, 25.0, BI_RGB, 0, 921600, 400000, 184320000, Table::Grey},
    {"Rgb565", &MEDIASUBTYPE_RGB565, 638, 480, 16, 30.0, BI_BITFIELDS, 0, 612480, 333333, 146995200, Table::Masks565},
    {"Rgb555", &MEDIASUBTYPE_RGB555, 320, 240, 16, 10.0, BI_BITFIELDS, 0, 153600, 1000000, 12288000, Table::Masks555},
    {"Rgb8", &MEDIASUBTYPE_RGB8, 1280, 1024, 8, 12.5, BI_RGB, 256, 1310720, 800000, 131072000, Table::Grey},
    {"Uyvy", &MEDIASUBTYPE_UYVY, 640, 480, 16, 25.0, MAKEFOURCC('U', 'Y', 'V', 'Y'), 0, 614400, 400000, 122880000,
     Table::Untouched},
    {"Yuy2", &MEDIASUBTYPE_YUY2, 640, 480, 16, 25.0, MAKEFOURCC('Y', 'U', 'Y', '2'), 0, 614400, 400000, 122880000,
     Table::Untouched},
    // Eight bits per byte of the image: the rate of a large sensor is held at the field's limit.
    {"BitRateHeldAtLimit", &MEDIASUBTYPE_RGB32, 2592, 1944, 32, 60.0, BI_RGB, 0, 20155392, 166666, 0xFFFFFFFF,
     Table::Grey},
    {"UnknownModeHasNoBits", &GUID_NULL, 640, 480, 0, 25.0, BI_RGB, 0, 0, 400000, 0, Table::Grey},
    {"NoRate", &MEDIASUBTYPE_RGB24, 640, 480, 24, 0.0, BI_RGB, 0, 921600, 0, 0, Table::Grey},
    {"FailedRateQuery", &MEDIASUBTYPE_RGB24, 640, 480, 24, -1.0, BI_RGB, 0, 921600, 0, 0, Table::Grey},
    {"InfiniteRate", &MEDIASUBTYPE_RGB24, 640, 480, 24, kInfinity, BI_RGB, 0, 921600, 0, 0, Table::Grey},
};

class FillVideoInfo : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillVideoInfo, WritesHeaderAndColourTable) {
  const FillCase& c = GetParam();
  std::vector<BYTE> block(CVideoInfo::kFormatSize, 0);
  // Only the part behind the header gets the fill, so the table checks below can tell written
  // bytes from untouched ones.
  std::memset(block.data() + CVideoInfo::kHeaderSize, kFill, block.size() - CVideoInfo::kHeaderSize);
  ASSERT_TRUE(CVideoInfo::_FillVideoInfo(block.data(), static_cast<ULONG>(block.size()), *c.subtype, c.width, c.height,
                                         c.bits, c.fps, 7));
  const VIDEOINFO& info = *reinterpret_cast<const VIDEOINFO*>(block.data());
  const LONG absHeight = c.height < 0 ? -c.height : c.height;
  EXPECT_EQ(info.rcSource.left, 0);
  EXPECT_EQ(info.rcSource.top, 0);
  EXPECT_EQ(info.rcSource.right, c.width);
  // The source rectangle takes the height without its sign while biHeight keeps it: Rgb24TopDown
  // expects bottom 480 here and biHeight -480 below.
  EXPECT_EQ(info.rcSource.bottom, absHeight);
  EXPECT_TRUE(IsRectEmpty(&info.rcTarget) && info.rcTarget.left == 0 && info.rcTarget.right == 0);
  EXPECT_EQ(info.dwBitRate, c.bitRate);
  EXPECT_EQ(info.dwBitErrorRate, 0u);
  EXPECT_EQ(info.AvgTimePerFrame, c.frameTime);
  const BITMAPINFOHEADER& bmi = info.bmiHeader;
  EXPECT_EQ(bmi.biSize, 40u);
  EXPECT_EQ(bmi.biWidth, c.width);
  EXPECT_EQ(bmi.biHeight, c.height);
  EXPECT_EQ(bmi.biPlanes, 1);
  EXPECT_EQ(bmi.biBitCount, c.bits);
  EXPECT_EQ(bmi.biCompression, c.compression);
  EXPECT_EQ(bmi.biSizeImage, c.sizeImage);
  EXPECT_EQ(bmi.biXPelsPerMeter, 0);
  EXPECT_EQ(bmi.biYPelsPerMeter, 0);
  EXPECT_EQ(bmi.biClrUsed, c.clrUsed);
  EXPECT_EQ(bmi.biClrImportant, 0u);
  switch (c.table) {
    case Table::Grey:
      EXPECT_TRUE(HasGreyPalette(info));
      break;
    case Table::Masks565:
    case Table::Masks555: {
      const DWORD red = c.table == Table::Masks565 ? 0xF800 : 0x7C00;
      const DWORD green = c.table == Table::Masks565 ? 0x07E0 : 0x03E0;
      EXPECT_EQ(info.dwBitMasks[0], red);
      EXPECT_EQ(info.dwBitMasks[1], green);
      EXPECT_EQ(info.dwBitMasks[2], 0x001Fu);
      // Three DWORD masks take 12 bytes; the byte after them must still be kFill, so no palette
      // follows the masks.
      EXPECT_EQ(block[CVideoInfo::kHeaderSize + 12], kFill);
      break;
    }
    case Table::Untouched:
      for (size_t i = CVideoInfo::kHeaderSize; i < block.size(); ++i) ASSERT_EQ(block[i], kFill) << "byte " << i;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FillVideoInfo, ::testing::ValuesIn(kFillCases),
                         [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

class FillVideoInfoRefusal : public ::testing::Test {
 protected:
  void SetUp() override { diag::SetTraceSink(&trace, 0xFFFFFFFF); }
  void TearDown() override { diag::SetTraceSink(nullptr, 0); }
  TraceCapture trace;
};

TEST_F(FillVideoInfoRefusal, BlockBelowTheHeaderIsZeroedAndReported) {
  std::vector<BYTE> block(CVideoInfo::kFormatSize, kFill);
  // 87 is one byte short of the header. The block itself is allocated in full, so byte 87 can show
  // that the clearing stops at the size passed in.
  EXPECT_FALSE(CVideoInfo::_FillVideoInfo(block.data(), 87, MEDIASUBTYPE_RGB24, 640, 480, 24, 25.0, 3));
  for (size_t i = 0; i < 87; ++i) ASSERT_EQ(block[i], 0) << "byte " << i;
  EXPECT_EQ(block[87], kFill);
  EXPECT_TRUE(trace.Contains("{3} CTarnCaptureStream::_FillVideoInfo: Invalid format size! (cbFormat==87)"));
  EXPECT_FALSE(CVideoInfo::_FillVideoInfo(nullptr, 1128, MEDIASUBTYPE_RGB24, 640, 480, 24, 25.0, 3));
}

TEST_F(FillVideoInfoRefusal, HeaderOnlyBlockGetsNoColourTable) {
  std::vector<BYTE> block(CVideoInfo::kFormatSize, 0);
  std::memset(block.data() + CVideoInfo::kHeaderSize, kFill, block.size() - CVideoInfo::kHeaderSize);
  ASSERT_TRUE(CVideoInfo::_FillVideoInfo(block.data(), CVideoInfo::kHeaderSize, MEDIASUBTYPE_RGB8, 64, 48, 8, 25.0, 3));
  // biClrUsed still announces 256 colours although the block has no room for them.
  EXPECT_EQ(reinterpret_cast<const VIDEOINFOHEADER*>(block.data())->bmiHeader.biClrUsed, 256u);
  for (size_t i = CVideoInfo::kHeaderSize; i < block.size(); ++i) ASSERT_EQ(block[i], kFill) << "byte " << i;
}

struct SizeCase {
  LONG width, height;
  WORD bits;
};
// Zero or negative width, zero height, and sizes whose byte count passes 32 bits: 65536 * 65536 *
// 4 is 17179869184, which would wrap to 0 in a DWORD. The last height, -2147483648, has no
// positive counterpart in a LONG, so plain negation cannot give its magnitude.
const SizeCase kUndescribableSizes[] = {
    {0, 480, 24},
    {-640, 480, 24},
    {640, 0, 24},
    {65536, 65536, 32},
    {0x7FFFFFFF, 0x7FFFFFFF, 8},
    {640, LONG(0x80000000), 8},
};

TEST_F(FillVideoInfoRefusal, SizesNoBitmapCanCarryAreZeroedAndReported) {
  for (const SizeCase& c : kUndescribableSizes) {
    std::vector<BYTE> block(CVideoInfo::kFormatSize, kFill);
    EXPECT_FALSE(CVideoInfo::_FillVideoInfo(block.data(), static_cast<ULONG>(block.size()), MEDIASUBTYPE_RGB32, c.width,
                                            c.height, c.bits, 25.0, 4))
        << c.width << " x " << c.height;
    EXPECT_EQ(std::count(block.begin(), block.end(), 0), static_cast<long>(block.size()));
  }
  EXPECT_TRUE(trace.Contains("{4} CTarnCaptureStream::_FillVideoInfo: ERROR: Bad input: invalid image size!"));
}

struct OrientationCase {
  LONG height;
  bool useAbs, useNeg;
  LONG expected;
};
// With both flags set the sign of the input no longer matters: -480 becomes 480 and then -480, and
// 480 ends there too. Negating first would end at 480.
const OrientationCase kOrientations[] = {
    {480, false, false, 480}, {-480, false, false, -480}, {-480, true, false, 480}, {480, true, false, 480},
    {480, false, true, -480}, {-480, false, true, 480},   {-480, true, true, -480}, {480, true, true, -480},
};

TEST(OrientedHeight, AbsoluteFirstThenNegated) {
  for (const OrientationCase& c : kOrientations)
    EXPECT_EQ(CVideoInfo::OrientedHeight(c.height, c.useAbs, c.useNeg), c.expected)
        << c.height << " abs " << c.useAbs << " neg " << c.useNeg;
}

}  // namespace
