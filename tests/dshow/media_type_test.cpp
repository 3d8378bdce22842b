// CMediaType and the free media-type functions: copies, equality, partial matching, bitmap sizes.
#include <gtest/gtest.h>

#include <dshow.h>

#include "dshow/media_type.h"

namespace {

// Builds a fully specified uncompressed video type. The period is in units of 100 ns, so the
// default 333333 is about 33.3 ms, or 30 frames a second.
CMediaType VideoType(const GUID& subtype, LONG width, LONG height, WORD bits, REFERENCE_TIME period = 333333) {
  CMediaType type(&MEDIATYPE_Video);
  type.SetSubtype(&subtype);
  type.SetFormatType(&FORMAT_VideoInfo);
  auto* info = reinterpret_cast<VIDEOINFOHEADER*>(type.AllocFormatBuffer(sizeof(VIDEOINFOHEADER)));
  info->AvgTimePerFrame = period;
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biBitCount = bits;
  // Derived from the header, so the dimensions and depth must be filled in first. For 320 by 240
  // at 24 bits, a row is 960 bytes and the sample 230400.
  type.SetSampleSize(GetBitmapSize(&info->bmiHeader));
  return type;
}

// The copy must own a separate format block. Changing the period in one block then makes the types
// unequal, which also shows that equality compares the block's contents and not its address.
TEST(MediaType, CopyIsDeepAndEqual) {
  CMediaType original = VideoType(MEDIASUBTYPE_RGB24, 320, 240, 24);
  CMediaType copy(original);
  EXPECT_TRUE(copy == original);
  ASSERT_NE(copy.Format(), original.Format());
  reinterpret_cast<VIDEOINFOHEADER*>(copy.Format())->AvgTimePerFrame = 400000;
  EXPECT_TRUE(copy != original);
}

// The structure and its format block are both allocated for the receiver, and DeleteMediaType
// frees the two together. It also accepts null.
TEST(MediaType, TaskAllocatedCopyRoundTrip) {
  CMediaType original = VideoType(MEDIASUBTYPE_RGB32, 640, 480, 32);
  AM_MEDIA_TYPE* handed = CreateMediaType(&original);
  ASSERT_NE(handed, nullptr);
  EXPECT_TRUE(MediaTypesEqual(*handed, original));
  EXPECT_EQ(handed->lSampleSize, 640u * 480u * 4u);
  DeleteMediaType(handed);
  DeleteMediaType(nullptr);
}

TEST(MediaType, CopyTakesAReferenceOnTheFormatObject) {
  CMediaType holder = VideoType(MEDIASUBTYPE_RGB24, 8, 8, 24);
  CMediaType other;
  IUnknown* object = nullptr;
  ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  ASSERT_TRUE(SUCCEEDED(CoCreateInstance(CLSID_MemoryAllocator, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                         reinterpret_cast<void**>(&object))));
  // The reference from CoCreateInstance passes to holder without an AddRef, so object is not
  // released separately.
  holder.pUnk = object;
  // The assignment must add a second reference, because each FreeMediaType below releases one.
  // Both calls come before CoUninitialize, while the object's library is still sure to be loaded.
  other = holder;
  EXPECT_EQ(other.pUnk, object);
  FreeMediaType(other);
  FreeMediaType(holder);
  EXPECT_EQ(holder.pUnk, nullptr);
  EXPECT_EQ(holder.Format(), nullptr);
  CoUninitialize();
}

// GUID_NULL in major or sub leaves that field unspecified. The flag formatDiffers counts only
// together with withFormat.
struct PartialCase {
  const char* what;
  GUID major;
  GUID sub;
  bool withFormat;
  bool formatDiffers;
  bool matches;
};

class PartialMatch : public ::testing::TestWithParam<PartialCase> {};

TEST_P(PartialMatch, AgainstRgb24) {
  const PartialCase& c = GetParam();
  CMediaType candidate = VideoType(MEDIASUBTYPE_RGB24, 320, 240, 24);
  CMediaType partial;
  partial.SetType(&c.major);
  partial.SetSubtype(&c.sub);
  if (c.withFormat) {
    // The assignment brings in the candidate's format block but overwrites the whole type, so the
    // case's major type and subtype have to be set again.
    partial = candidate;
    partial.SetType(&c.major);
    partial.SetSubtype(&c.sub);
    if (c.formatDiffers) reinterpret_cast<VIDEOINFOHEADER*>(partial.Format())->AvgTimePerFrame = 1;
  }
  EXPECT_EQ(candidate.MatchesPartial(&partial) != FALSE, c.matches) << c.what;
}

// A field left unspecified matches anything, while a single specified field that differs is enough
// to refuse. In the last case only the period differs, 1 against 333333.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartialMatch,
    ::testing::Values(PartialCase{"nothing specified", GUID_NULL, GUID_NULL, false, false, true},
                      PartialCase{"major type only", MEDIATYPE_Video, GUID_NULL, false, false, true},
                      PartialCase{"other major type", MEDIATYPE_Audio, GUID_NULL, false, false, false},
                      PartialCase{"subtype only", GUID_NULL, MEDIASUBTYPE_RGB24, false, false, true},
                      PartialCase{"other subtype", MEDIATYPE_Video, MEDIASUBTYPE_RGB32, false, false, false},
                      PartialCase{"same format block", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, false, true},
                      PartialCase{"other format block", MEDIATYPE_Video, MEDIASUBTYPE_RGB24, true, true, false}));

