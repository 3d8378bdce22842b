// Hardware gains, gain boost and gain factors. The current gains are SimCamera::gains, which the
// automatic features move as well; factors are derived from them, never stored.
#include <string>

#include "sim/controls_access.h"
#include "sim/model_table.h"

namespace sim {
namespace {

// Codes and values share the same parameters, so each call is first sorted into query or setting.
// The channel number 0 to 3, in the order master, red, green, blue, indexes all the arrays used
// here. Gains run from 0 to 100 and are what is stored; the factor calls convert to and from them
// through FactorOf and GainOf.
constexpr INT kGainCurrent = 0x8000;  // + channel, 0x8000 to 0x8003
constexpr INT kGainDefault = 0x8004;  // + channel
constexpr INT kGainMax = 100;
constexpr INT kUnityFactor = 100;
constexpr INT kBoostSupported = 2;
constexpr INT kBoostCurrent = 0x8008;
constexpr INT kBoostDefault = 0x8009;
// These codes overlap those of tn_SetHardwareGain with other meanings: 0x8004 sets the master
// factor here but asks for the master default gain there.
constexpr INT kFactorGet = 0x8000, kFactorSet = 0x8004, kFactorDefault = 0x8008, kFactorInquire = 0x800C;
const char* const kChannelNames[4] = {"master", "red", "green", "blue"};

bool HasChannel(const SimCamera& camera, int channel) {
  const TN_SENSORINFO& s = camera.sensorInfo;
  const DWORD flags[4] = {s.bMasterGain, s.bRGain, s.bGGain, s.bBGain};
  return flags[channel] != 0;
}

// Factor in hundredths for a gain: linear from 1.0x at gain 0 to the channel's maximum at 100.
INT FactorOf(const SimCamera& camera, int channel, INT gain) {
  INT span = camera.controls.maxGainFactor[channel] - kUnityFactor;
  // Half the divisor is added to round to nearest. With a maximum of 400 the span is 300, so gain
  // 50 gives 100 + (15000 + 50) / 100 = 250.
  return kUnityFactor + (gain * span + kGainMax / 2) / kGainMax;
}

// The inverse of FactorOf, also rounded to nearest. With a span of 300, factor 251 gives (15100 +
// 150) / 300 = 50.
INT GainOf(const SimCamera& camera, int channel, INT factor) {
  INT span = camera.controls.maxGainFactor[channel] - kUnityFactor;
  return ((factor - kUnityFactor) * kGainMax + span / 2) / span;
}

INT QueryGain(SimCamera& camera, INT code) {
  // The codes lie in two groups of four, so the remainder is the channel and the group picks
  // current or default. Code 0x8006 gives 6 % 4 = 2, the green default.
  int channel = (code - kGainCurrent) % 4;
  if (code > kGainDefault + 3) return Fail(camera, kNoSuccess, "unknown hardware gain query");
  if (!HasChannel(camera, channel)) return Fail(camera, kNoSuccess, "the camera has no such gain channel");
  return code < kGainDefault ? camera.gains[channel] : camera.controls.defaultGains[channel];
}

}  // namespace

INT SetHardwareGains(SimCamera& camera, const INT (&gains)[4]) {
  INT status = kSuccess;
  for (int channel = 0; channel < 4; ++channel) {
    // A value of -1 leaves the channel alone, and is accepted even for a channel the camera lacks.
    if (gains[channel] == -1) continue;
    if (!HasChannel(camera, channel))
      return Fail(camera, kInvalidParameter,
                  (std::string("the camera has no ") + kChannelNames[channel] + " gain").c_str());
    if (!CheckRange(camera, "hardware gain", gains[channel], 0, kGainMax, &status)) return status;
  }
  // Writing waits until all four values have passed, so a bad blue gain cannot leave master and
  // red already changed.
  for (int channel = 0; channel < 4; ++channel)
    if (gains[channel] != -1) camera.gains[channel] = gains[channel];
  return kSuccess;
}

}  // namespace sim

using namespace sim;

SIM_MODEL(tn_SetHardwareGain, (HCAM hCam, INT nMaster, INT nRed, INT nGreen, INT nBlue)) {
  return WithCamera(hCam, nMaster >= kQueryCode, [&](SimCamera& camera) {
    // Only the master argument can carry a query code; the other three are then ignored.
    if (nMaster >= kQueryCode) return QueryGain(camera, nMaster);
    return SetHardwareGains(camera, {nMaster, nRed, nGreen, nBlue});
  });
}

SIM_MODEL(tn_SetGainBoost, (HCAM hCam, INT nMode)) {
  // The support query has the small value 2, below the query range, so it must be named
  // separately.
  bool query = nMode == kBoostSupported || nMode >= kQueryCode;
  return WithCamera(hCam, query, [&](SimCamera& camera) {
    ControlsModel& model = camera.controls;
    // Queries come before the support test, so a camera without gain boost still answers them.
    if (nMode == kBoostSupported) return model.gainBoostSupported ? 1 : 0;
    if (nMode == kBoostCurrent) return model.gainBoost;
    if (nMode == kBoostDefault) return 0;
    if (query) return Fail(camera, kNoSuccess, "unknown gain boost query");
    if (!model.gainBoostSupported) return Fail(camera, kNotSupported, "the camera has no gain boost");
    if (nMode != 0 && nMode != 1) return Fail(camera, kInvalidParameter, "gain boost mode must be 0 or 1");
    model.gainBoost = nMode;
    return kSuccess;
  });
}

// Every code answers a factor in hundredths, or -1 on failure.
SIM_MODEL(tn_SetHWGainFactor, (HCAM hCam, INT nMode, INT nFactor)) {
  return WithCamera(hCam, true, [&](SimCamera& camera) {
    if (nMode < kFactorGet || nMode > kFactorInquire + 3) return Fail(camera, kNoSuccess, "unknown gain factor code");
    int channel = (nMode - kFactorGet) % 4;
    if (!HasChannel(camera, channel)) return Fail(camera, kNoSuccess, "the camera has no such gain channel");
    INT status = kSuccess;
    // Rounding down to a multiple of 4 leaves the group: 0x8006 becomes 0x8004, a set, with
    // channel 2.
    switch ((nMode - kFactorGet) / 4 * 4 + kFactorGet) {
      case kFactorGet:
        return FactorOf(camera, channel, camera.gains[channel]);
      case kFactorDefault:
        return FactorOf(camera, channel, camera.controls.defaultGains[channel]);
      case kFactorInquire:
        // For this group nFactor is a gain from 0 to 100, not a factor, and nothing is stored.
        if (!CheckRange(camera, "gain", nFactor, 0, kGainMax, &status, kNoSuccess)) return status;
        return FactorOf(camera, channel, nFactor);
      default:  // kFactorSet
        if (!CheckRange(camera, "gain factor", nFactor, kUnityFactor, camera.controls.maxGainFactor[channel], &status,
                        kNoSuccess))
          return status;
        camera.gains[channel] = GainOf(camera, channel, nFactor);
        // The answer is worked out from the stored gain, so it can differ from the request: with a
        // maximum of 400, asking for 251 answers 250.
        return FactorOf(camera, channel, camera.gains[channel]);
    }
  });
}
