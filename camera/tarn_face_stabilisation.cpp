// Face detection and image stabilisation.
#include "camera/tarn.h"

namespace {

// Major and minor version sit in the top two bytes: 0x03 and 0x34 make 3.52.0.
constexpr DWORD kFaceVersion = 0x03340000;

// Command 0 is the probe for every family here. Its one answer is tested against different bits,
// so an answer of 0x3 means detection and search angle but no overlays, which need 0x800.
constexpr TnCommandFamily kFace = {&TnEntryPoints::tn_FaceDetection, kFaceVersion, 0, 0x1, false};
constexpr TnCommandFamily kSearchAngle = kFace.WithMask(0x2);
constexpr TnCommandFamily kOverlay = kFace.WithMask(0x800);
constexpr TnCommandFamily kStabilisation = {&TnEntryPoints::tn_ImageStabilization, kFaceVersion, 0, 0x1, false};

// These numbers go to the library as they are, so they must not be renumbered.
enum FaceCommand : UINT {
  kFaceOff = 1,
  kFaceOn = 2,
  kSetAngle = 3,
  kGetAngle = 4,
  kAngleOn = 5,
  kAngleOff = 6,
  kGetAngleOn = 7,
  kFaceList = 10,
  kFaceCount = 11,
  kSuspend = 12,
  kResume = 13,
  kMaxFaces = 14,
  kSetMaxOverlays = 15,
  kGetMaxOverlays = 16,
  kSetLineWidth = 17,
  kGetLineWidth = 18,
  kGetFaceOn = 19,
  kGetSuspended = 20,
  // The first of two consecutive commands: FeatureChain reads the width with 21 and the height
  // with 22, which is why 22 has no enumerator.
  kResolutionWidth = 21,
};

enum StabilisationCommand : UINT { kStabilisationOff = 1, kStabilisationOn = 2, kGetStabilisationOn = 3 };

}  // namespace

// The caller's mask replaces bit 0x1 and all of its bits must be present; a mask of 0 only asks
// whether the probe succeeds.
bool CTarn::IsFaceDetectionCapable(DWORD mask) const { return Supports(kFace.WithMask(mask)); }
bool CTarn::IsFaceDetectionSupported() const { return Supports(kFace); }
bool CTarn::IsFaceDetectionEnabled() const { return FeatureFlag(kFace, kGetFaceOn); }
bool CTarn::IsFaceDetectionSuspended() const { return FeatureFlag(kFace, kGetSuspended); }
bool CTarn::IsSearchAngleEnabled() const { return FeatureFlag(kSearchAngle, kGetAngleOn); }
int CTarn::SetFaceDetectionEnabled(bool on) const { return FeatureAction(kFace, on ? kFaceOn : kFaceOff); }
// Suspending has its own command pair and its own query, separate from switching detection on or
// off.
int CTarn::SetFaceDetectionSuspended(bool on) const { return FeatureAction(kFace, on ? kSuspend : kResume); }
int CTarn::SetSearchAngleEnabled(bool on) const { return FeatureAction(kFace, on ? kAngleOn : kAngleOff); }
int CTarn::GetSearchAngle(INT* angle) const { return FeatureGet(kSearchAngle, kGetAngle, angle); }
int CTarn::SetSearchAngle(INT angle) const { return FeatureSet(kSearchAngle, kSetAngle, angle); }
int CTarn::GetFaceList(void* list, UINT size) const { return FeatureRaw(kFace, kFaceList, list, size); }
int CTarn::GetNumFaces(INT* count) const { return FeatureGet(kFace, kFaceCount, count); }
int CTarn::GetMaxNumFaces(INT* count) const { return FeatureGet(kFace, kMaxFaces, count); }
int CTarn::GetMaxNumOverlays(INT* count) const { return FeatureGet(kOverlay, kGetMaxOverlays, count); }
int CTarn::SetMaxNumOverlays(INT count) const { return FeatureSet(kOverlay, kSetMaxOverlays, count); }
int CTarn::GetOverlayLineWidth(INT* width) const { return FeatureGet(kOverlay, kGetLineWidth, width); }
int CTarn::SetOverlayLineWidth(INT width) const { return FeatureSet(kOverlay, kSetLineWidth, width); }
int CTarn::GetFaceDetectionResolution(INT* width, INT* height) const {
  // The order of the list decides which command fills which output, so width has to stay first.
  return FeatureChain(kFace, kResolutionWidth, {width, height});
}

bool CTarn::IsImageStabilizationSupported() const { return Supports(kStabilisation); }
bool CTarn::IsImageStabilizationEnabled() const { return FeatureFlag(kStabilisation, kGetStabilisationOn); }
int CTarn::SetImageStabilizationEnabled(bool on) const {
  // On and off are two commands without a value, so the flag selects the command number instead of
  // being passed as a parameter.
  return FeatureAction(kStabilisation, on ? kStabilisationOn : kStabilisationOff);
}
