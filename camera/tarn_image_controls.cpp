// Black level, gamma, edge enhancement, colour correction, mirroring, colour converter, lookup
// table, hot pixels and device features.
#include "camera/tarn.h"

namespace {

// Reads and sets the camera's image controls through library entry points, each named by a member
// pointer into TnEntryPoints. Several entry points serve both directions: a setter passes the new
// value, a getter passes a query code from 0x8000 upwards in its place. No setting is cached here.
// Where a setter lets the caller leave a value open, the current one is read first, and nothing is
// written if that read fails.
constexpr INT kQueryCurrent = 0x8000;
constexpr INT kBlackLevelOffsetCurrent = 0x8001;
constexpr INT kBlackLevelOffsetDefault = 0x8003;
constexpr INT kBlackLevelCaps = 0x8004;
constexpr int kBlackLevelAutoBit = 0;
constexpr int kBlackLevelOffsetBit = 5;
constexpr INT kHardwareGammaCaps = 0x8001;
constexpr INT kColorCorrectionSupported = 0x8001;
constexpr INT kRopMirrorUpDown = 8;
constexpr INT kRopMirrorLeftRight = 64;
// Equal in value to the two effect codes above (0x08 is 8, 0x40 is 64), but these select bits in
// the caller's flags word.
constexpr INT kFlipUpDownFlag = 0x08;
constexpr INT kFlipLeftRightFlag = 0x40;
constexpr UINT kHotPixelMode = 0x8000;
constexpr UINT kHotPixelSupported = 0x8001;
constexpr UINT kHotPixelAnyCorrection = 0x1 | 0x2 | 0x4;
constexpr UINT kHotPixelCameraOrSoftware = 0x2 | 0x4;
constexpr INT kBadPixelThreshold = 0x8001;

}  // namespace

bool CTarn::IsAutoBlackLevelSupported() const {
  // The sensor test comes first, so a restricted sensor is answered without a capability query.
  return !IsRestrictedSensor() &&
         SupportedBit(&TnEntryPoints::tn_SetBlCompensation, kBlackLevelCaps, kBlackLevelAutoBit, 0, 0) != 0;
}
bool CTarn::IsBlackLevelOffsetSupported() const {
  return SupportedBit(&TnEntryPoints::tn_SetBlCompensation, kBlackLevelCaps, kBlackLevelOffsetBit, 0, 0) != 0;
}
int CTarn::GetBlackLevelMode() const { return QueryOr(0, &TnEntryPoints::tn_SetBlCompensation, kQueryCurrent, 0, 0); }
int CTarn::GetBlackLevelOffset() const {
  return Query(&TnEntryPoints::tn_SetBlCompensation, kBlackLevelOffsetCurrent, 0, 0);
}
int CTarn::GetDefaultBlackLevelOffset() const {
  return QueryOr(1, &TnEntryPoints::tn_SetBlCompensation, kBlackLevelOffsetDefault, 0, 0);
}

// A replacement that cannot be read is not sent on: the camera would take the -1 as a value.
int CTarn::SetBlackLevel(INT mode, INT offset) const {
  if (!m_hCam) return 1;
  // Both replacements are read before the single write, so a failed read leaves the camera
  // unchanged. With a current mode of 1, SetBlackLevel(-1, 20) sends (1, 20).
  if (mode == -1 && (mode = GetBlackLevelMode()) == -1) return -1;
  if (offset == -1 && (offset = GetBlackLevelOffset()) == -1) return -1;
  return Invoke(&TnEntryPoints::tn_SetBlCompensation, mode, offset, 0);
}

int CTarn::GetGamma() const { return Query(&TnEntryPoints::tn_SetGamma, kQueryCurrent); }
int CTarn::SetGamma(INT value) const { return PassThrough(1, &TnEntryPoints::tn_SetGamma, value); }
bool CTarn::IsHardwareGammaSupported() const {
  return SupportedBit(&TnEntryPoints::tn_SetHardwareGamma, kHardwareGammaCaps, 0) != 0;
}
int CTarn::GetHardwareGamma() const { return Query(&TnEntryPoints::tn_SetHardwareGamma, kQueryCurrent); }
int CTarn::SetHardwareGamma(INT value) const {
  // The capability is an argument, so it is queried afresh before each attempt to set the value.
  return Gated(IsHardwareGammaSupported(), &TnEntryPoints::tn_SetHardwareGamma, value);
}
int CTarn::GetBrightness() const { return kTnNotSupported; }
int CTarn::SetBrightness(INT) const { return kTnNotSupported; }
int CTarn::GetContrast() const { return kTnNotSupported; }
int CTarn::SetContrast(INT) const { return kTnNotSupported; }

