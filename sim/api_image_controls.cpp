// Black level, gamma, edge enhancement, colour correction, mirroring, colour converter and the
// camera lookup table.
#include <string>

#include "sim/controls_access.h"
#include "sim/model_table.h"

namespace sim {
namespace {

// The entry points here run their work as a lambda that WithCamera hands a SimCamera, and they
// read or write that camera's ControlsModel; no pixel is touched. The setters that take a single
// mode integer share a scheme: query codes are answered through the return value, an unknown one
// fails with kNoSuccess, and lower values are checked and then stored. Where the setting code is
// written out below, the checks come before the first write, so a refused call leaves the old
// settings in place. SetGamma and SetRopEffect stand outside the unnamed namespace, so other
// source files can link to them and apply the same checks.
constexpr INT kCurrent = 0x8000;
constexpr INT kMaxBlackLevel = 255;
constexpr INT kBlackLevelAuto = 0x1, kBlackLevelOffsetAdjustable = 0x20;
constexpr INT kDefaultGamma = 100, kMinGamma = 1, kMaxGamma = 1000;
constexpr UINT kMaxEdgeEnhancement = 9;

// value & (value - 1) clears the lowest set bit, so it is zero only for a single bit; the test for
// value > 0 comes first because 0 would pass it too. With mask 5, the value 4 is accepted, 5 fails
// as two bits and 2 fails as outside the mask.
bool IsSingleBitOf(INT value, INT mask) { return value > 0 && (value & (value - 1)) == 0 && (value & mask) == value; }

// Colour mode codes the library knows, and those that produce colour from a colour sensor's raw
// data and so go through a colour converter.
constexpr INT kConvertedColorModes[] = {0, 1, 2, 3, 12, 23, 24, 25, 128, 129, 152, 153};
// These codes are known, so asking for their converter succeeds, but apart from kGrey8 the answer
// is an empty set. A code in neither list is refused as unknown.
constexpr INT kRawAndGreyColorModes[] = {6, 7, 11, 26, 27, 28, 29};

// Taking the array by reference lets N be deduced, so a list can grow without a count to keep in
// step.
template <size_t N>
bool Contains(const INT (&list)[N], INT value) {
  for (INT item : list)
    if (item == value) return true;
  return false;
}
bool IsConvertedColorMode(INT mode) { return Contains(kConvertedColorModes, mode); }
bool IsKnownColorMode(INT mode) { return IsConvertedColorMode(mode) || Contains(kRawAndGreyColorModes, mode); }

// 8-bit grey goes through a converter too: on a colour sensor it is computed from the raw data,
// on a monochrome sensor it is the sensor's own output, the one format such a camera delivers.
constexpr INT kGrey8 = 6;

// Returns a mask of converters, not a single one; 0 means the mode has none on this sensor. Mode 0
// gets the camera's mask on a colour sensor but 0 on a monochrome one, while mode 11 gets 0 on
// both.
INT SupportedConverters(const SimCamera& camera, INT colorMode) {
  bool converted = camera.IsColor() ? (IsConvertedColorMode(colorMode) || colorMode == kGrey8) : colorMode == kGrey8;
  return converted ? camera.controls.colorConverters : 0;
}

// The highest supported converter (the hardware one when there is one).
INT DefaultConverter(INT supported) {
  INT converter = 0;
  // Walks the bits upwards, so the last match is the highest: for 5 it takes 1, skips 2, takes 4
  // and stops at 8. An empty mask never enters the loop and gives 0.
  for (INT bit = 1; bit != 0 && bit <= supported; bit <<= 1)
    if (supported & bit) converter = bit;
  return converter;
}

}  // namespace

INT SetGamma(SimCamera& camera, INT gamma) {
  INT status = kSuccess;
  // On a refusal CheckRange has put the code to return into status, and the stored gamma stays as
  // it was.
  if (!CheckRange(camera, "gamma", gamma, kMinGamma, kMaxGamma, &status)) return status;
  camera.controls.gamma = gamma;
  return kSuccess;
}

// Changes one effect per call and leaves the others alone. An effect of 0 or a combination of bits
// is refused, even when each bit is supported.
INT SetRopEffect(SimCamera& camera, INT effect, INT on) {
  ControlsModel& model = camera.controls;
  if (!IsSingleBitOf(effect, model.ropEffectsSupported))
    return Fail(camera, kNotSupported, "raster operation effect not supported");
  INT status = kSuccess;
  if (!CheckRange(camera, "raster operation switch", on, 0, 1, &status)) return status;
  // With effects 8 active, switching 16 on gives 24; switching 8 off then leaves 16. Repeating a
  // switch changes nothing and still succeeds.
  model.ropEffects = on ? (model.ropEffects | effect) : (model.ropEffects & ~effect);
  return kSuccess;
}

}  // namespace sim