// A major type alone is not enough to count as fully specified; the type from VideoType, with
// subtype and format, is.
TEST(MediaType, PartiallySpecified) {
  EXPECT_TRUE(CMediaType().IsPartiallySpecified());
  EXPECT_TRUE(CMediaType(&MEDIATYPE_Video).IsPartiallySpecified());
  EXPECT_FALSE(VideoType(MEDIASUBTYPE_RGB24, 1, 1, 24).IsPartiallySpecified());
}

struct BitmapCase {
  LONG width;
  LONG height;
  WORD bits;
  DWORD bytes;
};

class BitmapSize : public ::testing::TestWithParam<BitmapCase> {};

// Each row is rounded up to a multiple of four bytes: 638 pixels at 24 bits take 1914 bytes,
// padded to 1916.
TEST_P(BitmapSize, RowsPaddedToFourBytes) {
  BITMAPINFOHEADER header = {};
  header.biWidth = GetParam().width;
  header.biHeight = GetParam().height;
  header.biBitCount = GetParam().bits;
  EXPECT_EQ(GetBitmapSize(&header), GetParam().bytes);
}

// A negative height, meaning a top-down bitmap, counts by its absolute value. One 8-bit pixel
// still takes a full four-byte row, and zero width gives zero bytes.
INSTANTIATE_TEST_SUITE_P(Cases, BitmapSize,
                         ::testing::Values(BitmapCase{640, 480, 32, 1228800}, BitmapCase{638, 480, 24, 1916 * 480},
                                           BitmapCase{638, -480, 16, 1276 * 480}, BitmapCase{1, 1, 8, 4},
                                           BitmapCase{0, 100, 24, 0}));

TEST(MediaType, FormatBufferReallocKeepsLeadingBytes) {
  CMediaType type;
  BYTE* block = type.AllocFormatBuffer(4);
  ASSERT_NE(block, nullptr);
  block[0] = 0xAB;
  // The block may move, so the old pointer is replaced by the returned one. The added bytes must
  // read as zero.
  block = type.ReallocFormatBuffer(16);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], 0xAB);
  EXPECT_EQ(type.FormatLength(), 16u);
  EXPECT_EQ(block[15], 0);
  type.ResetFormatBuffer();
  EXPECT_EQ(type.FormatLength(), 0u);
}

// A null source with a non-zero length is refused, while real bytes are copied in.
TEST(MediaType, SetFormatRefusesMissingBytes) {
  CMediaType type;
  EXPECT_FALSE(type.SetFormat(nullptr, 8));
  const BYTE bytes[3] = {1, 2, 3};
  EXPECT_TRUE(type.SetFormat(bytes, 3));
  EXPECT_EQ(type.Format()[2], 3);
}

TEST(MediaType, SampleSizeZeroMeansVariable) {
  CMediaType type;
  type.SetSampleSize(0);
  EXPECT_FALSE(type.IsFixedSize());
  EXPECT_EQ(type.GetSampleSize(), 0u);
  type.SetSampleSize(100);
  EXPECT_TRUE(type.IsFixedSize());
  EXPECT_EQ(type.GetSampleSize(), 100u);
}

TEST(MediaType, CopyRefusesNullArguments) {
  // Never filled in, so CopyMediaType has to check both pointers before it reads or writes either
  // structure.
  AM_MEDIA_TYPE target;
  EXPECT_EQ(CopyMediaType(&target, nullptr), E_POINTER);
  EXPECT_EQ(CopyMediaType(nullptr, &target), E_POINTER);
  EXPECT_EQ(CreateMediaType(nullptr), nullptr);
}

}  // namespace
