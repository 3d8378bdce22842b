// Media types of the camera's current configuration and of explicit values.
#include <gtest/gtest.h>

#include <dshow.h>
#include <vfwmsgs.h>

#include "dshow/media_type.h"
#include "pin/used_format.h"
#include "tests/mediatypes/mediatypes_fixture.h"

namespace {

using mediatypes_test::HasGreyPalette;
using mediatypes_test::InfoOf;
using mediatypes_test::MediaTypesTest;
using mediatypes_test::TaskAllocationSpy;

// Lets width and height move in steps of two, which makes a width of 638 possible: even, but not a
// multiple of four.
const char kFineGrid[] = "size_increment = 2x2\npos_increment = 2x2\n";

struct TypeDeleter {
  // DeleteMediaType frees the format block as well as the structure; a plain delete would fit
  // neither, as both come from the task allocator.
  void operator()(AM_MEDIA_TYPE* type) const { DeleteMediaType(type); }
};
using OwnedType = std::unique_ptr<AM_MEDIA_TYPE, TypeDeleter>;

// A video type of these values; the frame time in 100 ns units and the sample size in bytes are
// the figures worked out for the case.
void ExpectVideoType(const AM_MEDIA_TYPE& type, const GUID& subtype, LONG width, LONG height, WORD bits,
                     REFERENCE_TIME frameTime, ULONG sampleSize) {
  EXPECT_TRUE(IsEqualGUID(type.majortype, MEDIATYPE_Video));
  EXPECT_TRUE(IsEqualGUID(type.subtype, subtype));
  EXPECT_TRUE(IsEqualGUID(type.formattype, FORMAT_VideoInfo));
  EXPECT_TRUE(type.bFixedSizeSamples);
  EXPECT_FALSE(type.bTemporalCompression);
  EXPECT_EQ(type.pUnk, nullptr);
  // VIDEOINFO takes 48 bytes up to the bitmap header, 40 for the header and 1036 for the colour
  // union, rounded up from 1124 to 1128 for alignment. The assertion leaves this helper before a
  // shorter block could be read as a VIDEOINFO, but the calling test goes on.
  ASSERT_EQ(type.cbFormat, 1128u);
  const VIDEOINFO& info = InfoOf(type);
  EXPECT_EQ(info.bmiHeader.biWidth, width);
  EXPECT_EQ(info.bmiHeader.biHeight, height);
  EXPECT_EQ(info.bmiHeader.biBitCount, bits);
  EXPECT_EQ(info.AvgTimePerFrame, frameTime);
  EXPECT_EQ(info.bmiHeader.biSizeImage, sampleSize);
  // The size is stated twice in a media type, and both places must agree with the worked figure.
  EXPECT_EQ(type.lSampleSize, sampleSize);
}

struct UsedCase {
  const char* name;
  bool colour;
  int colorMode;
  const GUID* subtype;
  WORD bits;
  ULONG sampleSize;           // of a 640 x 480 image
  // The mode goes in as the pin's current value and comes back as the one decided by the call, so
  // the two columns differ where a change is expected.
  int rgb8Before, rgb8After;  // the pin's RGB8 colour mode
};
// Sizes are 640 x 480 = 307200 pixels times 4, 3, 2 or 1 bytes. A colour camera comes back with 11
// in mode 11 and with 6 in the other modes listed, while the monochrome one stays at 6 even in
// mode 11. A mode without a subtype still succeeds, with a null subtype and zero sizes.
const UsedCase kUsedCases[] = {
    {"Rgb32", true, 0, &MEDIASUBTYPE_RGB32, 32, 1228800, 11, 6},
    {"Rgb24", true, 1, &MEDIASUBTYPE_RGB24, 24, 921600, 12, 6},
    {"Rgb565", true, 2, &MEDIASUBTYPE_RGB565, 16, 614400, 11, 6},
    {"Rgb555", true, 3, &MEDIASUBTYPE_RGB555, 16, 614400, 11, 6},
    {"Grey8", true, 6, &MEDIASUBTYPE_RGB8, 8, 307200, 11, 6},
    {"Raw8", true, 11, &MEDIASUBTYPE_RGB8, 8, 307200, 6, 11},
    {"Uyvy", true, 12, &MEDIASUBTYPE_UYVY, 16, 614400, 11, 6},
    {"ModeWithoutSubtype", true, 7, &GUID_NULL, 0, 0, 11, 6},
    {"MonoGrey8", false, 6, &MEDIASUBTYPE_RGB8, 8, 307200, 6, 6},
    {"MonoRaw8", false, 11, &MEDIASUBTYPE_RGB8, 8, 307200, 6, 6},
};

class UsedFormat : public MediaTypesTest, public ::testing::WithParamInterface<UsedCase> {};

TEST_P(UsedFormat, DescribesTheCamerasColourModeSizeAndRate) {
  const UsedCase& c = GetParam();
  Open(c.colour ? "color = color\n" : "color = mono\n");
  ASSERT_EQ(camera->SetColorMode(c.colorMode), 0);
  ASSERT_EQ(camera->SetImageSize(640, 480), 0);
  double fps = 0;
  ASSERT_EQ(camera->SetFrameRate(10.0, &fps), 0);
  int rgb8 = c.rgb8Before;
  AM_MEDIA_TYPE* raw = nullptr;
  ASSERT_EQ(CUsedFormat::_GetUsedFormat(camera.get(), 5, &rgb8, &raw), S_OK);
  // Ownership is taken before the expectations, so the type is freed even when one of them fails.
  // The 5 passed above is the {5} of the trace lines.
  OwnedType type(raw);
  EXPECT_EQ(rgb8, c.rgb8After);
  ExpectVideoType(*type, *c.subtype, 640, 480, c.bits, 1000000, c.sampleSize);  // 10 frames a second
  EXPECT_TRUE(trace.Contains("~~~ MediaType dump ~~~~~~~~~ GET USED FORMAT ~~~"));
  EXPECT_TRUE(trace.Contains("{5} CTarnCaptureStream::_GetUsedFormat <-- (subtype=="));
}

INSTANTIATE_TEST_SUITE_P(Modes, UsedFormat, ::testing::ValuesIn(kUsedCases),
                         [](const ::testing::TestParamInfo<UsedCase>& info) { return info.param.name; });

TEST_F(MediaTypesTest, UsedFormatOfAMonochromeCameraCarriesTheGreyPalette) {
  Open("color = mono\n");
  ASSERT_EQ(camera->SetColorMode(6), 0);
  int rgb8 = 6;
  AM_MEDIA_TYPE* raw = nullptr;
  ASSERT_EQ(CUsedFormat::_GetUsedFormat(camera.get(), 1, &rgb8, &raw), S_OK);
  OwnedType type(raw);
  // No size or rate was set, so these are the values the camera opens with: 1280 x 1024 = 1310720
  // bytes, and 10,000,000 / 25 = 400000.
  ExpectVideoType(*type, MEDIASUBTYPE_RGB8, 1280, 1024, 8, 400000, 1310720);  // 25 frames a second
  // The palette check reads 256 entries, and this count declares that many in use.
  EXPECT_EQ(InfoOf(*type).bmiHeader.biClrUsed, 256u);
  EXPECT_TRUE(HasGreyPalette(InfoOf(*type)));
}

struct RowCase {
  int colorMode;
  HRESULT expected;
  ULONG sampleSize;
};

TEST_F(MediaTypesTest, UsedFormatRefusesRowsThatAreNotMultiplesOfFourBytes) {
  Open(kFineGrid);
  ASSERT_EQ(camera->SetImageSize(638, 480), 0);
  // At width 638 a row is 1276 bytes in mode 2 and 2552 in mode 0, both multiples of four. Mode 1
  // gives 1914 and mode 6 gives 638, which are not. The accepted sizes are the row length times
  // 480.
  const RowCase cases[] = {{2, S_OK, 612480}, {1, E_FAIL, 0}, {6, E_FAIL, 0}, {0, S_OK, 1224960}};
  for (const RowCase& c : cases) {
    ASSERT_EQ(camera->SetColorMode(c.colorMode), 0);
    int rgb8 = 6;
    // An impossible address shows whether the call wrote the pointer: after a failure it must be
    // null, or the owner below would try to free address 1.
    AM_MEDIA_TYPE* raw = reinterpret_cast<AM_MEDIA_TYPE*>(1);
    EXPECT_EQ(CUsedFormat::_GetUsedFormat(camera.get(), 2, &rgb8, &raw), c.expected) << "mode " << c.colorMode;
    OwnedType type(raw);
    EXPECT_EQ(type != nullptr, c.expected == S_OK);
    if (type) {
      EXPECT_EQ(type->lSampleSize, c.sampleSize);
    }
  }
  // The two figures are one image with and without row padding: 1916 x 480 = 919680 and 1914 x 480
  // = 918720.
  EXPECT_TRUE(
      trace.Contains("{2} CTarnCaptureStream::_GetUsedFormat: ERROR: Sample size mismatch! (mt.samplesize==919680 != "
                     "bmih.sizeimage==918720)"));
}

TEST_F(MediaTypesTest, UsedFormatFailuresLeaveNoTypeAndNoMemory) {
  // Installed before the camera is opened, so blocks left over from opening would show in the
  // counts as well.
  TaskAllocationSpy spy;
  ASSERT_TRUE(spy.Installed());
  int rgb8 = 6;
  AM_MEDIA_TYPE* raw = reinterpret_cast<AM_MEDIA_TYPE*>(1);
  EXPECT_EQ(CUsedFormat::_GetUsedFormat(nullptr, 3, &rgb8, &raw), E_UNEXPECTED);
  EXPECT_EQ(raw, nullptr);
  EXPECT_TRUE(trace.Contains("{3} CTarnCaptureStream::_GetUsedFormat: ERROR: Bad state: No device object!"));
  // The camera is not open yet, so E_POINTER here also shows that the null pointer is noticed
  // before the closed device.
  EXPECT_EQ(CUsedFormat::_GetUsedFormat(camera.get(), 3, &rgb8, nullptr), E_POINTER);
  EXPECT_TRUE(trace.Contains("{3} CTarnCaptureStream::_GetUsedFormat: ERROR: Bad input: pmt==NULL!"));
  EXPECT_EQ(CUsedFormat::_GetUsedFormat(camera.get(), 3, &rgb8, &raw), VFW_E_NOT_CONNECTED);
  EXPECT_TRUE(trace.Contains("{3} IAMStreamConfig / CTarnCaptureStream::_GetUsedFormat: ERROR: Device not opened!"));

  Open();
  simctl_InjectStatus("tn_AOI", 1, 125);
  raw = reinterpret_cast<AM_MEDIA_TYPE*>(1);
  // The same call succeeds further down with nothing reset in between, so the injected status is
  // used up by this failure.
  EXPECT_EQ(CUsedFormat::_GetUsedFormat(camera.get(), 3, &rgb8, &raw), E_FAIL);
  EXPECT_EQ(raw, nullptr);
  // Whatever the failed call had allocated by then must have been given back.
  EXPECT_EQ(spy.Outstanding(), 0u);

  ASSERT_EQ(CUsedFormat::_GetUsedFormat(camera.get(), 3, &rgb8, &raw), S_OK);
  EXPECT_EQ(spy.Outstanding(), 2u);  // the type and its format block
  DeleteMediaType(raw);
  EXPECT_EQ(spy.Outstanding(), 0u);
}

// For rows that expect a failure the bits and the sample size are not read.
struct CreateCase {
  const char* name;
  const GUID* subtype;
  LONG width, height;
  int rgb8ColorMode;
  HRESULT expected;
  WORD bits;
  ULONG sampleSize;
};
// Sizes are width x height x bytes per pixel, such as 800 x 600 x 2 = 960000. Width 638 passes
// with 2 bytes a pixel, as 1276 is a multiple of four, and fails with 3 or 1. A zero width is
// refused although an empty row needs no padding.
const CreateCase kCreateCases[] = {
    {"Rgb32", &MEDIASUBTYPE_RGB32, 1280, 1024, 6, S_OK, 32, 5242880},
    {"Rgb24", &MEDIASUBTYPE_RGB24, 640, 480, 6, S_OK, 24, 921600},
    {"Rgb565Width638", &MEDIASUBTYPE_RGB565, 638, 480, 6, S_OK, 16, 612480},
    {"Rgb555", &MEDIASUBTYPE_RGB555, 800, 600, 6, S_OK, 16, 960000},
    {"Rgb8Grey", &MEDIASUBTYPE_RGB8, 640, 480, 6, S_OK, 8, 307200},
    {"Rgb8Raw", &MEDIASUBTYPE_RGB8, 640, 480, 11, S_OK, 8, 307200},
    {"Uyvy", &MEDIASUBTYPE_UYVY, 320, 240, 6, S_OK, 16, 153600},
    {"Rgb24Width638", &MEDIASUBTYPE_RGB24, 638, 480, 6, E_FAIL, 24, 0},
    {"Rgb8Width638", &MEDIASUBTYPE_RGB8, 638, 480, 6, E_FAIL, 8, 0},
    {"ZeroWidth", &MEDIASUBTYPE_RGB24, 0, 480, 6, E_FAIL, 24, 0},
};

class CreateType : public MediaTypesTest, public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateType, BuildsFromTheValuesGiven) {
  const CreateCase& c = GetParam();
  Open();
  AM_MEDIA_TYPE* raw = reinterpret_cast<AM_MEDIA_TYPE*>(1);
  ASSERT_EQ(CUsedFormat::CreateMediaType(camera.get(), 4, c.rgb8ColorMode, *c.subtype, c.width, c.height, 15.0, &raw),
            c.expected);
  OwnedType type(raw);
  if (c.expected != S_OK) {
    EXPECT_EQ(type, nullptr);
    return;
  }
  // 10,000,000 / 15 is 666666.67, and the frame time drops the fraction.
  ExpectVideoType(*type, *c.subtype, c.width, c.height, c.bits, 666666, c.sampleSize);  // 15 frames a second
  // The counts can be zero because this test sets neither a colour mode nor an image size on the
  // camera itself.
  EXPECT_TRUE(simctl_GetCallCount("tn_SetColorMode") == 0 && simctl_GetCallCount("tn_AOI") == 0)
      << "explicit values need no camera query";
}