using namespace sim;

// Mode and offset are set together, so a caller who wants to change only the mode has to pass the
// current offset again.
SIM_MODEL(tn_SetBlCompensation, (HCAM hCam, INT nEnable, INT nOffset, INT nReserved)) {
  return WithCamera(hCam, nEnable >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    switch (nEnable) {
      case kCurrent:
        return model.blackLevelMode;
      case kCurrent + 1:
        return model.blackLevelOffset;
      case kCurrent + 2:
        // The default mode follows from the capabilities: automatic (1) where the camera has it,
        // otherwise 0.
        return model.blackLevelCaps & kBlackLevelAuto ? 1 : 0;
      case kCurrent + 3:
        return model.defaultBlackLevelOffset;
      case kCurrent + 4:
        return model.blackLevelCaps;
      case kCurrent + 5:
        return kMaxBlackLevel;
      default:
        break;
    }
    // Codes answered by the switch have already returned; this stops the remaining query codes
    // from being taken for a mode to set.
    if (nEnable >= kQueryCode) return Fail(camera, kNoSuccess, "unknown black level query");
    INT status = kSuccess;
    if (!CheckRange(camera, "black level mode", nEnable, 0, 1, &status) ||
        !CheckRange(camera, "black level offset", nOffset, 0, kMaxBlackLevel, &status))
      return status;
    if (nEnable == 1 && !(model.blackLevelCaps & kBlackLevelAuto))
      return Fail(camera, kNotSupported, "the camera has no automatic black level");
    // Only a change of offset needs the capability. On a camera fixed at 10, passing 10 still lets
    // the mode change, while 11 fails.
    if (nOffset != model.blackLevelOffset && !(model.blackLevelCaps & kBlackLevelOffsetAdjustable))
      return Fail(camera, kNotSupported, "the camera's black level offset is fixed");
    model.blackLevelMode = nEnable;
    model.blackLevelOffset = nOffset;
    return kSuccess;
  });
}

SIM_MODEL(tn_SetGamma, (HCAM hCam, INT nMode)) {
  return WithCamera(hCam, nMode >= kQueryCode, [&](SimCamera& camera) {
    if (nMode == kCurrent) return camera.controls.gamma;
    if (nMode == kCurrent + 1) return kDefaultGamma;
    if (nMode >= kQueryCode) return Fail(camera, kNoSuccess, "unknown gamma query");
    return SetGamma(camera, nMode);
  });
}

// 0x8001 answers the capability bits: bit 0, hardware gamma present.
SIM_MODEL(tn_SetHardwareGamma, (HCAM hCam, INT nMode)) {
  return WithCamera(hCam, nMode >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    // The queries come before the support check, so they also answer on a camera without hardware
    // gamma.
    if (nMode == kCurrent) return model.hardwareGamma;
    if (nMode == kCurrent + 1) return model.hardwareGammaSupported ? 1 : 0;
    if (nMode == kCurrent + 2) return 0;
    if (nMode >= kQueryCode) return Fail(camera, kNoSuccess, "unknown hardware gamma query");
    if (!model.hardwareGammaSupported) return Fail(camera, kNotSupported, "the camera has no hardware gamma");
    INT status = kSuccess;
    if (!CheckRange(camera, "hardware gamma", nMode, 0, 1, &status)) return status;
    model.hardwareGamma = nMode;
    return kSuccess;
  });
}

