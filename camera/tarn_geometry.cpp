// Image size and position, AOI rectangles with their fallbacks for older libraries, and the
// measurement areas of the automatics.
#include <algorithm>
#include <climits>

#include "camera/tarn.h"

namespace {

constexpr DWORD kRangeCommandsSince = 0x02020000;  // 2.2.0 brought the range and increment commands
constexpr DWORD kAoiCommandSetSince = 0x03500000;  // 3.80.0
constexpr DWORD kRestrictedAoiSince = 0x02010000;  // 2.1.0
// Fallback answers for libraries before 2.2.0, which cannot be asked for the minimum size or the
// step widths.
constexpr int kOldMinWidth = 16;
constexpr int kOldMinHeight = 4;
constexpr int kOldIncrement = 2;

// Selecting the member by pointer lets one helper serve both axes. Size commands use the same
// pair, with the width in s32X and the height in s32Y.
constexpr INT TN_POINT::*kX = &TN_POINT::s32X;
constexpr INT TN_POINT::*kY = &TN_POINT::s32Y;

// Sums and differences of caller or library values are taken in 64 bits and saturated, so that
// extreme values give a size the camera refuses instead of overflowing.
LONG Saturated(long long value) {
  // A right edge of 2147483647 minus a left edge of -1 is 2147483648, one too many for 32 bits,
  // and comes out as 2147483647.
  return static_cast<LONG>(std::min<long long>(INT_MAX, std::max<long long>(INT_MIN, value)));
}

RECT ToRect(const TN_RECT& r) {
  // The result is exclusive: x 10 with width 100 gives right 110, the first column outside.
  return {r.s32X, r.s32Y, Saturated(0LL + r.s32X + r.s32Width), Saturated(0LL + r.s32Y + r.s32Height)};
}

// `inclusive` is 1 where right and bottom name the last pixel rather than the one after it.
TN_RECT FromRect(const RECT& r, int inclusive) {
  // Left 10 and right 109 give width 100 with inclusive 1, but 99 with 0, so the caller has to
  // know which form it holds.
  return {r.left, r.top, Saturated(0LL + r.right - r.left + inclusive), Saturated(0LL + r.bottom - r.top + inclusive)};
}

// The part of the request that lies inside the image AOI; an area outside it becomes empty, which
// the camera refuses.
TN_RECT ClipToImage(const TN_RECT& request, const TN_RECT& image) {
  // Both rectangles share one coordinate system and the result stays in it. A request at x 50 with
  // width 100 against an image at 100 with width 200 gives x 100 and width 50; a request at x 400
  // gives width 0.
  long long left = std::max<long long>(request.s32X, image.s32X);
  long long top = std::max<long long>(request.s32Y, image.s32Y);
  long long right = std::min<long long>(0LL + request.s32X + request.s32Width, 0LL + image.s32X + image.s32Width);
  long long bottom = std::min<long long>(0LL + request.s32Y + request.s32Height, 0LL + image.s32Y + image.s32Height);
  return {static_cast<INT>(left), static_cast<INT>(top), static_cast<INT>(std::max(0LL, right - left)),
          static_cast<INT>(std::max(0LL, bottom - top))};
}

}  // namespace

int CTarn::SetImageAOI(int x, int y, int width, int height) {
  TN_RECT rect = {x, y, width, height};
  return Command(&TnEntryPoints::tn_AOI, kAoiSetImage, &rect);
}

int CTarn::SetImagePos(int x, int y) {
  TN_POINT pos = {x, y};
  return Command(&TnEntryPoints::tn_AOI, kAoiSetPos, &pos);
}

int CTarn::SetImageSize(int width, int height) {
  // The point only carries the pair: the width travels as s32X and the height as s32Y.
  TN_POINT size = {width, height};
  return Command(&TnEntryPoints::tn_AOI, kAoiSetSize, &size);
}

int CTarn::GetImagePos(int* x, int* y) const {
  TN_POINT pos = {};
  int status = Command(&TnEntryPoints::tn_AOI, kAoiGetPos, &pos);
  // A failed read gives -1 for both coordinates, the same failure mark the single-value getters
  // use.
  if (status != 0) pos = {-1, -1};
  Store(x, static_cast<int>(pos.s32X));
  Store(y, static_cast<int>(pos.s32Y));
  return status;
}

