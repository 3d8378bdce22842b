// Colour mode and pixel depth, predefined image formats, subsampling, binning and the sensor
// scaler.
#include "camera/tarn.h"

namespace {

// These codes take the place of a mode in the library's set functions and turn the call into a
// query.
constexpr int kQueryCurrent = 0x8000;
constexpr int kQuerySupported = 0x8001;
constexpr int kQueryType = 0x8002;
// A caller passes this to GetBitsPerPixel or GetBytesPerPixel to mean the mode the camera is in
// now.
constexpr int kCurrentColorMode = 0xFFFF;

constexpr UINT kFast640FormatId = 31;
constexpr UINT kFast800FormatId = 32;

// Pairs a colour mode with its bits per pixel. A mode that is not in the table counts as 0 bits.
struct BitDepth {
  int mode;
  int bits;
};
constexpr BitDepth kBitDepths[] = {{0, 32},  {23, 32},  {24, 32}, {128, 32}, {152, 32}, {25, 30}, {153, 30},
                                   {1, 24},  {129, 24}, {2, 16},  {12, 16},  {28, 16},  {29, 16}, {3, 15},
                                   {26, 12}, {27, 12},  {6, 8},   {7, 8},    {11, 8}};

// A frame size with its predefined format. The fast id differs from the normal one only for
// 800x480 and 640x480.
struct SizeFormat {
  int width;
  int height;
  UINT formatId;
  UINT fastFormatId;
};
constexpr SizeFormat kSizeFormats[] = {{2592, 1944, 4, 4},
                                       {2048, 1536, 5, 5},
                                       {1920, 1080, 6, 6},
                                       {1600, 1200, 20, 20},
                                       {1280, 960, 8, 8},
                                       {800, 480, 12, kFast800FormatId},
                                       {640, 480, 13, kFast640FormatId}};
constexpr UINT kOtherSizeFormatId = 9;

// Resampling factors in the order they are tested, with the horizontal bit of each.
struct ResampleStep {
  // The matching vertical bit lies one place lower, which is why ResampleFactor can shift this
  // value: 0x8 is horizontal 4 and 0x4 is vertical 4.
  int horizontalBit;
  bool fromBinning;  // the binning mask has this factor too
  int factor;
};
// The steps run by factor and not by bit, since the mask holds factor 4 (0x8) below factor 3
// (0x20). If several bits were set, the smallest factor would win.
constexpr ResampleStep kResampleSteps[] = {{0x2, true, 2},   {0x20, true, 3},   {0x8, true, 4},     {0x80, false, 5},
                                           {0x200, true, 6}, {0x800, false, 8}, {0x2000, false, 16}};

// Bits of the supported-modes mask.
enum ModeBit : int {
  // These are bit positions and not masks, with vertical on even and horizontal on odd places.
  // They must agree with kResampleSteps: kH4 = 3 is the 0x8 there.
  kV2 = 0,
  kH2 = 1,
  kV4 = 2,
  kH4 = 3,
  kV3 = 4,
  kH3 = 5,
  kV5 = 6,
  kH5 = 7,
  kV6 = 8,
  kH6 = 9,
  kV8 = 10,
  kH8 = 11,
  kV16 = 12,
  kH16 = 13
};

}  // namespace

int CTarn::GetColorMode() const { return Query(&TnEntryPoints::tn_SetColorMode, kQueryCurrent); }

int CTarn::SetColorMode(int mode) { return PassThrough(1, &TnEntryPoints::tn_SetColorMode, mode); }

int CTarn::GetBitsPerPixel(int mode) const {
  // If the current mode cannot be read, the -1 matches no table entry and the result is 0 bits.
  if (mode == kCurrentColorMode) mode = GetColorMode();
  for (const BitDepth& depth : kBitDepths)
    if (depth.mode == mode) return depth.bits;
  return 0;
}

// Rounds up to whole bytes: 30 bits give 37 / 8 = 4, 12 bits give 19 / 8 = 2, and an unknown mode
// gives 7 / 8 = 0.
int CTarn::GetBytesPerPixel(int mode) const { return (GetBitsPerPixel(mode) + 7) / 8; }

int CTarn::GetImageFormatCount(UINT* count) const { return ImageFormatValue(kImageFormatCount, count); }

int CTarn::GetImageFormatList(void* list, UINT size) const {
  if (!m_hCam) return 1;
  UINT count = 0;
  int status = ImageFormatValue(kImageFormatCount, &count);
  // A failed count and an empty list are both reported as not supported, so the library's own
  // status for the count is not passed on.
  if (status != 0 || count == 0) return kTnNotSupported;
  return CommandRaw(&TnEntryPoints::tn_ImageFormat, kImageFormatList, list, size);
}

int CTarn::SetImageFormat(UINT formatId) { return Command(&TnEntryPoints::tn_ImageFormat, kImageFormatSet, &formatId); }

int CTarn::GetArbitraryAoiSupported(UINT* value) const { return ImageFormatValue(kImageFormatArbitraryAoi, value); }

bool CTarn::IsArbitraryAoiSupported() const {
  if (!m_hCam) return false;
  UINT value = 0;
  int status = ImageFormatValue(kImageFormatArbitraryAoi, &value);
  // A camera that answers "not supported" to this query counts as able to use any area of
  // interest. Otherwise the query must succeed with a nonzero value; any other error means no.
  return status == kTnNotSupported || (status == 0 && value != 0);
}

// The sizes in the table are distinct, so at most one entry matches. 640x480 gives format 31 when
// fast and 13 when not, while 1024x768 is not listed and gives 9.
int CTarn::SetImageFormatForSize(int width, int height, bool fast) {
  UINT formatId = kOtherSizeFormatId;
  for (const SizeFormat& entry : kSizeFormats)
    if (entry.width == width && entry.height == height) formatId = fast ? entry.fastFormatId : entry.formatId;
  return SetImageFormat(formatId);
}