SIM_MODEL(tn_SetEdgeEnhancement, (HCAM hCam, INT nMode)) {
  return WithCamera(hCam, nMode >= kQueryCode, [&](SimCamera& camera) {
    if (nMode == kCurrent) return static_cast<INT>(camera.controls.edgeEnhancement);
    if (nMode == kCurrent + 1) return 0;
    if (nMode >= kQueryCode) return Fail(camera, kNoSuccess, "unknown edge enhancement query");
    INT status = kSuccess;
    // The range is checked before the cast to UINT, so a negative mode is refused instead of being
    // stored as a huge level.
    if (!CheckRange(camera, "edge enhancement", nMode, 0, kMaxEdgeEnhancement, &status)) return status;
    camera.controls.edgeEnhancement = static_cast<UINT>(nMode);
    return kSuccess;
  });
}

// Commands: 1 range (minimum, maximum, increment), 2 default, 3 current, 4 set.
SIM_MODEL(tn_EdgeEnhancement, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    // This check must precede the subtraction below, where command 0 would wrap around.
    if (nCommand < 1 || nCommand > 4) return Fail(camera, kNotSupported, "unknown edge enhancement command");
    // Points at the same field that tn_SetEdgeEnhancement uses, so both calls see one level.
    const RangedValue level = {"edge enhancement", 0, kMaxEdgeEnhancement, 0, &camera.controls.edgeEnhancement};
    // Commands count from 1 and ValueCommand from 0, so the enumerators must keep the order range,
    // default, current, set.
    return RunValueCommand(camera, static_cast<ValueCommand>(nCommand - 1), level, pParam, cbSizeOfParam);
  });
}

// 0x8000 current mode, 0x8001 supported modes (0: none), 0x8002 default mode. A null factor
// keeps the current one.
SIM_MODEL(tn_SetColorCorrection, (HCAM hCam, INT nEnable, double* pFactor)) {
  return WithCamera(hCam, nEnable >= kQueryCode, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (nEnable == kCurrent) return model.colorCorrection;
    if (nEnable == kCurrent + 1) return model.colorCorrectionModes;
    // The default is mode 1 where the camera supports it, otherwise 0 (off).
    if (nEnable == kCurrent + 2) return model.colorCorrectionModes & 1;
    if (nEnable >= kQueryCode) return Fail(camera, kNoSuccess, "unknown colour correction query");
    // Separates a camera with no correction at all (kNotSupported) from a mode this camera lacks
    // (kInvalidParameter). Mode 0 passes both checks, so switching off works on every camera.
    if (nEnable != 0 && model.colorCorrectionModes == 0)
      return Fail(camera, kNotSupported, "the camera has no colour correction");
    if (nEnable != 0 && !IsSingleBitOf(nEnable, model.colorCorrectionModes))
      return Fail(camera, kInvalidParameter, "colour correction mode not supported");
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (pFactor != nullptr && !(*pFactor >= 0.0 && *pFactor <= 1.0))
      return Fail(camera, kInvalidParameter, "colour correction factor must lie in 0.0 to 1.0");
    model.colorCorrection = nEnable;
    // The factor is stored with mode 0 as well, and it stays for a later call that passes null.
    if (pFactor != nullptr) model.colorCorrectionFactor = *pFactor;
    return kSuccess;
  });
}

// 0x8000 answers the mask of active effects; effects switch on (1) or off (0) one at a time.
SIM_MODEL(tn_SetRopEffect, (HCAM hCam, INT nEffect, INT nParam, INT nReserved)) {
  return WithCamera(hCam, nEffect >= kQueryCode, [&](SimCamera& camera) {
    if (nEffect == kCurrent) return camera.controls.ropEffects;
    if (nEffect >= kQueryCode) return Fail(camera, kNoSuccess, "unknown raster operation query");
    return SetRopEffect(camera, nEffect, nParam);
  });
}

// Each output is optional.
SIM_MODEL(tn_GetColorConverter, (HCAM hCam, INT nColorMode, INT* pnCurrent, INT* pnDefault, INT* pnSupported)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (!IsKnownColorMode(nColorMode)) return Fail(camera, kInvalidParameter, "unknown colour mode");
    INT supported = SupportedConverters(camera, nColorMode);
    // Uses find because operator[] would insert an entry of 0 for a mode that was merely queried,
    // and that 0 would then hide the default.
    auto stored = camera.controls.colorConverter.find(nColorMode);
    // With converters 1 and 2 supported and nothing stored, current and default are both 2; after
    // converter 1 is set, current is 1 and the default remains 2.
    INT current = stored != camera.controls.colorConverter.end() ? stored->second : DefaultConverter(supported);
    if (pnCurrent != nullptr) *pnCurrent = current;
    if (pnDefault != nullptr) *pnDefault = DefaultConverter(supported);
    if (pnSupported != nullptr) *pnSupported = supported;
    return kSuccess;
  });
}

