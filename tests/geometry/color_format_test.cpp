// The camera object's colour mode, image format, resampling and sensor scaler operations, against
// the simulator.
#include <vector>

#include "tests/geometry/geometry_fixture.h"

namespace {

using geometry_test::CameraTest;
using geometry_test::CaseName;
using geometry_test::CommandsOf;
using geometry_test::ShapeCase;
using geometry_test::Str;

// Renders a getter with one output as "status value", for example "0 9" for nine image formats.
// The getter is passed as a pointer to member, so one helper serves several rows.
std::string ValueOf(CTarn& c, int (CTarn::*read)(UINT*) const) {
  // 77 marks an untouched output: "1 77" in a row means the getter failed and did not write to it.
  UINT value = 77;
  int status = (c.*read)(&value);
  return Str(status) + " " + Str(static_cast<int>(value));
}

// Asks for the format list and renders the status with the id of the first entry, "0 1" on
// success. The vector starts out zeroed, so an id of 0 after a failure shows that no entry was
// filled in.
std::string FirstFormatOf(CTarn& c) {
  // A 24 byte header and nine entries of 192 bytes, 1752 bytes in all; nine is the format count
  // the GetImageFormatCount row expects.
  std::vector<BYTE> buffer(24 + 192 * 9);
  auto* list = reinterpret_cast<TN_IMAGE_FORMAT_LIST*>(buffer.data());
  // The caller describes the buffer before the call. Left at zero, these two fields would announce
  // no entries at all.
  list->nSizeOfListEntry = 192;
  list->nNumListElements = 9;
  int status = c.GetImageFormatList(list, static_cast<UINT>(buffer.size()));
  return Str(status) + " " + Str(list->FormatInfo[0].nFormatID);
}

// Renders the status and the INT at byte offset 4 of the answer. For the scaler of the prepared
// camera, 1.0 to 2.0 by 0.25, the row expects (2.0 - 1.0) / 0.25 = 4. The buffer is zeroed, so a
// failed read renders as 0.
std::string ScalerStepsOf(CTarn& c) {
  BYTE info[128] = {};
  int status = c.GetSensorScalerInfo(info, sizeof(info));
  return Str(status) + " " + Str(*reinterpret_cast<INT*>(info + 4));
}

// The prepared camera: the default colour camera with type flags, a sensor scaler, and vertical
// 2x with horizontal 4x subsampling.
class ColorFormatShapes : public CameraTest, public ::testing::WithParamInterface<ShapeCase> {};

// CheckShape runs the operation first and calls the lambda only afterwards, so the camera must not
// be opened outside it. Each row gets a fixture of its own, which lets setters change the camera
// without affecting other rows.
TEST_P(ColorFormatShapes, AnswersWithCameraWithoutCameraAndOnFailure) {
  geometry_test::CheckShape(*camera, GetParam(), [this] {
    // The type values are not handed through as they are: a binning_type of 3 still makes the
    // GetBinningTypeFlag row expect 1.
    Open(OneCamera("subsampling_type = 1\nbinning_type = 3\nsensor_scaler = 1.0:2.0:0.25\n"));
    // 0x9 is bit 0 plus bit 3, in kModeBits the vertical 2x and the horizontal 4x. That gives the
    // resample rows their 2 and 4. A failed ASSERT returns from this lambda only, not from
    // CheckShape.
    ASSERT_EQ(camera->SetSubsampling(0x9), 0);
  });
}

// Getters that return the value itself are failed with -1, the status forms with 125.
// GetBitsPerPixelOfMode gives 16 three times because mode 12 is named in the call and needs no
// camera, whereas 0xFFFF asks for the current mode. GetImageFormatList turns an injected 125 into
// 155. With the subsampling mask unreadable the horizontal factor drops to 1, since no binning is
// set; with the binning mask unreadable the vertical one stays 2. The lambdas capture nothing, as
// ShapeCase holds a plain function pointer.
const ShapeCase kColorFormatShapes[] = {
    {"GetColorMode", [](CTarn& c) { return Str(c.GetColorMode()); }, "0", "-1", "tn_SetColorMode", -1, "-1", false},
    {"SetColorMode", [](CTarn& c) { return Str(c.SetColorMode(1)); }, "0", "1", "tn_SetColorMode", 125, "125", false},
    {"GetBitsPerPixelCurrent", [](CTarn& c) { return Str(c.GetBitsPerPixel(0xFFFF)); }, "32", "0", "tn_SetColorMode",
     -1, "0", false},
    {"GetBytesPerPixelCurrent", [](CTarn& c) { return Str(c.GetBytesPerPixel(0xFFFF)); }, "4", "0", "tn_SetColorMode",
     -1, "0", false},
    {"GetBitsPerPixelOfMode", [](CTarn& c) { return Str(c.GetBitsPerPixel(12)); }, "16", "16", "tn_SetColorMode", -1,
     "16", false},
    {"GetImageFormatCount", [](CTarn& c) { return ValueOf(c, &CTarn::GetImageFormatCount); }, "0 9", "1 77",
     "tn_ImageFormat", 125, "125 77", false},
    {"GetImageFormatList", FirstFormatOf, "0 1", "1 0", "tn_ImageFormat", 125, "155 0", false},
    {"SetImageFormat", [](CTarn& c) { return Str(c.SetImageFormat(9)); }, "0", "1", "tn_ImageFormat", 125, "125",
     false},
    {"GetArbitraryAoiSupported", [](CTarn& c) { return ValueOf(c, &CTarn::GetArbitraryAoiSupported); }, "0 1", "1 77",
     "tn_ImageFormat", 125, "125 77", false},
    {"IsArbitraryAoiSupported", [](CTarn& c) { return Str(c.IsArbitraryAoiSupported()); }, "1", "0", "tn_ImageFormat",
     125, "0", false},
    {"SetImageFormatForSize", [](CTarn& c) { return Str(c.SetImageFormatForSize(1024, 768, false)); }, "0", "1",
     "tn_ImageFormat", 125, "125", false},
    {"GetSubsampling", [](CTarn& c) { return Str(c.GetSubsampling()); }, "9", "-1", "tn_SetSubSampling", -1, "-1",
     false},
    {"SetSubsampling", [](CTarn& c) { return Str(c.SetSubsampling(0x3)); }, "0", "1", "tn_SetSubSampling", 125, "125",
     false},
    {"GetBinning", [](CTarn& c) { return Str(c.GetBinning()); }, "0", "-1", "tn_SetBinning", -1, "-1", false},
    {"SetBinning", [](CTarn& c) { return Str(c.SetBinning(0x3)); }, "0", "1", "tn_SetBinning", 125, "125", false},
    {"IsSubsamplingV2Supported", [](CTarn& c) { return Str(c.IsSubsamplingV2Supported()); }, "1", "0",
     "tn_SetSubSampling", -1, "0", false},
    {"IsSubsamplingH4Supported", [](CTarn& c) { return Str(c.IsSubsamplingH4Supported()); }, "1", "0",
     "tn_SetSubSampling", -1, "0", false},
    {"IsSubsamplingV3Supported", [](CTarn& c) { return Str(c.IsSubsamplingV3Supported()); }, "0", "0",
     "tn_SetSubSampling", -1, "0", false},
    {"IsBinningH2Supported", [](CTarn& c) { return Str(c.IsBinningH2Supported()); }, "1", "0", "tn_SetBinning", -1, "0",
     false},
    {"IsBinningV4Supported", [](CTarn& c) { return Str(c.IsBinningV4Supported()); }, "0", "0", "tn_SetBinning", -1, "0",
     false},
    {"GetSubsamplingTypeFlag", [](CTarn& c) { return Str(c.GetSubsamplingTypeFlag()); }, "1", "0", "tn_SetSubSampling",
     -1, "0", false},
    {"GetBinningTypeFlag", [](CTarn& c) { return Str(c.GetBinningTypeFlag()); }, "1", "0", "tn_SetBinning", -1, "0",
     false},
    // A mask that cannot be read counts as no resampling; the other one still decides.
    {"GetHorizontalResampleFactor", [](CTarn& c) { return Str(c.GetHorizontalResampleFactor()); }, "4", "-1",
     "tn_SetSubSampling", -1, "1", false},
    {"GetVerticalResampleFactor", [](CTarn& c) { return Str(c.GetVerticalResampleFactor()); }, "2", "-1",
     "tn_SetBinning", -1, "2", false},
    {"SetSensorScaler", [](CTarn& c) { return Str(c.SetSensorScaler(1, 2.0)); }, "0", "-1", "tn_SetSensorScaler", 125,
     "125", false},
    {"GetSensorScalerInfo", ScalerStepsOf, "0 4", "-1 0", "tn_GetSensorScalerInfo", 125, "125 0", false},
};
// The row names become test names, so they have to be unique within the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Operations, ColorFormatShapes, ::testing::ValuesIn(kColorFormatShapes), CaseName());

// Expected depth of one colour mode. The bytes are the bits rounded up to whole bytes: 30 bits
// take 4, 15 and 12 bits take 2.
struct BitDepthCase {
  int mode;
  int bits;
  int bytes;
};
// Modes 128 apart share their depth: 0 and 128, 1 and 129, 24 and 152, 25 and 153. The last four
// rows are numbers without a known depth, which answer 0 for both bits and bytes. 0xFFFF is absent
// because it is the request for the current mode.
const BitDepthCase kBitDepths[] = {{0, 32, 4},   {23, 32, 4}, {24, 32, 4},  {128, 32, 4}, {152, 32, 4},  {25, 30, 4},
                                   {153, 30, 4}, {1, 24, 3},  {129, 24, 3}, {2, 16, 2},   {12, 16, 2},   {28, 16, 2},
                                   {29, 16, 2},  {3, 15, 2},  {26, 12, 2},  {27, 12, 2},  {6, 8, 1},     {7, 8, 1},
                                   {11, 8, 1},   {4, 0, 0},   {5, 0, 0},    {-1, 0, 0},   {0x7FFF, 0, 0}};

// No camera is opened, so these answers can come only from the table inside the camera object.
TEST_F(CameraTest, BitDepthTableNeedsNoCameraExceptForTheCurrentMode) {
  for (const BitDepthCase& c : kBitDepths) {
    EXPECT_EQ(camera->GetBitsPerPixel(c.mode), c.bits) << "mode " << c.mode;
    EXPECT_EQ(camera->GetBytesPerPixel(c.mode), c.bytes) << "mode " << c.mode;
  }
  // The current mode cannot be known without a camera. The result is 0, and the empty log below
  // shows that the library is not asked for it either.
  EXPECT_EQ(camera->GetBitsPerPixel(0xFFFF), 0);
  EXPECT_TRUE(testing_support::CallLog().empty());
}

// Sets each mode that has a depth and asks again with 0xFFFF, so the depth has to follow the mode
// set last and not the one the camera opened with.
TEST_F(CameraTest, CurrentModeDepthFollowsTheCameraForEveryModeItTakes) {
  Open();
  for (const BitDepthCase& c : kBitDepths) {
    // Rows without a depth are not modes to be set on the camera; they only belong to the lookup
    // test above.
    if (c.bits == 0) continue;
    ASSERT_EQ(camera->SetColorMode(c.mode), 0) << "mode " << c.mode;
    EXPECT_EQ(camera->GetBitsPerPixel(0xFFFF), c.bits) << "mode " << c.mode;
    EXPECT_EQ(camera->GetBytesPerPixel(0xFFFF), c.bytes) << "mode " << c.mode;
  }
}

// Each supported-mode test reads its own bit of the supported-modes mask: with only that bit set,
// it alone of its family answers 1.
struct ModeBitCase {
  const char* name;
  int (CTarn::*test)() const;
  // Position in the supported-modes mask, not the factor: factor 4 sits at bits 2 and 3, before
  // factor 3 at bits 4 and 5.
  int bit;
  // Chooses the mask the bit is set in, and with it the family of tests the row is compared
  // against.
  bool binning;
};
// Vertical modes have the even bits, and the horizontal mode of the same factor has the next odd
// one, as with SubV8 at 10 and SubH8 at 11. Binning uses the same positions but has no test for 5,
// 8 or 16.
const ModeBitCase kModeBits[] = {
    {"SubV2", &CTarn::IsSubsamplingV2Supported, 0, false},    {"SubV3", &CTarn::IsSubsamplingV3Supported, 4, false},
    {"SubV4", &CTarn::IsSubsamplingV4Supported, 2, false},    {"SubV5", &CTarn::IsSubsamplingV5Supported, 6, false},
    {"SubV6", &CTarn::IsSubsamplingV6Supported, 8, false},    {"SubV8", &CTarn::IsSubsamplingV8Supported, 10, false},
    {"SubV16", &CTarn::IsSubsamplingV16Supported, 12, false}, {"SubH2", &CTarn::IsSubsamplingH2Supported, 1, false},
    {"SubH3", &CTarn::IsSubsamplingH3Supported, 5, false},    {"SubH4", &CTarn::IsSubsamplingH4Supported, 3, false},
    {"SubH5", &CTarn::IsSubsamplingH5Supported, 7, false},    {"SubH6", &CTarn::IsSubsamplingH6Supported, 9, false},
    {"SubH8", &CTarn::IsSubsamplingH8Supported, 11, false},   {"SubH16", &CTarn::IsSubsamplingH16Supported, 13, false},
    {"BinV2", &CTarn::IsBinningV2Supported, 0, true},         {"BinV3", &CTarn::IsBinningV3Supported, 4, true},
    {"BinV4", &CTarn::IsBinningV4Supported, 2, true},         {"BinV6", &CTarn::IsBinningV6Supported, 8, true},
    {"BinH2", &CTarn::IsBinningH2Supported, 1, true},         {"BinH3", &CTarn::IsBinningH3Supported, 5, true},
    {"BinH4", &CTarn::IsBinningH4Supported, 3, true},         {"BinH6", &CTarn::IsBinningH6Supported, 9, true},
};

class SupportedModeBits : public CameraTest, public ::testing::WithParamInterface<ModeBitCase> {};

TEST_P(SupportedModeBits, ReadOnlyTheirOwnBit) {
  const ModeBitCase& c = GetParam();
  // SubH4 has bit 3, so its camera is opened with "subsampling_modes = 8" and supports nothing
  // else in that family.
  Open(OneCamera(std::string(c.binning ? "binning_modes = " : "subsampling_modes = ") + Str(1 << c.bit) + "\n"));
  // Running the whole family, and not just the row's own test, catches two tests that read the
  // same bit. The other family is left out because its mask is not configured here.
  for (const ModeBitCase& other : kModeBits)
    if (other.binning == c.binning) {
      // The member pointer is applied to the raw pointer, since the standard smart pointers have
      // no ->* operator.
      EXPECT_EQ((camera.get()->*other.test)(), other.bit == c.bit ? 1 : 0) << other.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Bits, SupportedModeBits, ::testing::ValuesIn(kModeBits), CaseName());

// The combined factor: 2, 3 and 4 from either mask, 5 only from subsampling, 6 from either, 8 and
// 16 only from subsampling; the first match wins.
struct ResampleCase {
  const char* name;
  // Both masks use the bit positions of kModeBits, so 0x30 is the vertical and the horizontal 3x
  // together.
  int subsampling;
  int binning;
  int horizontal;
  int vertical;
};

class ResampleFactors : public CameraTest, public ::testing::WithParamInterface<ResampleCase> {};

// Factors of the two masks are not multiplied: subsampling 2 with binning 4 gives 2, not 8. The
// smaller factor wins whichever mask it is in, so subsampling 5 with binning 4 gives 4.
TEST_P(ResampleFactors, TakeTheFirstFactorInTestOrder) {
  const ResampleCase& c = GetParam();
  // 0x3FFF sets bits 0 to 13, every mode in kModeBits, so both set calls below are accepted, even
  // for the binning factors that the result then ignores.
  Open(OneCamera("subsampling_modes = 0x3FFF\nbinning_modes = 0x3FFF\n"));
  ASSERT_EQ(camera->SetSubsampling(c.subsampling), 0);
  ASSERT_EQ(camera->SetBinning(c.binning), 0);
  EXPECT_EQ(camera->GetHorizontalResampleFactor(), c.horizontal);
  EXPECT_EQ(camera->GetVerticalResampleFactor(), c.vertical);
}

// The axes are decided separately: Sub3Bin2 has horizontal 3x in one mask and vertical 2x in the
// other and expects 3 and 2. In the Ignored rows the camera takes the binning mask, yet both
// factors remain 1.
INSTANTIATE_TEST_SUITE_P(
    Masks, ResampleFactors,
    ::testing::Values(ResampleCase{"None", 0, 0, 1, 1}, ResampleCase{"Sub2Bin4", 0x2, 0x8, 2, 1},
                      ResampleCase{"Sub4Bin2", 0x8, 0x2, 2, 1}, ResampleCase{"VerticalSub2Bin4", 0x1, 0x4, 1, 2},
                      ResampleCase{"Sub3", 0x30, 0, 3, 3}, ResampleCase{"Bin3", 0, 0x30, 3, 3},
                      ResampleCase{"Sub5Bin4", 0x80, 0x8, 4, 1}, ResampleCase{"Sub5", 0xC0, 0, 5, 5},
                      ResampleCase{"Bin5Ignored", 0, 0xC0, 1, 1}, ResampleCase{"Sub6", 0x300, 0, 6, 6},
                      ResampleCase{"Bin6", 0, 0x300, 6, 6}, ResampleCase{"Sub8", 0xC00, 0, 8, 8},
                      ResampleCase{"Bin8Ignored", 0, 0xC00, 1, 1}, ResampleCase{"Sub16", 0x3000, 0, 16, 16},
                      ResampleCase{"Bin16Ignored", 0, 0x3000, 1, 1}, ResampleCase{"Sub3Bin2", 0x20, 0x1, 3, 2}),
    CaseName());

// Sizes map to format ids; each row's camera offers only the expected id, so a wrong id is refused.
struct SizeFormatCase {
  int width;
  int height;
  bool fast;
  int formatId;
};

class FormatForSize : public CameraTest, public ::testing::WithParamInterface<SizeFormatCase> {};

// The size asked for only selects an id. The offered format is 320 x 240 in every row, so a width
// of 320 afterwards proves that the format was applied and not the requested size.
TEST_P(FormatForSize, SelectsTheFormatOfTheSize) {
  const SizeFormatCase& c = GetParam();
  Open(OneCamera("image_formats = " + Str(c.formatId) + ":320x240\n"));
  EXPECT_EQ(camera->SetImageFormatForSize(c.width, c.height, c.fast), 0) << camera->GetLastErrorText();
  // A single command in the whole case: the id is set straight away, without asking for the format
  // list first.
  EXPECT_EQ(CommandsOf("tn_ImageFormat"), "3");
  EXPECT_EQ(camera->GetImageWidth(), 320);
}

// The fast flag changes the id for two sizes only, 800 x 480 from 12 to 32 and 640 x 480 from 13
// to 31. 480 x 640 is not taken for a turned 640 x 480; it gets id 9.
INSTANTIATE_TEST_SUITE_P(Sizes, FormatForSize,
                         ::testing::Values(SizeFormatCase{2592, 1944, false, 4}, SizeFormatCase{2592, 1944, true, 4},
                                           SizeFormatCase{2048, 1536, false, 5}, SizeFormatCase{1920, 1080, false, 6},
                                           SizeFormatCase{1600, 1200, false, 20}, SizeFormatCase{1280, 960, false, 8},
                                           SizeFormatCase{800, 480, false, 12}, SizeFormatCase{800, 480, true, 32},
                                           SizeFormatCase{640, 480, false, 13}, SizeFormatCase{640, 480, true, 31},
                                           SizeFormatCase{1024, 768, false, 9}, SizeFormatCase{1024, 768, true, 9},
                                           SizeFormatCase{480, 640, false, 9}),
                         [](const auto& info) {
                           // These rows have no name field, so CaseName does not fit and the name
                           // is built from the values, as in "W800H480Fast".
                           return "W" + Str(info.param.width) + "H" + Str(info.param.height) +
                                  (info.param.fast ? "Fast" : "");
                         });

// The fast formats have their own sizes here, so the resulting width tells which one was chosen.
struct FastFlagCase {
  const char* name;
  int width;
  int flag;
  // The tn_AOI codes, a slash, then the tn_ImageFormat codes. The text tells what was sent to each
  // entry point, not the order between the two.
  const char* commands;
  int widthAfter;
};

class FastFormatFlag : public CameraTest, public ::testing::WithParamInterface<FastFlagCase> {};

// Code 6 reads the current size, and a format is set with code 3 only if the flag is on and the
// width has a fast format. The flag is stored in each row, even where no format follows, as at
// width 1024.
TEST_P(FastFormatFlag, ReselectsTheFastFormatOfTheWidth) {
  const FastFlagCase& c = GetParam();
  Open(OneCamera("image_formats = 31:656x480:0x3, 32:816x480:0x3\n"));
  ASSERT_EQ(camera->SetImageSize(c.width, 480), 0);
  // Drops the commands of opening and sizing, so that only those of ApplyFastFormatFlag are
  // compared.
  simctl_ClearCallLog();
  EXPECT_EQ(camera->ApplyFastFormatFlag(c.flag), 0);
  EXPECT_EQ(camera->GetFastFormatFlag(), c.flag);
  EXPECT_EQ(CommandsOf("tn_AOI") + "/" + CommandsOf("tn_ImageFormat"), c.commands);
  EXPECT_EQ(camera->GetImageWidth(), c.widthAfter);
}

INSTANTIATE_TEST_SUITE_P(Widths, FastFormatFlag,
                         ::testing::Values(FastFlagCase{"Fast640", 640, 1, "6/3", 656},
                                           FastFlagCase{"Fast800", 800, 1, "6/3", 816},
                                           FastFlagCase{"FastOther", 1024, 1, "6/", 1024},
                                           FastFlagCase{"Plain640", 640, 0, "6/", 640}),
                         CaseName());

// Without a camera the flag is still accepted with status 0 and can be read back; there is no size
// to look at, so the library is not called.
TEST_F(CameraTest, FastFormatFlagIsStoredWithoutACamera) {
  EXPECT_EQ(camera->ApplyFastFormatFlag(1), 0);
  EXPECT_EQ(camera->GetFastFormatFlag(), 1);
  EXPECT_TRUE(testing_support::CallLog().empty());
}

TEST_F(CameraTest, FormatListOfACameraWithoutFormatsIsNotSupported) {
  Open(OneCamera("image_formats = none\n"));
  // Room for the header and one entry in the layout FirstFormatOf uses.
  BYTE list[24 + 192] = {};
  EXPECT_EQ(camera->GetImageFormatList(list, sizeof(list)), kTnNotSupported);
  // One command goes out and its answer settles the matter; no second request follows.
  EXPECT_EQ(CommandsOf("tn_ImageFormat"), "1");
}

TEST_F(CameraTest, ArbitraryAoiQueryUnknownToTheLibraryCountsAsSupported) {
  Open();
  // The count of 2 covers both reads below. Only this status counts as a yes in the bool form: a
  // failure with 125 makes it answer no, as its row in kColorFormatShapes shows.
  ASSERT_EQ(simctl_InjectStatus("tn_ImageFormat", 2, 155), 0);
  EXPECT_TRUE(camera->IsArbitraryAoiSupported());
  UINT value = 77;
  // The status form hides nothing: the same answer is passed on as an error and the output keeps
  // its 77.
  EXPECT_EQ(camera->GetArbitraryAoiSupported(&value), kTnNotSupported);
  EXPECT_EQ(value, 77u);
}

// An open camera that lacks the scaler gives kTnNotSupported, which callers can tell from the -1
// the same two methods give when no camera is open.
TEST_F(CameraTest, CameraWithoutSensorScalerAnswers155) {
  Open();
  BYTE info[128] = {};
  EXPECT_EQ(camera->GetSensorScalerInfo(info, sizeof(info)), kTnNotSupported);
  EXPECT_EQ(camera->SetSensorScaler(1, 1.5), kTnNotSupported);
}

}  // namespace
