// Focus and digital zoom.
#include "camera/tarn.h"

namespace {

constexpr DWORD kFocusVersion = 0x03340000;
// 0x3D is 61, so zoom needs library 3.61.0 while focus needs 3.52.0.
constexpr DWORD kZoomVersion = 0x033D0000;

// Mask 0 makes this a base only: it would accept any successful probe. The families below put in
// the bit they need, and IsFocusCapable puts in the caller's bits.
constexpr TnCommandFamily kFocus = {&TnEntryPoints::tn_Focus, kFocusVersion, 0, 0, false};
constexpr TnCommandFamily kAutoFocus = kFocus.WithMask(0x1);
constexpr TnCommandFamily kManualFocus = kFocus.WithMask(0x2);
constexpr TnCommandFamily kFocusRange = kFocus.WithMask(0x8);
// With no minimum version and no probe, Supports is true for any open camera, so a camera without
// zones shows itself only through the status of the command that is sent.
constexpr TnCommandFamily kFocusZone = {&TnEntryPoints::tn_Focus, 0, TnCommandFamily::kNoProbe, 0, false};
constexpr TnCommandFamily kZoom = {&TnEntryPoints::tn_Zoom, kZoomVersion, 0, 0x1, false};

enum FocusCommand : UINT {
  kAutoFocusOff = 1,
  kAutoFocusOn = 2,
  kGetAutoFocusOn = 3,
  kSetRange = 4,
  kGetRange = 5,
  kSetManual = 7,
  kGetManual = 8,
  // Start of a chain: GetManualFocusRange reads the minimum with 9, the maximum with 10 and the
  // increment with 11.
  kManualMin = 9,
  kTriggerOnce = 15,
  kGetStatus = 16,
  kSetZone = 17,
  kGetZone = 18,
  kDefaultZone = 19,
  // Numbered on from kZonePosMin, so this is 21 and kZoneSizeInc ends at 25. Inserting or
  // reordering a name here would shift the commands sent.
  kZonePosMin = 20,
  kZonePosMax,
  kZonePosInc,
  kZoneSizeMin,
  kZoneSizeMax,
  kZoneSizeInc,
  kSetWeights = 26,
  kGetWeights = 27,
  kWeightCount = 28,
  kDefaultWeights = 29,
};

enum ZoomCommand : UINT {
  kZoomCount = 1,
  kZoomList = 2,
  kSetFactor = 3,
  kGetFactor = 4,
  kFactorRange = 5,
  kDefaultFactor = 6
};

// One command fills the whole record, so the order of the members is part of the exchange with the
// library. Three 8-byte doubles leave no padding, which the assertion below checks.
struct ZoomRange {
  double min, max, increment;
};
static_assert(sizeof(ZoomRange) == 24, "zoom range record is 24 bytes");

template <class T>
void Put(T* out, T value) {
  // Null outputs are skipped, so callers can ask for only the values they want.
  if (out) *out = value;
}

}  // namespace

bool CTarn::IsFocusCapable(DWORD mask) const { return Supports(kFocus.WithMask(mask)); }
bool CTarn::IsAutoFocusSupported() const { return Supports(kAutoFocus); }
bool CTarn::IsManualFocusSupported() const { return Supports(kManualFocus); }
bool CTarn::IsAutoFocusEnabled() const { return FeatureFlag(kAutoFocus, kGetAutoFocusOn); }
int CTarn::SetAutoFocusEnabled(bool on) const { return FeatureAction(kAutoFocus, on ? kAutoFocusOn : kAutoFocusOff); }
int CTarn::SetAutoFocus(int on) const {
  // Only the low byte counts and it must be exactly 1: 1 and 0x101 switch autofocus on, while 2
  // and 0x100 switch it off.
  return FeatureAction(kAutoFocus, (on & 0xFF) == 1 ? kAutoFocusOn : kAutoFocusOff);
}

// Unlike IsAutoFocusEnabled this also hands back the status. The output is left alone when the
// camera is closed or lacks autofocus, but once the command has been sent it is written whatever
// the status.
int CTarn::GetAutoFocus(bool* on) const {
  if (!m_hCam) return 1;
  if (!Supports(kAutoFocus)) return kTnNotSupported;
  INT value = 0;
  int status = Command(&TnEntryPoints::tn_Focus, kGetAutoFocusOn, &value);
  Put(on, value == 1);
  return status;
}

