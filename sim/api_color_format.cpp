// Colour mode, predefined image formats, subsampling, binning and the sensor scaler.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/geometry_rules.h"
#include "sim/model_table.h"
#include "sim/protocol_violations.h"

namespace sim {
namespace {

// Each entry point runs its body through WithCamera, answers queries from the camera's state, and
// checks a setting in full before it writes anything. A setting that differs from the present one
// must also pass CheckLiveChange, so repeating the current value skips that test. Colour mode
// stands alone, while formats, subsampling, binning and the scaler share camera.geometry and the
// image AOI. Selecting a format therefore overwrites both resampling modes and the scaler, and a
// new scaler factor rescales the AOI.
constexpr INT kDefaultColorMode = 0;
constexpr INT kDefaultMonoMode = 6;

// Subsampling and binning: a mask of supported factors, at most one per direction. A change keeps
// the image AOI on the same part of the sensor.
INT SetResampling(SimCamera& camera, INT& current, INT supported, INT type, INT mode, const char* entry) {
  if (mode == kQueryCurrent) return current;
  if (mode == kQueryDefault) return supported;
  if (mode == kQueryType) return type;
  // The known query codes must be tested first, because this line refuses whatever else lies in
  // the query range. Only real modes reach the mask test below.
  if (mode >= kQueryCurrent) return UnknownQuery(camera, entry, mode);
  if (!IsValidModeMask(mode, supported)) {
    char text[120];
    std::snprintf(text, sizeof(text), "%s: mode %#x is not one supported factor per direction (supported %#x)", entry,
                  mode, supported);
    return Fail(camera, kInvalidParameter, text);
  }
  if (mode != current) {
    INT status = CheckLiveChange(camera, entry, "mode " + std::to_string(current) + " to " + std::to_string(mode));
    if (status != kSuccess) return status;
  }
  Resample(camera, current, mode);
  return kSuccess;
}

// The pointer leads into the camera's own format vector, so it stays usable only while that vector
// is not changed. An unknown id gives null.
const TN_IMAGE_FORMAT_INFO* FindFormat(const SimCamera& camera, UINT id) {
  for (const TN_IMAGE_FORMAT_INFO& format : camera.geometry.formats)
    if (static_cast<UINT>(format.nFormatID) == id) return &format;
  return nullptr;
}

INT SelectFormat(SimCamera& camera, UINT id) {
  const TN_IMAGE_FORMAT_INFO* format = FindFormat(camera, id);
  if (format == nullptr) {
    char text[80];
    std::snprintf(text, sizeof(text), "image format %u is not offered by this camera", id);
    return Fail(camera, kInvalidParameter, text);
  }
  GeometryModel& g = camera.geometry;
  // Only size, resampling and scaler count as a change here. A format that differs just in its
  // start position is applied to a live camera without the check.
  if (static_cast<INT>(format->nWidth) != camera.aoi.s32Width ||
      static_cast<INT>(format->nHeight) != camera.aoi.s32Height ||
      static_cast<INT>(format->nSubsamplingMode) != g.subsampling ||
      static_cast<INT>(format->nBinningMode) != g.binning || g.scaler.currentMode != 0) {
    INT status = CheckLiveChange(camera, "tn_ImageFormat", "image format " + std::to_string(id) + " selected");
    if (status != kSuccess) return status;
  }
  // The modes are written directly, not through Resample, because the format brings its own AOI
  // and the old one need not be carried over. The scaler goes back to mode 0 and factor 1.0 for
  // the same reason.
  g.subsampling = static_cast<INT>(format->nSubsamplingMode);
  g.binning = static_cast<INT>(format->nBinningMode);
  g.scaler.currentMode = 0;
  g.scaler.currentFactor = 1.0;
  ApplyImageAoi(camera,
                {format->nX0, format->nY0, static_cast<INT>(format->nWidth), static_cast<INT>(format->nHeight)});
  return kSuccess;
}

// The caller's list names its room in the header; the camera fills as many entries as it has.
INT ReadFormatList(SimCamera& camera, void* param, UINT size) {
  auto* list = static_cast<TN_IMAGE_FORMAT_LIST*>(param);
  const size_t header = offsetof(TN_IMAGE_FORMAT_LIST, FormatInfo);
  const std::vector<TN_IMAGE_FORMAT_INFO>& formats = camera.geometry.formats;
  // The size is tested first, so the header fields are read only from a buffer long enough to hold
  // them.
  if (size < header || list->nSizeOfListEntry != sizeof(TN_IMAGE_FORMAT_INFO))
    return Fail(camera, kInvalidParameter, "image format list: header missing or entry size not 192");
  // The buffer must cover every entry the header claims, not just those that get filled. With 3
  // formats and a header naming 5, it needs the header plus 5 * 192 = 960 bytes. The count in the
  // header is left as the caller set it; command 1 of tn_ImageFormat gives the real number.
  if (list->nNumListElements < formats.size() || size < header + sizeof(TN_IMAGE_FORMAT_INFO) * list->nNumListElements)
    return Fail(camera, kInvalidParameter, "image format list: the buffer does not hold every format");
  if (!formats.empty()) std::memcpy(list->FormatInfo, formats.data(), sizeof(TN_IMAGE_FORMAT_INFO) * formats.size());
  return kSuccess;
}

// Accepts a factor that lies a whole number of increments above the minimum. With minimum 1.0 and
// increment 0.1, 1.3 gives about 3 steps and passes, while 1.35 gives about 3.5 and fails. The
// tolerances absorb binary rounding, and a NaN factor fails the last comparison.
bool OnStep(const SensorScalerInfo& scaler, double factor) {
  if (factor < scaler.minFactor - 1e-9 || factor > scaler.maxFactor + 1e-9) return false;
  double steps = (factor - scaler.minFactor) / scaler.factorIncrement;
  return std::fabs(steps - std::round(steps)) < 1e-6;
}

}  // namespace
}  // namespace sim