int CTarn::GetImagePosX() const { return AoiPair(kAoiGetPos, kX); }
int CTarn::GetImagePosY() const { return AoiPair(kAoiGetPos, kY); }
int CTarn::GetImageWidth() const { return AoiPair(kAoiGetSize, kX); }
int CTarn::GetImageHeight() const { return AoiPair(kAoiGetSize, kY); }
// The second argument is the fallback for older libraries; for the minimum position it is 0, the
// image origin.
int CTarn::GetImagePosMinX() const { return AoiPairSince(kRangeCommandsSince, 0, kAoiGetPosMin, kX); }
int CTarn::GetImagePosMinY() const { return AoiPairSince(kRangeCommandsSince, 0, kAoiGetPosMin, kY); }
int CTarn::GetImageMinWidth() const { return AoiPairSince(kRangeCommandsSince, kOldMinWidth, kAoiGetSizeMin, kX); }
int CTarn::GetImageMinHeight() const { return AoiPairSince(kRangeCommandsSince, kOldMinHeight, kAoiGetSizeMin, kY); }
int CTarn::GetImagePosMaxX() const { return AoiPosMax(kX); }
int CTarn::GetImagePosMaxY() const { return AoiPosMax(kY); }
int CTarn::GetImageMaxWidth() const { return AoiPair(kAoiGetSizeMax, kX); }
int CTarn::GetImageMaxHeight() const { return AoiPair(kAoiGetSizeMax, kY); }
int CTarn::GetImagePosIncX() const { return AoiPairSince(kRangeCommandsSince, kOldIncrement, kAoiGetPosInc, kX); }
int CTarn::GetImagePosIncY() const { return AoiPairSince(kRangeCommandsSince, kOldIncrement, kAoiGetPosInc, kY); }
int CTarn::GetImageWidthInc() const { return AoiPairSince(kRangeCommandsSince, kOldIncrement, kAoiGetSizeInc, kX); }
int CTarn::GetImageHeightInc() const { return AoiPairSince(kRangeCommandsSince, kOldIncrement, kAoiGetSizeInc, kY); }
int CTarn::GetImagePosAbsoluteX() const { return AoiFlag(kAoiGetPosAbsoluteX); }
int CTarn::GetImagePosAbsoluteY() const { return AoiFlag(kAoiGetPosAbsoluteY); }
// The checked forms return 1, the closed-camera status, when no camera is open; otherwise the
// result is a size, not a status.
int CTarn::GetImageMinWidthChecked() const { return m_hCam ? GetImageMinWidth() : 1; }
int CTarn::GetImageMinHeightChecked() const { return m_hCam ? GetImageMinHeight() : 1; }

int CTarn::AOI(UINT command, void* parameter, UINT size) {
  // Goes out without a look at camera, version or AOI support; AoiGeneric is the form that checks
  // all three first.
  return Invoke(&TnEntryPoints::tn_AOI, command, parameter, size);
}

// Older libraries have no maximum-position command: the room the current size leaves.
int CTarn::AoiPosMax(INT TN_POINT::*field) const {
  if (!m_hCam) return -1;
  if (VersionAtLeast(kRangeCommandsSince)) return AoiPair(kAoiGetPosMax, field);
  int maximum = AoiPair(kAoiGetSizeMax, field);
  int current = AoiPair(kAoiGetSize, field);
  // A maximum width of 1280 and a current width of 640 leave 640 as the largest x. Failed reads
  // are caught first, since 1280 minus -1 would pass for a valid 1281.
  return maximum == -1 || current == -1 ? -1 : maximum - current;
}

int CTarn::AoiFlag(UINT command) const {
  if (!m_hCam) return -1;
  INT flag = 0;
  // The flag itself is the result, so -1 is kept for a closed camera or a failed command.
  return Command(&TnEntryPoints::tn_AOI, command, &flag) == 0 ? flag : -1;
}

bool CTarn::IsAoiCommandSetAvailable() const {
  return m_hCam && VersionAtLeast(kAoiCommandSetSince) && IsArbitraryAoiSupported();
}

// Restricted sensors on a library before 2.1.0 are refused by the rectangle and pair methods,
// which return kTnNotSupported.
bool CTarn::IsOldRestrictedAoi() const { return IsRestrictedSensor() && !VersionAtLeast(kRestrictedAoiSince); }

// Always writes to rect without a null check, so callers pass a local. A failed command gives the
// empty rectangle.
int CTarn::ReadAoiRect(UINT command, RECT* rect) const {
  TN_RECT aoi = {};
  int status = Command(&TnEntryPoints::tn_AOI, command, &aoi);
  *rect = status == 0 ? ToRect(aoi) : RECT{};
  return status;
}