INSTANTIATE_TEST_SUITE_P(Values, CreateType, ::testing::ValuesIn(kCreateCases),
                         [](const ::testing::TestParamInfo<CreateCase>& info) { return info.param.name; });

// The camera object exists but is never opened here. The order of the results shows the order of
// the checks: a null out pointer is reported even though the camera is closed too.
TEST_F(MediaTypesTest, CreateMediaTypeNeedsAnOpenCameraAndAnOutPointer) {
  AM_MEDIA_TYPE* raw = reinterpret_cast<AM_MEDIA_TYPE*>(1);
  EXPECT_EQ(CUsedFormat::CreateMediaType(nullptr, 6, 6, MEDIASUBTYPE_RGB24, 640, 480, 25.0, &raw), E_UNEXPECTED);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(CUsedFormat::CreateMediaType(camera.get(), 6, 6, MEDIASUBTYPE_RGB24, 640, 480, 25.0, nullptr), E_POINTER);
  EXPECT_TRUE(trace.Contains("{6} CTarnCaptureStream::CreateMediaType: ERROR: Bad input: ppmt==NULL!"));
  raw = reinterpret_cast<AM_MEDIA_TYPE*>(1);
  EXPECT_EQ(CUsedFormat::CreateMediaType(camera.get(), 6, 6, MEDIASUBTYPE_RGB24, 640, 480, 25.0, &raw),
            VFW_E_NOT_CONNECTED);
  EXPECT_EQ(raw, nullptr);
  EXPECT_TRUE(trace.Contains("{6} CTarnCaptureStream::CreateMediaType: ERROR: not connected!"));
}

}  // namespace