using namespace sim;

SIM_MODEL(tn_SetColorMode, (HCAM hCam, INT nMode)) {
  // The second argument is true for query codes, where the return value is an answer and not a
  // status.
  return WithCamera(hCam, nMode >= kQueryCurrent, [&](SimCamera& camera) {
    if (nMode == kQueryCurrent) return camera.colorMode;
    if (nMode == kQueryDefault) return camera.IsColor() ? kDefaultColorMode : kDefaultMonoMode;
    if (nMode >= kQueryCurrent) return UnknownQuery(camera, "tn_SetColorMode", nMode);
    std::string why;
    if (!CheckColorMode(camera, nMode, &why)) return Fail(camera, kInvalidParameter, why.c_str());
    if (nMode != camera.colorMode) {
      INT status = CheckLiveChange(camera, "tn_SetColorMode",
                                   "colour mode " + std::to_string(camera.colorMode) + " to " + std::to_string(nMode));
      if (status != kSuccess) return status;
    }
    camera.colorMode = nMode;
    return kSuccess;
  });
}

SIM_MODEL(tn_ImageFormat, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (nCommand < 1 || nCommand > 4) return Fail(camera, kNotSupported, "image format command not simulated");
    // Command 2 is exempt from the size test because its list varies in length; ReadFormatList
    // checks that itself.
    if (pParam == nullptr || (nCommand != 2 && cbSizeOfParam != sizeof(UINT)))
      return Fail(camera, kInvalidParameter, "image format command without its parameter");
    UINT& value = *static_cast<UINT*>(pParam);
    switch (nCommand) {
      case 1:
        value = static_cast<UINT>(camera.geometry.formats.size());
        return kSuccess;
      case 2:
        return ReadFormatList(camera, pParam, cbSizeOfParam);
      case 3:
        // Here the parameter is input, the id of the wanted format; commands 1 and 4 write their
        // answer into the same place.
        return SelectFormat(camera, value);
      default:
        // Three states are kept so that "not known to the library" is an error, distinct from a
        // plain no, which succeeds with 0.
        if (camera.geometry.arbitraryAoi == ArbitraryAoi::kUnknownQuery)
          return Fail(camera, kNotSupported, "this library does not know the arbitrary AOI query");
        value = camera.geometry.arbitraryAoi == ArbitraryAoi::kYes ? 1 : 0;
        return kSuccess;
    }
  });
}