// Libraries from 3.80.0 answer any rectangle command directly. Older ones get the measurement
// areas by command, and for every other command the image AOI put together from single reads. The
// image AOI is therefore exclusive on new libraries and inclusive on old ones.
int CTarn::GetAoiRect(UINT command, RECT* rect) const {
  RECT result = {};
  // Emptied before the checks, so every early return leaves a defined rectangle.
  Store(rect, result);
  if (!m_hCam) return 1;
  if (!IsArbitraryAoiSupported()) return kTnNotSupported;
  if (VersionAtLeast(kAoiCommandSetSince)) {
    int status = ReadAoiRect(command, &result);
    Store(rect, result);
    return status;
  }
  if (IsOldRestrictedAoi()) return kTnNotSupported;
  if (command == kAoiGetAutoBrightness || command == kAoiGetAutoWb) {
    int status = ReadAoiRect(command, &result);
    if (status != 0) return status;
  } else {
    // The image AOI of older libraries, with right and bottom on the last pixel.
    int x = GetImagePosX(), y = GetImagePosY(), width = GetImageWidth(), height = GetImageHeight();
    result.left = x;
    result.top = y;
    // Position 0 with width 640 gives right 639. A failed read is passed on as -1 here, because
    // adding to it would hide the failure.
    result.right = x == -1 || width == -1 ? -1 : Saturated(0LL + x + width - 1);
    result.bottom = y == -1 || height == -1 ? -1 : Saturated(0LL + y + height - 1);
  }
  // An edge of -1 counts as a failed read, and the caller's rectangle then stays empty.
  if (result.left == -1 || result.top == -1 || result.right == -1 || result.bottom == -1) return -1;
  Store(rect, result);
  return 0;
}

int CTarn::SetAoiRect(UINT command, const RECT& rect) {
  if (!m_hCam) return 1;
  if (!IsArbitraryAoiSupported()) return kTnNotSupported;
  const bool commandSet = VersionAtLeast(kAoiCommandSetSince);
  if (!commandSet && IsOldRestrictedAoi()) return kTnNotSupported;
  // The measurement areas keep the exclusive form their getters report, so that what was read
  // can be written back unchanged, and are clipped to the image AOI as every area set is; the
  // image AOI of older libraries is inclusive both ways.
  TN_RECT exclusive = FromRect(rect, 0);
  if (command == kAoiSetAutoBrightness || command == kAoiSetAutoWb)
    return SetAutoFeatureAoi(command, exclusive.s32X, exclusive.s32Y, exclusive.s32Width, exclusive.s32Height);
  if (commandSet) return Command(&TnEntryPoints::tn_AOI, command, &exclusive);
  // Reverses the minus 1 of GetAoiRect: edges 0 and 639 give width 640 again.
  TN_RECT inclusive = FromRect(rect, 1);
  return SetImageAOI(inclusive.s32X, inclusive.s32Y, inclusive.s32Width, inclusive.s32Height);
}

int CTarn::AoiGeneric(UINT command, void* parameter, UINT size) {
  if (!m_hCam) return 1;
  // Stricter than the rectangle methods: without the 3.80.0 command set nothing is sent, and there
  // is no fallback.
  return IsAoiCommandSetAvailable() ? Invoke(&TnEntryPoints::tn_AOI, command, parameter, size) : kTnNotSupported;
}

// Shared by the increment and range getters. Each entry names the command for new libraries, the
// two outputs, and the two single-value getters that replace the command on older ones.
int CTarn::ReadAoiPairs(const AoiPairRead* reads, size_t count) const {
  // All outputs are zeroed before the first check, so they are defined on every return path.
  for (size_t i = 0; i < count; ++i) {
    Store(reads[i].x, 0);
    Store(reads[i].y, 0);
  }
  if (!m_hCam) return 1;
  if (!IsArbitraryAoiSupported()) return kTnNotSupported;
  if (VersionAtLeast(kAoiCommandSetSince)) {
    for (size_t i = 0; i < count; ++i) {
      TN_POINT pair = {};
      int status = Command(&TnEntryPoints::tn_AOI, reads[i].command, &pair);
      // Stops at the first failure: pairs already read stay stored and the later ones remain 0.
      if (status != 0) return status;
      Store(reads[i].x, static_cast<int>(pair.s32X));
      Store(reads[i].y, static_cast<int>(pair.s32Y));
    }
    return 0;
  }
  if (IsOldRestrictedAoi()) return kTnNotSupported;
  int status = 0;
  // The older path does not stop: every pair is read, a failed value is stored as -1, and one such
  // value makes the whole result -1.
  for (size_t i = 0; i < count; ++i) {
    int x = (this->*reads[i].oldX)();
    int y = (this->*reads[i].oldY)();
    Store(reads[i].x, x);
    Store(reads[i].y, y);
    if (x == -1 || y == -1) status = -1;
  }
  return status;
}