int CTarn::GetAutoFocusStatus(INT* status) const { return FeatureGet(kAutoFocus, kGetStatus, status); }
int CTarn::TriggerAutoFocusOnce() const { return FeatureAction(kAutoFocus, kTriggerOnce); }
int CTarn::GetAutoFocusRange(INT* range) const { return FeatureGet(kFocusRange, kGetRange, range); }
int CTarn::SetAutoFocusRange(INT range) const { return FeatureSet(kFocusRange, kSetRange, range); }
int CTarn::GetManualFocus(INT* focus) const { return FeatureGet(kManualFocus, kGetManual, focus); }
int CTarn::SetManualFocus(INT focus) const { return FeatureSet(kManualFocus, kSetManual, focus); }
int CTarn::GetManualFocusRange(INT* min, INT* max, INT* increment) const {
  // FeatureChain zeroes all three outputs first, so a failure part way leaves the remaining ones
  // at 0.
  return FeatureChain(kManualFocus, kManualMin, {min, max, increment});
}

int CTarn::GetAutoFocusZone(RECT* zone) const { return FeatureGetRect(kFocusZone, kGetZone, zone); }
int CTarn::SetAutoFocusZone(const RECT& zone) const { return FeatureSetRect(kFocusZone, kSetZone, zone); }
int CTarn::GetDefaultAutoFocusZone(RECT* zone) const { return FeatureGetRect(kFocusZone, kDefaultZone, zone); }
// The six limits of the zone come as pairs, one command for both axes, and each getter differs
// only in its command number.
int CTarn::GetAutoFocusZonePosMin(POINT* pair) const { return FeatureGetPair(kFocusZone, kZonePosMin, pair); }
int CTarn::GetAutoFocusZonePosMax(POINT* pair) const { return FeatureGetPair(kFocusZone, kZonePosMax, pair); }
int CTarn::GetAutoFocusZonePosInc(POINT* pair) const { return FeatureGetPair(kFocusZone, kZonePosInc, pair); }
int CTarn::GetAutoFocusZoneSizeMin(POINT* pair) const { return FeatureGetPair(kFocusZone, kZoneSizeMin, pair); }
int CTarn::GetAutoFocusZoneSizeMax(POINT* pair) const { return FeatureGetPair(kFocusZone, kZoneSizeMax, pair); }
int CTarn::GetAutoFocusZoneSizeInc(POINT* pair) const { return FeatureGetPair(kFocusZone, kZoneSizeInc, pair); }

int CTarn::GetAutoFocusZoneWeights(INT count, INT* weights) const {
  return FeatureWeights(kFocusZone, kGetWeights, count, weights);
}
int CTarn::SetAutoFocusZoneWeights(INT count, const INT* weights) const {
  // FeatureWeights takes one non-const pointer for reading and writing alike, so the const has to
  // be cast away to send weights through it.
  return FeatureWeights(kFocusZone, kSetWeights, count, const_cast<INT*>(weights));
}
int CTarn::GetDefaultAutoFocusZoneWeights(INT count, INT* weights) const {
  return FeatureWeights(kFocusZone, kDefaultWeights, count, weights);
}
int CTarn::GetAutoFocusZoneWeightCount(INT* count) const { return FeatureGet(kFocusZone, kWeightCount, count); }

bool CTarn::IsDigitalZoomSupported() const { return Supports(kZoom); }
int CTarn::GetNumZoomFactors(INT* count) const { return FeatureGet(kZoom, kZoomCount, count, true); }
int CTarn::GetZoomFactors(double* factors, UINT size) const { return FeatureRaw(kZoom, kZoomList, factors, size); }
int CTarn::GetZoomFactor(double* factor) const { return FeatureGet(kZoom, kGetFactor, factor); }
int CTarn::SetZoomFactor(double factor) const { return FeatureSet(kZoom, kSetFactor, factor); }
int CTarn::GetDefaultZoomFactor(double* factor) const { return FeatureGet(kZoom, kDefaultFactor, factor); }
int CTarn::GetZoomFactorRange(double* min, double* max, double* increment) const {
  // The record is read into a local first, so on failure the caller's outputs keep their old
  // values, whereas GetManualFocusRange zeroes its outputs.
  ZoomRange range = {};
  int status = FeatureGet(kZoom, kFactorRange, &range);
  if (status != 0) return status;
  Put(min, range.min);
  Put(max, range.max);
  Put(increment, range.increment);
  return 0;
}