namespace {

struct MemoryCase {
  const char* name;
  bool create;  // CreateMediaType, else _GetUsedFormat
  // A type takes two allocations, first the structure and then its format block, so 0 makes the
  // structure fail and 1 the block.
  int skip;     // task allocations that succeed before the failing one
  const char* message;
};
const MemoryCase kMemoryCases[] = {
    {"UsedFormatType", false, 0, "{8} CTarnCaptureStream::_GetUsedFormat: ERROR: no memory for media type!"},
    {"UsedFormatBlock", false, 1,
     "{8} IAMStreamConfig / CTarnCaptureStream::_GetUsedFormat: ERROR: no memory for video info!"},
    {"CreatedType", true, 0, "{8} CTarnCaptureStream::CreateMediaType: ERROR: no memory for media type!"},
    {"CreatedBlock", true, 1,
     "{8} IAMStreamConfig / CTarnCaptureStream::CreateMediaType: ERROR: no memory for video info!"},
};

class MissingMemory : public MediaTypesTest, public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(MissingMemory, FailsWithNothingAllocatedAndNothingChanged) {
  const MemoryCase& c = GetParam();
  TaskAllocationSpy spy;
  ASSERT_TRUE(spy.Installed());
  Open();
  ASSERT_EQ(camera->SetColorMode(12), 0);
  int rgb8 = 6;
  AM_MEDIA_TYPE* raw = reinterpret_cast<AM_MEDIA_TYPE*>(1);
  // Armed after opening and setting the mode, so that task allocations made there cannot use up
  // the count.
  spy.FailAllocation(c.skip);
  // CreateMediaType takes the RGB8 mode by value, while _GetUsedFormat gets its address and could
  // change it.
  const HRESULT hr = c.create
                         ? CUsedFormat::CreateMediaType(camera.get(), 8, rgb8, MEDIASUBTYPE_RGB24, 640, 480, 25.0, &raw)
                         : CUsedFormat::_GetUsedFormat(camera.get(), 8, &rgb8, &raw);
  EXPECT_EQ(hr, E_OUTOFMEMORY);
  EXPECT_EQ(raw, nullptr);
  EXPECT_EQ(rgb8, 6) << "the RGB8 colour mode is decided only once the type exists";
  // With a skip of 1 the structure had already been allocated when the block failed, so a count of
  // zero proves that it was freed again.
  EXPECT_EQ(spy.Outstanding(), 0u);
  EXPECT_TRUE(trace.Contains(c.message));
}

INSTANTIATE_TEST_SUITE_P(Allocations, MissingMemory, ::testing::ValuesIn(kMemoryCases),
                         [](const ::testing::TestParamInfo<MemoryCase>& info) { return info.param.name; });

}  // namespace