int CTarn::GetAoiPosIncrement(int* x, int* y) const {
  const AoiPairRead reads[] = {{kAoiGetPosInc, x, y, &CTarn::GetImagePosIncX, &CTarn::GetImagePosIncY}};
  return ReadAoiPairs(reads, 1);
}

int CTarn::GetAoiSizeIncrement(int* width, int* height) const {
  const AoiPairRead reads[] = {{kAoiGetSizeInc, width, height, &CTarn::GetImageWidthInc, &CTarn::GetImageHeightInc}};
  return ReadAoiPairs(reads, 1);
}

int CTarn::GetAoiPosRange(int* minX, int* maxX, int* minY, int* maxY) const {
  // The parameters run minimum and maximum per axis, but each command returns x and y together, so
  // the first read fills the first and third parameters.
  const AoiPairRead reads[] = {{kAoiGetPosMin, minX, minY, &CTarn::GetImagePosMinX, &CTarn::GetImagePosMinY},
                               {kAoiGetPosMax, maxX, maxY, &CTarn::GetImagePosMaxX, &CTarn::GetImagePosMaxY}};
  return ReadAoiPairs(reads, 2);
}

int CTarn::GetAoiSizeRange(int* minWidth, int* maxWidth, int* minHeight, int* maxHeight) const {
  // The same crossing as in GetAoiPosRange: one command brings both minimums, the other both
  // maximums.
  const AoiPairRead reads[] = {
      {kAoiGetSizeMin, minWidth, minHeight, &CTarn::GetImageMinWidth, &CTarn::GetImageMinHeight},
      {kAoiGetSizeMax, maxWidth, maxHeight, &CTarn::GetImageMaxWidth, &CTarn::GetImageMaxHeight}};
  return ReadAoiPairs(reads, 2);
}

// When the image AOI cannot be read the request goes out unchanged and the camera judges it.
int CTarn::SetAutoFeatureAoi(UINT command, int x, int y, int width, int height) {
  if (!m_hCam) return 1;
  TN_RECT area = {x, y, width, height};
  TN_RECT image = {};
  // The image AOI is read anew on each call, because the clipping has to follow its current
  // position and size.
  if (Command(&TnEntryPoints::tn_AOI, kAoiGetImage, &image) == 0) area = ClipToImage(area, image);
  return Command(&TnEntryPoints::tn_AOI, command, &area);
}

int CTarn::SetAutoBrightnessAoi(int x, int y, int width, int height) {
  return SetAutoFeatureAoi(kAoiSetAutoBrightness, x, y, width, height);
}

int CTarn::SetAutoWbAoi(int x, int y, int width, int height) {
  return SetAutoFeatureAoi(kAoiSetAutoWb, x, y, width, height);
}

RECT CTarn::GetAutoBrightnessAoi() const {
  RECT rect = {};
  // The status is dropped, so a failed read reaches the caller as an empty rectangle;
  // ReadAutoBrightnessAoi is the form that reports it.
  ReadAoiRect(kAoiGetAutoBrightness, &rect);
  return rect;
}

RECT CTarn::GetAutoWbAoi() const {
  RECT rect = {};
  ReadAoiRect(kAoiGetAutoWb, &rect);
  return rect;
}

int CTarn::ReadAoiArea(UINT command, INT* x, INT* y, INT* width, INT* height) const {
  TN_RECT area = {};
  const int status = Command(&TnEntryPoints::tn_AOI, command, &area);
  // Returns before any store, so on failure the caller's values stay as they were. On success they
  // are position and size, not the edges GetAutoBrightnessAoi gives.
  if (status != 0) return status;
  Store(x, area.s32X);
  Store(y, area.s32Y);
  Store(width, area.s32Width);
  Store(height, area.s32Height);
  return 0;
}

int CTarn::ReadAutoBrightnessAoi(INT* x, INT* y, INT* width, INT* height) const {
  return ReadAoiArea(kAoiGetAutoBrightness, x, y, width, height);
}

int CTarn::ReadAutoWbAoi(INT* x, INT* y, INT* width, INT* height) const {
  return ReadAoiArea(kAoiGetAutoWb, x, y, width, height);
}