int CTarn::GetEdgeEnhancement() const { return Query(&TnEntryPoints::tn_SetEdgeEnhancement, kQueryCurrent); }
int CTarn::SetEdgeEnhancement(INT value) const { return PassThrough(1, &TnEntryPoints::tn_SetEdgeEnhancement, value); }
// The caller must match parameter and size to the command; this method checks neither.
int CTarn::EdgeEnhancement(UINT command, void* parameter, UINT size) const {
  return CommandRaw(&TnEntryPoints::tn_EdgeEnhancement, command, parameter, size, -1);
}

// A failing capability query (-1) does not count as support.
int CTarn::IsColorCorrectionSupported() const {
  if (!m_hCam) return -1;
  int modes = Invoke(&TnEntryPoints::tn_SetColorCorrection, kColorCorrectionSupported, static_cast<double*>(nullptr));
  // Any other non-zero answer, such as 4, becomes 1. Callers must compare with 1, because the -1
  // for a missing camera also converts to true.
  return modes != 0 && modes != -1 ? 1 : 0;
}
int CTarn::GetColorCorrection() const {
  return Query(&TnEntryPoints::tn_SetColorCorrection, kQueryCurrent, static_cast<double*>(nullptr));
}
int CTarn::SetColorCorrection(INT mode, double* factor) const {
  return PassThrough(1, &TnEntryPoints::tn_SetColorCorrection, mode, factor);
}
// Unknown counts as on, the camera's usual state.
bool CTarn::IsColorCorrectionOn() const { return !m_hCam || GetColorCorrection() != 0; }

int CTarn::GetRopEffect() const { return Query(&TnEntryPoints::tn_SetRopEffect, kQueryCurrent, 0, 0); }
int CTarn::SetRopEffect(INT effect, INT on) const {
  return PassThrough(1, &TnEntryPoints::tn_SetRopEffect, effect, on, 0);
}
int CTarn::SetFlipFlags(INT flags) const {
  // Both directions are written each time, so a clear bit switches its mirror off: 0x40 sends
  // effect 8 off, then effect 64 on. If the first call fails the second is not made; if the second
  // fails, the first stays in force.
  int status = SetRopEffect(kRopMirrorUpDown, (flags & kFlipUpDownFlag) ? 1 : 0);
  return status != 0 ? status : SetRopEffect(kRopMirrorLeftRight, (flags & kFlipLeftRightFlag) ? 1 : 0);
}

int CTarn::GetColorConverter(INT colorMode, INT* current, INT* defaultConverter, INT* supported) const {
  return PassThrough(1, &TnEntryPoints::tn_GetColorConverter, colorMode, current, defaultConverter, supported);
}
int CTarn::SetColorConverter(INT colorMode, INT converter) const {
  return PassThrough(1, &TnEntryPoints::tn_SetColorConverter, colorMode, converter);
}
int CTarn::GetCameraLUT(UINT command, UINT count, double* red, double* green, double* blue) const {
  return PassThrough(1, &TnEntryPoints::tn_GetCameraLUT, command, count, red, green, blue);
}
int CTarn::SetCameraLUT(UINT command, UINT count, double* red, double* green, double* blue) const {
  return PassThrough(1, &TnEntryPoints::tn_SetCameraLUT, command, count, red, green, blue);
}

int CTarn::HotPixel(UINT command, void* parameter, UINT size) const {
  return CommandRaw(&TnEntryPoints::tn_HotPixel, command, parameter, size, -1);
}
int CTarn::IsHotPixelCorrectionSupported() const {
  UINT modes = 0;
  int status = Command(&TnEntryPoints::tn_HotPixel, kHotPixelSupported, &modes, -1);
  if (status != 0) return status;
  // Success is 0 here, the reverse of a bool. A mask of 0x4 gives 0, a mask of 0x8 gives
  // kTnNotSupported.
  return (modes & kHotPixelAnyCorrection) ? 0 : kTnNotSupported;
}
bool CTarn::IsHotPixelCorrectionOn() const {
  if (!m_hCam) return false;
  UINT mode = 0;  // a failed read leaves it 0: off
  Command(&TnEntryPoints::tn_HotPixel, kHotPixelMode, &mode);
  // Narrower than the support test: mode 0x1 counts there but not here, since 0x1 & 0x6 is 0.
  return (mode & kHotPixelCameraOrSoftware) != 0;
}
int CTarn::SetBadPixelCorrection(INT mode, INT threshold) const {
  if (!m_hCam) return 1;
  // Because 0 means "keep", the current threshold is read and sent back with the new mode: (1, 0)
  // with a current threshold of 200 sends (1, 200). A failed read ends here, before the mode is
  // touched.
  if (threshold == 0 && (threshold = Invoke(&TnEntryPoints::tn_SetBadPixelCorrection, kBadPixelThreshold, 0)) == -1)
    return -1;
  return Invoke(&TnEntryPoints::tn_SetBadPixelCorrection, mode, threshold);
}
int CTarn::DeviceFeature(UINT command, void* parameter, UINT size) const {
  return CommandRaw(&TnEntryPoints::tn_DeviceFeature, command, parameter, size, 1);
}
