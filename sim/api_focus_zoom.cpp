// "tn_Focus" and "tn_Zoom".
#include <algorithm>
#include <cmath>

#include "sim/auto_parameters.h"
#include "sim/feature_record.h"
#include "sim/model_table.h"

namespace sim {
namespace {

// Focus and zoom commands arrive as a number with an untyped record, are gated on the feature's
// presence, and read or change the models in camera.automatics. Settings are checked against the
// model's limits or list before they are stored. StepAutoFocus works outside the commands: called
// for each live frame, it moves the same lens position and status that the focus commands report.
// ZoomRange is the record that the zoom range query returns.
struct ZoomRange {
  double min, max, increment;
};

// The zone is assigned only after the tests pass, so a refused request keeps the old one. Start
// and size have lower limits from the model, and the far edges may touch the sensor's edge: on a
// sensor 1920 wide, x 1000 with width 920 ends at 1920 and fits, width 921 does not.
INT ZoneRecord(SimCamera& camera, const CommandRecord& record, TN_RECT* zone) {
  TN_RECT wanted = {};
  if (!record.Read(&wanted)) return Fail(camera, kInvalidParameter, "the zone needs a 16-byte record");
  const FocusModel& focus = camera.automatics.focus;
  const bool fits = wanted.s32X >= focus.posMin.s32X && wanted.s32Y >= focus.posMin.s32Y &&
                    wanted.s32Width >= focus.sizeMin.s32X && wanted.s32Height >= focus.sizeMin.s32Y &&
                    wanted.s32X + wanted.s32Width <= static_cast<INT>(camera.sensorInfo.nMaxWidth) &&
                    wanted.s32Y + wanted.s32Height <= static_cast<INT>(camera.sensorInfo.nMaxHeight);
  if (!fits) return Fail(camera, kInvalidParameter, "zone outside the sensor");
  *zone = wanted;
  return kSuccess;
}

// Weight lists: the size must be 4 bytes per weight of the zone's grid.
INT Weights(SimCamera& camera, const CommandRecord& record, std::vector<INT>& weights, bool store) {
  const UINT bytes = static_cast<UINT>(weights.size() * sizeof(INT));
  if (record.data == nullptr || record.size != bytes) return Fail(camera, kInvalidParameter, "weight list size");
  if (!store) {
    std::memcpy(record.data, weights.data(), bytes);
    return kSuccess;
  }
  const INT* wanted = static_cast<const INT*>(record.data);
  // Every weight is checked before the first is copied, so one bad value leaves the old list
  // whole. Both 0 and 100 are allowed.
  for (size_t i = 0; i < weights.size(); ++i)
    if (wanted[i] < 0 || wanted[i] > 100) return Fail(camera, kInvalidParameter, "weight out of range");
  std::memcpy(weights.data(), wanted, bytes);
  return kSuccess;
}

INT Focus(SimCamera& camera, UINT command, const CommandRecord& r) {
  FocusModel& f = camera.automatics.focus;
  switch (command) {
    case 0:
      return r.Write(static_cast<INT>(f.caps));
    case 1:
      return Switch(f.autoOn, false);
    case 2:
      return Switch(f.autoOn, true);
    case 3:
      return r.Write(static_cast<INT>(f.autoOn));
    case 4:
      return Store(camera, r, f.autoRange);
    case 5:
      return r.Write(f.autoRange.value);
    case 7:
      return Store(camera, r, f.manual);
    case 8:
      return r.Write(f.manual.value);
    case 9:
      return r.Write(f.manual.min);
    case 10:
      return r.Write(f.manual.max);
    case 11:
      return r.Write(f.manual.increment);
    case 15:
      // The lens does not move. If the automatic focus is on, the next StepAutoFocus works the
      // status out again.
      f.status = 1;
      return kSuccess;  // focused once
    case 16:
      return r.Write(f.status);
    case 17:
      return ZoneRecord(camera, r, &f.zone);
    case 18:
      return r.Write(f.zone);
    case 19:
      return r.Write(f.defaultZone);
    case 20:
      return r.Write(f.posMin);
    case 21:
      return r.Write(f.posMax);
    case 22:
      return r.Write(f.posInc);
    case 23:
      return r.Write(f.sizeMin);
    case 24:
      return r.Write(f.sizeMax);
    case 25:
      return r.Write(f.sizeInc);
    case 26:
      return Weights(camera, r, f.weights, true);
    case 27:
      return Weights(camera, r, f.weights, false);
    case 28:
      return r.Write(static_cast<INT>(f.weights.size()));
    case 29:
      // The default weights go through the same routine but are only ever read, so store is false.
      return Weights(camera, r, f.defaultWeights, false);
    default:
      return UnknownCommand(camera);
  }
}

INT SetZoom(SimCamera& camera, const CommandRecord& r) {
  ZoomModel& z = camera.automatics.zoom;
  double wanted = 0.0;
  if (!r.Read(&wanted)) return Fail(camera, kInvalidParameter, "the zoom factor needs an 8-byte record");
  for (double factor : z.factors)
    if (std::fabs(factor - wanted) < 1e-9) {
      z.factor = factor;
      return kSuccess;
    }
  return Fail(camera, kInvalidParameter, "no such zoom factor");
}

INT Zoom(SimCamera& camera, UINT command, const CommandRecord& r) {
  ZoomModel& z = camera.automatics.zoom;
  switch (command) {
    case 0:
      return r.Write(INT(1));
    case 1:
      // A set countAnswer replaces the true count in this answer only; command 2 still measures
      // and copies the real list.
      return r.Write(z.countAnswer ? *z.countAnswer : static_cast<INT>(z.factors.size()));
    case 2: {
      const UINT bytes = static_cast<UINT>(z.factors.size() * sizeof(double));
      // Unlike the weight lists, a buffer larger than needed is accepted here.
      if (r.data == nullptr || r.size < bytes) return Fail(camera, kInvalidParameter, "zoom factor list too small");
      std::memcpy(r.data, z.factors.data(), bytes);
      return kSuccess;
    }
    case 3:
      return SetZoom(camera, r);
    case 4:
      return r.Write(z.factor);
    // Taking the ends as minimum and maximum relies on an ascending list. Factors 1.0, 1.5 and 2.0
    // give 1.0, 2.0 and increment 0.5, which is just the first gap. A single factor gives
    // increment 0.
    case 5:
      return r.Write(
          ZoomRange{z.factors.front(), z.factors.back(), z.factors.size() > 1 ? z.factors[1] - z.factors[0] : 0.0});
    case 6:
      return r.Write(z.standard);
    default:
      return UnknownCommand(camera);
  }
}

}  // namespace

// While the automatic focus is on, each live frame moves the lens a tenth of the way (at least
// one step) to the sharpest position; the status reads 1 once it is there.
void StepAutoFocus(SimCamera& camera) {
  FocusModel& f = camera.automatics.focus;
  if (!f.present || !f.autoOn) return;
  // The sharpest position may lie outside the lens range; without the clamp the lens would be
  // driven past its limits.
  const INT target = std::min(std::max(f.sharpest, f.manual.min), f.manual.max);
  const INT distance = target - f.manual.value;
  // Integer division gives 0 for distances under 10, so the sign supplies a step of one. A
  // distance of 25 moves 2, leaving 23; a distance of -7 moves -1. The step is never longer than
  // the distance, so the lens cannot overshoot.
  const INT step = distance / 10 != 0 ? distance / 10 : (distance > 0) - (distance < 0);
  f.manual.value += step;
  f.status = f.manual.value == target ? 1 : 0;
}

}  // namespace sim

using namespace sim;

SIM_MODEL(tn_Focus, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.focus.present; },
      [&](SimCamera& c) {
        return Focus(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}

SIM_MODEL(tn_Zoom, (HCAM hCam, UINT nCommand, void* pParam, UINT cbSizeOfParam)) {
  // The list must not be empty, because the range query in Zoom takes its first and last element.
  return WithFeature(
      hCam, [](SimCamera& c) { return c.automatics.zoom.present && !c.automatics.zoom.factors.empty(); },
      [&](SimCamera& c) {
        return Zoom(c, nCommand, CommandRecord{pParam, cbSizeOfParam});
      });
}