SIM_MODEL(tn_SetSubSampling, (HCAM hCam, INT nMode)) {
  return WithCamera(hCam, nMode >= kQueryCurrent, [&](SimCamera& camera) {
    GeometryModel& g = camera.geometry;
    return SetResampling(camera, g.subsampling, g.subsamplingModes, g.subsamplingType, nMode, "tn_SetSubSampling");
  });
}

SIM_MODEL(tn_SetBinning, (HCAM hCam, INT nMode)) {
  return WithCamera(hCam, nMode >= kQueryCurrent, [&](SimCamera& camera) {
    GeometryModel& g = camera.geometry;
    return SetResampling(camera, g.binning, g.binningModes, g.binningType, nMode, "tn_SetBinning");
  });
}

SIM_MODEL(tn_GetSensorScalerInfo, (HCAM hCam, void* pInfo, INT cbSize)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (!camera.geometry.hasScaler) return Fail(camera, kNotSupported, "this camera has no sensor scaler");
    // The size is compared as a signed number, so a negative cbSize is refused instead of turning
    // into a huge unsigned one. A larger buffer is accepted and only the record's length is
    // written.
    if (pInfo == nullptr || cbSize < static_cast<INT>(sizeof(SensorScalerInfo)))
      return Fail(camera, kInvalidParameter, "sensor scaler information needs a 128-byte record");
    std::memcpy(pInfo, &camera.geometry.scaler, sizeof(SensorScalerInfo));
    return kSuccess;
  });
}

SIM_MODEL(tn_SetSensorScaler, (HCAM hCam, UINT nMode, double dFactor)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    SensorScalerInfo& scaler = camera.geometry.scaler;
    if (!camera.geometry.hasScaler) return Fail(camera, kNotSupported, "this camera has no sensor scaler");
    // Any bit outside the supported mask refuses the call: with a mask of 0x3, mode 0x4 leaves 0x4
    // and fails. Mode 0 leaves nothing and passes.
    if ((nMode & ~static_cast<UINT>(scaler.supportedModes)) != 0)
      return Fail(camera, kInvalidParameter, "sensor scaler mode not supported");
    bool active = (nMode & 0x1) != 0;
    if (active && !OnStep(scaler, dFactor)) {
      char text[120];
      std::snprintf(text, sizeof(text), "scaler factor %g is not a step from %g to %g", dFactor, scaler.minFactor,
                    scaler.maxFactor);
      return Fail(camera, kInvalidParameter, text);
    }
    // Without bit 0 the caller's factor is neither checked nor stored; 1.0 takes its place, so
    // switching off twice with different factors counts as no change.
    double factor = active ? dFactor : 1.0;
    if (static_cast<INT>(nMode) != scaler.currentMode || factor != scaler.currentFactor) {
      INT status = CheckLiveChange(camera, "tn_SetSensorScaler", "sensor scaler changed");
      if (status != kSuccess) return status;
    }
    // The scales must be read before the scaler fields change, since RescaleImageAoi is given the
    // old values to convert the AOI from.
    double oldH = HorizontalScale(camera), oldV = VerticalScale(camera);
    scaler.currentMode = static_cast<INT>(nMode);
    scaler.currentFactor = factor;
    RescaleImageAoi(camera, oldH, oldV);
    return kSuccess;
  });
}
