// The automatics acting on a live camera: every produced frame moves the exposure, the gains and
// the frame rate that an automatic controls a step toward its target.
#include <algorithm>
#include <cmath>

#include "sim/auto_parameters.h"
#include "sim/no_throw.h"
#include "sim/simctl.h"

namespace sim {
namespace {

// Parameter set codes the step reads beside the automatics' switches.
constexpr INT kMaxGain = 0x8002, kMaxExposure = 0x8004, kSpeed = 0x8006;
// The offsets and the range are each read as a pair: once plainly and once with a trailing true
// for the second value.
constexpr INT kWbOffsets = 0x8008, kWbRange = 0x800A, kWbSpeed = 0x800C;

// The share of the remaining distance covered per frame, from a speed of 0 to 100.
double Share(double speed) { return std::min(1.0, std::max(0.02, speed / 100.0)); }

// Covers the given share of the distance: from 10 to 20 with a share of 0.5 gives 15, then 17.5.
// Such steps shrink without end, so the value snaps to the target once it is within 0.001.
double Approach(double current, double target, double share) {
  double next = current + (target - current) * share;
  return std::fabs(target - next) < 1e-3 ? target : next;
}

// Integer steps of at least one unit, so that a slow speed still arrives.
INT Approach(INT current, double target, double share) {
  // Rounding the target first gives the steps a whole number to stop at: a target of 40.4 settles
  // on 40.
  INT goal = static_cast<INT>(std::lround(target));
  if (current == goal) return current;
  INT step = static_cast<INT>(std::lround((goal - current) * share));
  // With 10 units to go and a share of 0.02 the step rounds to 0, and the value would stay put for
  // good.
  if (step == 0) step = goal > current ? 1 : -1;
  return current + step;
}

}  // namespace

// Changes the camera without locking, so the caller must hold the library lock, as
// simctl_StepAutomatics does.
void StepAutomatics(SimCamera& camera) {
  const AutomaticsModel& model = camera.automatics;
  auto on = [&camera](INT code) { return AutoParameterOn(camera, code); };
  const double share = Share(AutoParameterValue(camera, kSpeed));

  if (on(kAutoShutter) || on(kSensorAutoShutter) || on(kSensorAutoGainShutter)) {
    double target = model.targetExposureMs;
    double limit = AutoParameterValue(camera, kMaxExposure);
    // A maximum of zero or less means no limit.
    if (limit > 0.0) target = std::min(target, limit);
    // An exposure has to fit into one frame: at 50 frames per second the target is at most 20 ms.
    // This uses the rate from before this step, since the frame rate moves further down.
    if (camera.frameRate > 0.0) target = std::min(target, 1000.0 / camera.frameRate);
    camera.exposureMs = Approach(camera.exposureMs, target, share);
  }
  if (on(kAutoGain) || on(kSensorAutoGain) || on(kSensorAutoGainShutter)) {
    double target = std::min(model.targetGain, AutoParameterValue(camera, kMaxGain));
    camera.gains[0] = Approach(camera.gains[0], target, share);
  }
  if (on(kAutoWhiteBalance) || on(kSensorAutoWhiteBalance)) {
    const double wbShare = Share(AutoParameterValue(camera, kWbSpeed));
    const double offsets[3] = {AutoParameterValue(camera, kWbOffsets), 0.0,
                               AutoParameterValue(camera, kWbOffsets, true)};
    const double low = AutoParameterValue(camera, kWbRange), high = AutoParameterValue(camera, kWbRange, true);
    for (int channel = 0; channel < 3; ++channel) {
      // The range applies after the offset: a target of 45 with an offset of 10 in a range of 0 to
      // 50 aims at 50. The middle channel has no offset.
      double target = std::min(high, std::max(low, model.targetWhiteBalance[channel] + offsets[channel]));
      camera.gains[1 + channel] = Approach(camera.gains[1 + channel], target, wbShare);
    }
  }
  if (on(kAutoFramerate) || on(kSensorAutoFramerate))
    camera.frameRate = Approach(camera.frameRate, model.targetFrameRate, share);
  // Runs on every step, whichever of the switches above are on.
  StepAutoFocus(camera);
}

namespace {
// The initialiser exists for its side effect: it registers the step as a frame hook during static
// initialisation.
const bool kStepRegistered = RegisterFrameHook(&StepAutomatics);
}  // namespace

}  // namespace sim

SIMCTL_API int simctl_StepAutomatics(DWORD cameraId, int frames) {
  return sim::NoThrow(-1, [&] {
    std::lock_guard<std::recursive_mutex> guard(sim::Lib().lock);
    sim::SimCamera* camera = sim::FindByCameraId(cameraId);
    if (camera == nullptr || frames < 0) return -1;
    // The lock is held across all the steps. Zero frames is a success that changes nothing.
    for (int frame = 0; frame < frames; ++frame) sim::StepAutomatics(*camera);
    return 0;
  });
}

SIMCTL_API int simctl_GetLiveExposure(DWORD cameraId, double* exposureMs, double* frameRate) {
  return sim::NoThrow(-1, [&] {
    std::lock_guard<std::recursive_mutex> guard(sim::Lib().lock);
    sim::SimCamera* camera = sim::FindByCameraId(cameraId);
    if (camera == nullptr) return -1;
    // Either result pointer may be null, and that value is then left out.
    if (exposureMs) *exposureMs = camera->exposureMs;
    if (frameRate) *frameRate = camera->frameRate;
    return 0;
  });
}

SIMCTL_API int simctl_GetLiveGain(DWORD cameraId, int channel, int* gain) {
  return sim::NoThrow(-1, [&] {
    std::lock_guard<std::recursive_mutex> guard(sim::Lib().lock);
    sim::SimCamera* camera = sim::FindByCameraId(cameraId);
    // Channel 0 is the gain the automatic gain moves; 1 to 3 are those of the white balance.
    if (camera == nullptr || channel < 0 || channel > 3 || gain == nullptr) return -1;
    *gain = camera->gains[channel];
    return 0;
  });
}
