// Building the media type lists from the camera: colour formats, image formats and the sensor
// size, the alternatives and their choice, failures, and the ownership of every type.
#include <gtest/gtest.h>

#include <dshow.h>

#include <functional>
#include <string>
#include <vector>

#include "pin/media_type_list_builder.h"
#include "pin/video_info.h"
#include "tests/mediatypes/mediatypes_fixture.h"

namespace {

using mediatypes_test::InfoOf;
using mediatypes_test::MediaTypesTest;
using mediatypes_test::TaskAllocationSpy;
using Alternative = CMediaTypeLists::Alternative;

// Image formats: 1 in both lists, 13 free-running only, 14 software trigger only, 9 in neither,
// and the two fast formats that never become types.
const char kMixedFormats[] =
    "image_formats = 1:1280x1024:0x13, 13:640x480:0x3, 14:320x240:0x10, 9:1024x768:0x1, 31:640x480:0x13, "
    "32:800x480:0x13\n";

// Gives a short name for failure texts and expected strings; a subtype outside the six yields "?",
// which shows up in the comparison instead of stopping the test.
std::string SubtypeName(const GUID& subtype) {
  struct Name {
    const GUID* subtype;
    const char* name;
  };
  static const Name kNames[] = {{&MEDIASUBTYPE_RGB32, "RGB32"},   {&MEDIASUBTYPE_RGB24, "RGB24"},
                                {&MEDIASUBTYPE_RGB565, "RGB565"}, {&MEDIASUBTYPE_RGB555, "RGB555"},
                                {&MEDIASUBTYPE_RGB8, "RGB8"},     {&MEDIASUBTYPE_UYVY, "UYVY"}};
  for (const Name& n : kNames)
    if (IsEqualGUID(*n.subtype, subtype)) return n.name;
  return "?";
}

// "RGB32 1280x1024, RGB24 640x480, ..."
std::string Describe(const MediaTypeList& list) {
  // Keeps the list's order, so comparing the text checks order, subtype and size at once. An empty
  // list gives an empty string.
  std::string text;
  for (const CMediaType* type : list) {
    const BITMAPINFOHEADER& bmi = InfoOf(*type).bmiHeader;
    if (!text.empty()) text += ", ";
    text += SubtypeName(type->subtype) + " " + std::to_string(bmi.biWidth) + "x" + std::to_string(bmi.biHeight);
  }
  return text;
}

// The overload for colour formats separates names with a bare comma, unlike the comma and space
// used for media types.
std::string Describe(const ColorFormatList& formats) {
  std::string text;
  for (const ColorFormat* format : formats) text += (text.empty() ? "" : ",") + SubtypeName(*format->subtype);
  return text;
}

// Adds the two-step build and the failed-rebuild check to the camera and trace of MediaTypesTest.
// The parameterised suites below derive from it to share both.
class ListBuilderTest : public MediaTypesTest {
 protected:
  // Builds the lists of the open camera as the filter does.
  HRESULT Build(CMediaTypeLists* target) {
    ColorFormatList formats;
    HRESULT hr = CMediaTypeListBuilder::SupportedColorFormats(camera.get(), &formats);
    if (FAILED(hr)) return hr;
    // The 9 is the number the trace checks below expect between tildes, as in "~9~".
    return CMediaTypeListBuilder::BuildMediaTypeLists(camera.get(), 9, formats,
                                                      CMediaTypeListBuilder::ArbitraryAoiFlag(*camera), target);
  }
  // Builds the lists of the mixed formats once, then a rebuild that `arrange` makes fail: the
  // rebuild answers `expected` and leaves the lists and the task memory as they were.
  void ExpectFailedRebuild(HRESULT expected, const std::function<void()>& arrange) {
    ASSERT_TRUE(spy.Installed());
    // Builds on the first call in a test; later calls reuse the same lists, so a test can try
    // several failures against one starting state.
    if (lists.OwnedCount() == 0) {
      Open(std::string("arbitrary_aoi = yes\n") + kMixedFormats);
      ASSERT_EQ(Build(&lists), S_OK);
    }
    // The copy holds pointers, so the comparison after the failed rebuild demands the very same
    // type objects, not just equal ones.
    const MediaTypeList before = lists.MediaTypes();
    const size_t blocks = spy.Outstanding();
    // Runs after the good build and the block count, so that skipped calls or allocations are
    // counted from the start of the rebuild.
    arrange();
    EXPECT_EQ(Build(&lists), expected);
    EXPECT_EQ(lists.MediaTypes(), before);
    EXPECT_EQ(spy.Outstanding(), blocks) << "the half-built types are freed";
  }
  // Installed before the lists are built and removed after they are gone.
  TaskAllocationSpy spy;
  CMediaTypeLists lists;
};

struct ColorFormatCase {
  const char* name;
  const char* keys;
  int failingCall;  // the converter query that answers 125, counted from 0; -1 none
  const char* expected;
};
// Queries run in table order, which is why failing call 0 removes RGB32 and failing call 4 removes
// RGB8. A failed query costs its own row and nothing else.
const ColorFormatCase kColorFormatCases[] = {
    {"ColourCamera", "color = color\n", -1, "RGB32,RGB24,RGB565,RGB555,RGB8,UYVY"},
    {"MonoCameraOnlyGrey", "color = mono\n", -1, "RGB8"},
    {"NoConverters", "color_converters = 0\n", -1, ""},
    {"FirstQueryFails", "color = color\n", 0, "RGB24,RGB565,RGB555,RGB8,UYVY"},
    {"Rgb8QueryFails", "color = color\n", 4, "RGB32,RGB24,RGB565,RGB555,UYVY"},
};

class SupportedColorFormats : public ListBuilderTest, public ::testing::WithParamInterface<ColorFormatCase> {};

TEST_P(SupportedColorFormats, AreTheRowsWithAColourConverter) {
  const ColorFormatCase& c = GetParam();
  Open(c.keys);
  // Lets failingCall queries through, then makes one answer 125. It comes after Open so that the
  // count starts with the queries of the call under test.
  if (c.failingCall >= 0) simctl_InjectStatusAfter("tn_GetColorConverter", c.failingCall, 1, 125);
  ColorFormatList formats;
  ASSERT_EQ(CMediaTypeListBuilder::SupportedColorFormats(camera.get(), &formats), S_OK);
  EXPECT_EQ(Describe(formats), c.expected);
  // One query per table row, even after a failure or without any converter: the function does not
  // stop early.
  EXPECT_EQ(simctl_GetCallCount("tn_GetColorConverter"), 6);
}

INSTANTIATE_TEST_SUITE_P(Cameras, SupportedColorFormats, ::testing::ValuesIn(kColorFormatCases),
                         [](const ::testing::TestParamInfo<ColorFormatCase>& info) { return info.param.name; });

// Separates two situations: a null camera or target is an error, E_UNEXPECTED, while a camera
// object that has not been opened succeeds with empty results.
TEST_F(ListBuilderTest, WithoutAnOpenCameraNothingIsSupportedAndTheListsStayEmpty) {
  ColorFormatList formats;
  EXPECT_EQ(CMediaTypeListBuilder::SupportedColorFormats(nullptr, &formats), E_UNEXPECTED);
  ASSERT_EQ(CMediaTypeListBuilder::SupportedColorFormats(camera.get(), &formats), S_OK);
  EXPECT_TRUE(formats.empty());
  EXPECT_FALSE(CMediaTypeListBuilder::ArbitraryAoiFlag(*camera));
  EXPECT_FALSE(CMediaTypeListBuilder::SensorScalerFlag(*camera));
  EXPECT_EQ(CMediaTypeListBuilder::BuildMediaTypeLists(nullptr, 9, formats, true, &lists), E_UNEXPECTED);
  EXPECT_EQ(CMediaTypeListBuilder::BuildMediaTypeLists(camera.get(), 9, formats, false, nullptr), E_UNEXPECTED);
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_EQ(lists.OwnedCount(), 0u);
  EXPECT_TRUE(lists.MediaTypes().empty());
}

struct FlagCase {
  const char* keys;
  int injected;  // status the query answers instead, 0 for none
  bool arbitraryAoi, sensorScaler;
};
// The status alone can decide both flags. 125 turns arbitrary AOI off and the scaler on, against
// the keys of its row; 155 reads as arbitrary AOI on and scaler off.
const FlagCase kFlagCases[] = {
    {"arbitrary_aoi = yes\nsensor_scaler = no\n", 0, true, false},
    {"arbitrary_aoi = no\nsensor_scaler = 1.0:2.0:0.25\n", 0, false, true},
    {"arbitrary_aoi = unknown\n", 0, true, false},
    {"arbitrary_aoi = yes\nsensor_scaler = no\n", 125, false, true},
    {"arbitrary_aoi = no\n", 155, true, false},
};

TEST_F(ListBuilderTest, ArbitraryAoiAndSensorScalerFlagsFollowTheCamerasAnswers) {
  for (const FlagCase& c : kFlagCases) {
    Open(c.keys);
    if (c.injected != 0) {
      // Each flag comes from a different camera query, so the status is injected into both, once
      // each.
      simctl_InjectStatus("tn_ImageFormat", 1, c.injected);
      simctl_InjectStatus("tn_GetSensorScalerInfo", 1, c.injected);
    }
    EXPECT_EQ(CMediaTypeListBuilder::ArbitraryAoiFlag(*camera), c.arbitraryAoi) << c.keys << c.injected;
    EXPECT_EQ(CMediaTypeListBuilder::SensorScalerFlag(*camera), c.sensorScaler) << c.keys << c.injected;
    // The next round opens the camera again with other keys, so this one is closed first.
    camera->ExitCamera();
  }
}

// Types are grouped by colour format, with the image formats in camera order inside each group.
// Formats 9, 31 and 32 must not appear; 31 would show as a second 640x480 entry.
TEST_F(ListBuilderTest, ImageFormatsFillTheFreeRunningAndSoftwareTriggerLists) {
  Open(std::string("arbitrary_aoi = yes\n") + kMixedFormats);
  ASSERT_EQ(Build(&lists), S_OK);
  const std::string rgb32 = "RGB32 1280x1024, RGB32 640x480, RGB24 1280x1024, RGB24 640x480, ";
  EXPECT_EQ(Describe(lists.FreeRunning()), rgb32 +
                                               "RGB565 1280x1024, RGB565 640x480, RGB555 1280x1024, RGB555 640x480, "
                                               "RGB8 1280x1024, RGB8 640x480, UYVY 1280x1024, UYVY 640x480");
  EXPECT_EQ(Describe(lists.SoftwareTrigger()),
            "RGB32 1280x1024, RGB32 320x240, RGB24 1280x1024, RGB24 320x240, RGB565 1280x1024, RGB565 320x240, "
            "RGB555 1280x1024, RGB555 320x240, RGB8 1280x1024, RGB8 320x240, UYVY 1280x1024, UYVY 320x240");
  EXPECT_EQ(lists.MediaTypes(), lists.FreeRunning());
  // The full-sensor format is one object in both lists.
  EXPECT_EQ(lists.OwnedCount(), 18u);
  // Each list has 6 * 2 = 12 entries and shares the six of format 1 with the other, hence 24 - 6 =
  // 18 owned objects.
  EXPECT_EQ(lists.FreeRunning()[0], lists.SoftwareTrigger()[0]);
  // The list of formats is read once per colour format.
  EXPECT_EQ(simctl_GetCallCount("tn_ImageFormat"), 1 + 6 * 3);
}

TEST_F(ListBuilderTest, SoftwareTriggerModeOffersTheSoftwareTriggerList) {
  Open(std::string("arbitrary_aoi = yes\n") + kMixedFormats);
  // The trigger mode has to be set before the build, which picks the list to offer from it.
  ASSERT_EQ(camera->SetExternalTrigger(0x1008), 0);
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_EQ(lists.MediaTypes(), lists.SoftwareTrigger());
  // Shows that the two lists differ, without which the check above would prove nothing.
  EXPECT_NE(lists.MediaTypes(), lists.FreeRunning());
}

TEST_F(ListBuilderTest, AHardwareTriggerModeOffersTheFreeRunningList) {
  Open(std::string("arbitrary_aoi = yes\n") + kMixedFormats);
  ASSERT_EQ(camera->SetExternalTrigger(0x1001), 0);
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_EQ(lists.MediaTypes(), lists.FreeRunning());
}

TEST_F(ListBuilderTest, SensorType20BBuildsFromImageFormatsWithoutArbitraryAois) {
  // 523 is 0x20B, the sensor type in the test's name. The camera reports no arbitrary AOI, yet two
  // sizes come out, so the image formats were used instead of the sensor size.
  Open(std::string("sensor_id = 523\ncolor = mono\nmax_width = 2448\nmax_height = 2048\n") +
       "image_formats = 1:2448x2048:0x13, 13:640x480:0x13\n");
  ASSERT_FALSE(CMediaTypeListBuilder::ArbitraryAoiFlag(*camera));
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_EQ(Describe(lists.MediaTypes()), "RGB8 2448x2048, RGB8 640x480");
  EXPECT_EQ(Describe(lists.SoftwareTrigger()), "RGB8 2448x2048, RGB8 640x480");
  // Both formats belong to both lists, so four entries share two objects.
  EXPECT_EQ(lists.OwnedCount(), 2u);
}

TEST_F(ListBuilderTest, OtherwiseOneTypePerColourFormatAtTheSensorSize) {
  Open("arbitrary_aoi = no\nmax_width = 2448\nmax_height = 2048\n");
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_EQ(Describe(lists.MediaTypes()),
            "RGB32 2448x2048, RGB24 2448x2048, RGB565 2448x2048, RGB555 2448x2048, RGB8 2448x2048, UYVY 2448x2048");
  // The sensor-size list is an alternative of its own; the two image-format lists stay empty.
  EXPECT_TRUE(lists.FreeRunning().empty());
  EXPECT_TRUE(lists.SoftwareTrigger().empty());
  EXPECT_EQ(simctl_GetCallCount("tn_ImageFormat"), 1);  // the arbitrary-AOI query only
  // Choosing an empty alternative is refused and leaves the six sensor-size types on offer.
  EXPECT_FALSE(lists.UseAlternative(Alternative::FreeRunning));
  EXPECT_EQ(lists.MediaTypes().size(), 6u);
}

TEST_F(ListBuilderTest, MonochromeCameraAtTheSensorSizeOffersOnlyRgb8) {
  Open("color = mono\narbitrary_aoi = no\n");
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_EQ(Describe(lists.MediaTypes()), "RGB8 1280x1024");
  const VIDEOINFO& info = InfoOf(*lists.MediaTypes()[0]);
  // An 8-bit type needs a colour table: 256 entries, a grey ramp here.
  EXPECT_EQ(info.bmiHeader.biClrUsed, 256u);
  EXPECT_TRUE(mediatypes_test::HasGreyPalette(info));
}

TEST_F(ListBuilderTest, EntriesCarryThePositiveHeightAndTheDefaultFrameRate) {
  Open("arbitrary_aoi = no\nframe_rate = 12.5\n");
  double fps = 0.0;
  // Moves the current rate away from the default. The entries must still show 10000000 / 12.5 =
  // 800000, not the roughly 1428571 that 7 fps would give.
  ASSERT_EQ(camera->SetFrameRate(7.0, &fps), 0);
  ASSERT_EQ(Build(&lists), S_OK);
  for (const CMediaType* type : lists.MediaTypes()) {
    const VIDEOINFO& info = InfoOf(*type);
    EXPECT_EQ(info.AvgTimePerFrame, 800000);
    EXPECT_EQ(info.bmiHeader.biHeight, 1024);
    EXPECT_EQ(type->lSampleSize, info.bmiHeader.biSizeImage);
  }
}

// The simulated sensor's shortest frame at its full 1280 x 1024: (1280 + 220) pixel clocks a line,
// 1024 + 42 lines, at 40 MHz: 39.975 ms.
TEST_F(ListBuilderTest, WithoutADefaultRateTheFastestRateIsUsed) {
  Open("arbitrary_aoi = no\nframe_rate = 0\n");
  ASSERT_EQ(Build(&lists), S_OK);
  ASSERT_FALSE(lists.MediaTypes().empty());
  // The 39.975 ms in units of 100 ns.
  EXPECT_EQ(InfoOf(*lists.MediaTypes()[0]).AvgTimePerFrame, 399750);
}

// At 638 pixels, RGB24 rows take 1914 bytes and RGB8 rows 638, both two over a multiple of four.
// The 16-bit formats take 1276 and RGB32 2552, so these stay.
TEST_F(ListBuilderTest, TypesWhoseRowsAreNotMultiplesOfFourBytesAreLeftOut) {
  Open("arbitrary_aoi = yes\nsize_increment = 2x2\npos_increment = 2x2\nimage_formats = 2:638x480:0x13\n");
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_EQ(Describe(lists.MediaTypes()), "RGB32 638x480, RGB565 638x480, RGB555 638x480, UYVY 638x480");
  EXPECT_EQ(lists.OwnedCount(), 4u);
  // Leaving types out is a warning in the trace; the build itself still answers S_OK.
  EXPECT_TRUE(trace.Contains("~9~ CTarnCapture::CTarnCapture: WARNING: Left out"));
}

// With arbitrary AOIs the image formats are the one source of sizes: an empty list does not fall
// back to the sensor size.
TEST_F(ListBuilderTest, ACameraWithoutImageFormatsOffersNothing) {
  Open("arbitrary_aoi = yes\nimage_formats = none\n");
  ASSERT_EQ(Build(&lists), S_OK);
  EXPECT_TRUE(lists.MediaTypes().empty());
  EXPECT_EQ(lists.OwnedCount(), 0u);
}

struct ImageFormatFailure {
  const char* name;
  int skip;  // tn_ImageFormat calls of the build that run before the failing one
};
// The build calls tn_ImageFormat per colour format as: count, then the list (which counts again).
const ImageFormatFailure kImageFormatFailures[] = {
    {"FirstCount", 0}, {"FirstList", 2}, {"ThirdColourFormatCount", 6}, {"LastList", 17}};

class ImageFormatFailures : public ListBuilderTest, public ::testing::WithParamInterface<ImageFormatFailure> {};

TEST_P(ImageFormatFailures, FailTheBuildAndLeaveTheListsAsTheyWere) {
  // The extra 1 lets the arbitrary-AOI query pass. LastList then skips 17 = 5 * 3 + 2 calls: five
  // complete colour formats and the two counts of the sixth. GetParam is static, so the lambda
  // needs no capture.
  ExpectFailedRebuild(E_FAIL, [] { simctl_InjectStatusAfter("tn_ImageFormat", 1 + GetParam().skip, 1, 125); });
  // 0x7d is the injected 125. The same message is expected whether a count or the list itself
  // failed.
  EXPECT_TRUE(trace.Contains(
      "~9~ CTarnCapture::CTarnCapture: ERROR: Querying number of image formats failed with code 0x0000007d!"));
}

INSTANTIATE_TEST_SUITE_P(Calls, ImageFormatFailures, ::testing::ValuesIn(kImageFormatFailures),
                         [](const ::testing::TestParamInfo<ImageFormatFailure>& info) { return info.param.name; });

TEST_F(ListBuilderTest, MissingMemoryForATypeFailsTheBuildAndFreesTheOthers) {
  // A build makes 18 distinct types, so these skips hit the first allocation, one in the middle
  // and the last. The last case has the most half-built types to free.
  for (int skip : {0, 7, 17}) {
    SCOPED_TRACE(skip);
    ExpectFailedRebuild(E_OUTOFMEMORY, [this, skip] { spy.FailAllocation(skip); });
  }
  EXPECT_TRUE(trace.Contains("~9~ CTarnCapture::CTarnCapture: ERROR: No memory for media type object!"));
}

TEST_F(ListBuilderTest, TheListsOwnEachTypeOnceAndFreeItOnce) {
  ASSERT_TRUE(spy.Installed());
  Open(std::string("arbitrary_aoi = yes\n") + kMixedFormats);
  {
    CMediaTypeLists built;
    ASSERT_EQ(Build(&built), S_OK);
    // Entries, not objects: 12 in each list, with shared types counted twice. A destructor that
    // freed per entry would release the six shared types twice.
    EXPECT_EQ(built.FreeRunning().size() + built.SoftwareTrigger().size(), 24u);
    EXPECT_EQ(spy.Outstanding(), built.OwnedCount()) << "one format block per distinct type";
    ASSERT_TRUE(built.UseAlternative(Alternative::SoftwareTrigger));
    EXPECT_EQ(built.MediaTypes(), built.SoftwareTrigger());
    // `built` is destroyed at the end of this block. The count that follows shows that the
    // moved-from object frees nothing.
    lists = std::move(built);
  }
  EXPECT_EQ(spy.Outstanding(), 18u) << "moving the lists moves the ownership";
  ASSERT_EQ(Build(&lists), S_OK);
  // The former 18 blocks are gone and 18 new ones are there; 36 would mean that the old types were
  // kept.
  EXPECT_EQ(spy.Outstanding(), 18u) << "a rebuild frees the former types";
  // Clear must release the types and also empty all three lists, which would otherwise hold
  // pointers to freed objects.
  lists.Clear();
  EXPECT_EQ(spy.Outstanding(), 0u);
  EXPECT_TRUE(lists.MediaTypes().empty() && lists.FreeRunning().empty() && lists.SoftwareTrigger().empty());
}

}  // namespace