SIM_MODEL(tn_SetColorConverter, (HCAM hCam, INT nColorMode, INT nConverter)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    if (!IsKnownColorMode(nColorMode)) return Fail(camera, kInvalidParameter, "unknown colour mode");
    INT supported = SupportedConverters(camera, nColorMode);
    if (supported == 0) return Fail(camera, kNotSupported, "this colour mode has no colour converter");
    if (!IsSingleBitOf(nConverter, supported)) return Fail(camera, kInvalidParameter, "colour converter not supported");
    // The choice is kept per colour mode, so setting one mode leaves the converters of the others
    // unchanged.
    camera.controls.colorConverter[nColorMode] = nConverter;
    return kSuccess;
  });
}

// Mode 0 switches the table off; mode 1 loads the 64-entry tables (0.0 to 1.0; a monochrome
// camera has only the first) and switches it on.
SIM_MODEL(tn_SetCameraLUT, (HCAM hCam, UINT nMode, UINT nEntries, double* pRedGrey, double* pGreen, double* pBlue)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (!model.lutSupported) return Fail(camera, kNotSupported, "the camera has no lookup table");
    if (nMode == 0) {
      // Only the switch changes: the loaded values stay readable through tn_GetCameraLUT, but
      // switching on again means passing the tables again. The other arguments are not looked at.
      model.lutEnabled = false;
      return kSuccess;
    }
    if (nMode != 1) return Fail(camera, kInvalidParameter, "lookup table mode must be 0 or 1");
    if (nEntries != kLutEntries) return Fail(camera, kInvalidParameter, "the lookup table has 64 entries");
    double* tables[3] = {pRedGrey, pGreen, pBlue};
    // On a monochrome camera pGreen and pBlue are never read, so they may be null.
    int channels = camera.IsColor() ? 3 : 1;
    // A first pass checks every channel before the second one copies, so a bad value in the blue
    // table cannot leave new red and green tables beside the old blue one. NaN fails the negated
    // test as well.
    for (int channel = 0; channel < channels; ++channel) {
      if (tables[channel] == nullptr) return Fail(camera, kInvalidParameter, "lookup table missing");
      for (UINT i = 0; i < nEntries; ++i)
        if (!(tables[channel][i] >= 0.0 && tables[channel][i] <= 1.0))
          return Fail(camera, kInvalidParameter, "lookup table values must lie in 0.0 to 1.0");
    }
    for (int channel = 0; channel < channels; ++channel)
      for (UINT i = 0; i < nEntries; ++i) model.lut[channel][i] = tables[channel][i];
    model.lutEnabled = true;
    return kSuccess;
  });
}

// Mode 0 reads the loaded tables, mode 1 the identity default; null tables are skipped.
SIM_MODEL(tn_GetCameraLUT, (HCAM hCam, UINT nMode, UINT nEntries, double* pRedGrey, double* pGreen, double* pBlue)) {
  return WithCamera(hCam, false, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    if (!model.lutSupported) return Fail(camera, kNotSupported, "the camera has no lookup table");
    if (nMode > 1) return Fail(camera, kInvalidParameter, "lookup table read mode must be 0 or 1");
    if (nEntries != kLutEntries) return Fail(camera, kInvalidParameter, "the lookup table has 64 entries");
    double* tables[3] = {pRedGrey, pGreen, pBlue};
    // Covers all three channels even on a monochrome camera, where loading writes only the first;
    // the other two return what the model already holds.
    for (int channel = 0; channel < 3; ++channel) {
      if (tables[channel] == nullptr) continue;
      // The identity divides by 63, not 64, so entry 0 gives 0.0 and entry 63 exactly 1.0; the
      // cast keeps the division from being done in integers. Mode 0 reads the table whether or not
      // it is switched on.
      for (UINT i = 0; i < nEntries; ++i)
        tables[channel][i] = nMode == 0 ? model.lut[channel][i] : static_cast<double>(i) / (kLutEntries - 1);
    }
    return kSuccess;
  });
}