// Remembers the flag even without a camera, and then reports success. With a camera, only the
// current width decides, and the height is not looked at. Clearing the flag sends no format, so
// the camera keeps the one it has.
int CTarn::ApplyFastFormatFlag(int flag) {
  m_fastFormatFlag = flag;
  if (!m_hCam) return 0;
  int width = GetImageWidth();
  if (flag && width == 640) return SetImageFormat(kFast640FormatId);
  if (flag && width == 800) return SetImageFormat(kFast800FormatId);
  return 0;
}

int CTarn::SetSubsampling(int mode) { return PassThrough(1, &TnEntryPoints::tn_SetSubSampling, mode); }
int CTarn::GetSubsampling() const { return Query(&TnEntryPoints::tn_SetSubSampling, kQueryCurrent); }
int CTarn::SetBinning(int mode) { return PassThrough(1, &TnEntryPoints::tn_SetBinning, mode); }
int CTarn::GetBinning() const { return Query(&TnEntryPoints::tn_SetBinning, kQueryCurrent); }

// Each use defines one query method that reads the supported-modes mask and picks a single bit
// from it.
#define TARN_SUBSAMPLING_BIT(name, bit) \
  int CTarn::name() const { return SupportedBit(&TnEntryPoints::tn_SetSubSampling, kQuerySupported, bit); }
// There are no binning methods for factors 5, 8 and 16, in line with the fromBinning entries of
// kResampleSteps.
#define TARN_BINNING_BIT(name, bit) \
  int CTarn::name() const { return SupportedBit(&TnEntryPoints::tn_SetBinning, kQuerySupported, bit); }
TARN_SUBSAMPLING_BIT(IsSubsamplingV2Supported, kV2)
TARN_SUBSAMPLING_BIT(IsSubsamplingV3Supported, kV3)
TARN_SUBSAMPLING_BIT(IsSubsamplingV4Supported, kV4)
TARN_SUBSAMPLING_BIT(IsSubsamplingV5Supported, kV5)
TARN_SUBSAMPLING_BIT(IsSubsamplingV6Supported, kV6)
TARN_SUBSAMPLING_BIT(IsSubsamplingV8Supported, kV8)
TARN_SUBSAMPLING_BIT(IsSubsamplingV16Supported, kV16)
TARN_SUBSAMPLING_BIT(IsSubsamplingH2Supported, kH2)
TARN_SUBSAMPLING_BIT(IsSubsamplingH3Supported, kH3)
TARN_SUBSAMPLING_BIT(IsSubsamplingH4Supported, kH4)
TARN_SUBSAMPLING_BIT(IsSubsamplingH5Supported, kH5)
TARN_SUBSAMPLING_BIT(IsSubsamplingH6Supported, kH6)
TARN_SUBSAMPLING_BIT(IsSubsamplingH8Supported, kH8)
TARN_SUBSAMPLING_BIT(IsSubsamplingH16Supported, kH16)
TARN_BINNING_BIT(IsBinningV2Supported, kV2)
TARN_BINNING_BIT(IsBinningV3Supported, kV3)
TARN_BINNING_BIT(IsBinningV4Supported, kV4)
TARN_BINNING_BIT(IsBinningV6Supported, kV6)
TARN_BINNING_BIT(IsBinningH2Supported, kH2)
TARN_BINNING_BIT(IsBinningH3Supported, kH3)
TARN_BINNING_BIT(IsBinningH4Supported, kH4)
TARN_BINNING_BIT(IsBinningH6Supported, kH6)
#undef TARN_SUBSAMPLING_BIT
#undef TARN_BINNING_BIT

int CTarn::GetSubsamplingTypeFlag() const { return SupportedBit(&TnEntryPoints::tn_SetSubSampling, kQueryType, 0); }
// This reads bit 0 of the type answer, which is a different word from the supported-modes mask.
int CTarn::GetBinningTypeFlag() const { return SupportedBit(&TnEntryPoints::tn_SetBinning, kQueryType, 0); }

// A mask the camera cannot report counts as no resampling (a camera without binning, say); only
// when neither can be read is the factor unknown.
int CTarn::ResampleFactor(int shift) const {
  int subsampling = GetSubsampling();
  int binning = GetBinning();
  // The tests must come before the masks are used, because -1 has every bit set and would match
  // the first step as factor 2.
  if (subsampling == -1 && binning == -1) return -1;
  if (subsampling == -1) subsampling = 0;
  if (binning == -1) binning = 0;
  for (const ResampleStep& step : kResampleSteps) {
    // With subsampling 0x4 and no binning, shift 1 tests 0x1, 0x10 and then 0x4, so the vertical
    // factor is 4. Shift 0 finds no match and the horizontal factor is 1.
    int bit = step.horizontalBit >> shift;
    if ((subsampling & bit) || (step.fromBinning && (binning & bit))) return step.factor;
  }
  return 1;
}

int CTarn::GetHorizontalResampleFactor() const { return ResampleFactor(0); }
int CTarn::GetVerticalResampleFactor() const { return ResampleFactor(1); }

int CTarn::SetSensorScaler(UINT mode, double factor) {
  return PassThrough(-1, &TnEntryPoints::tn_SetSensorScaler, mode, factor);
}

// The structure is the caller's, and size tells the library how many bytes lie behind info.
int CTarn::GetSensorScalerInfo(void* info, int size) const {
  return PassThrough(-1, &TnEntryPoints::tn_GetSensorScalerInfo, info, size);
}
