// "tn_SetAutoParameter": the library's automatic-feature parameters, each a switch, a value, a
// pair or a mode, with limits and defaults, available when the camera has its capability.
#include <cmath>

#include "sim/auto_parameters.h"
#include "sim/feature_record.h"
#include "sim/model_table.h"

namespace sim {
namespace {

// Switch takes 0 or 1, Value one number in the range, Pair two numbers that share one range, and
// Mode a single bit out of a supported mask.
enum class Kind { Switch, Value, Pair, Mode };

// One parameter with the codes of its operations. setCode is also the key under which the value is
// stored in the camera's parameters, so it must be unique and nonzero.
struct ParameterRule {
  INT setCode;
  INT getCode;
  INT defaultCode;    // 0: none
  INT rangeCode;      // 0: none; answers min and max
  INT incrementCode;  // 0: none
  Kind kind;
  DWORD capabilities;  // any of these AutoAbility bits makes it available; 0: anti-flicker modes
  double min, max, increment;
  double default1, default2;
  DWORD TN_AUTO_INFO::*modes;  // Kind::Mode: the supported-mode mask
};

// Either bit is enough, because Available tests for any overlap with the mask.
constexpr DWORD kBrightness = kTnAutoSoftwareShutter | kTnAutoSoftwareGain;

// The contrast row reads: 0x8024 sets, 0x8025 gets, 0x8028 gives the default 50, 0x8026 the range
// 0 to 100 and 0x8027 the increment 1. An increment of 1 also makes Accepts demand whole numbers.
// A code must not appear twice, since Find stops at the first match.
const ParameterRule kParameters[] = {
    // Software automatics.
    {0x8800, 0x8801, 0, 0, 0, Kind::Switch, kTnAutoSoftwareGain, 0, 1, 1, 0, 0, nullptr},
    {0x8802, 0x8803, 0, 0, 0, Kind::Switch, kTnAutoSoftwareShutter, 0, 1, 1, 0, 0, nullptr},
    {0x8804, 0x8805, 0, 0, 0, Kind::Switch, kTnAutoSoftwareWhiteBalance, 0, 1, 1, 0, 0, nullptr},
    {0x8806, 0x8807, 0, 0, 0, Kind::Switch, kTnAutoSoftwareFramerate, 0, 1, 1, 0, 0, nullptr},
    {0x800E, 0x800F, 0, 0, 0, Kind::Switch, kTnAutoSoftwareWhiteBalance, 0, 1, 1, 0, 0, nullptr},
    {0x8000, 0x8001, 0, 0, 0, Kind::Value, kBrightness, 0, 255, 1, 128, 0, nullptr},
    {0x8002, 0x8003, 0, 0, 0, Kind::Value, kBrightness, 0, 100, 1, 100, 0, nullptr},
    {0x8004, 0x8005, 0, 0, 0, Kind::Value, kBrightness, 0, 1000, 0, 0, 0, nullptr},  // 0: no limit
    {0x8006, 0x8007, 0, 0, 0, Kind::Value, kBrightness, 0, 100, 1, 50, 0, nullptr},
    {0x8008, 0x8009, 0, 0, 0, Kind::Pair, kTnAutoSoftwareWhiteBalance, -50, 50, 1, 0, 0, nullptr},
    {0x800A, 0x800B, 0, 0, 0, Kind::Pair, kTnAutoSoftwareWhiteBalance, 0, 100, 1, 0, 100, nullptr},
    {0x800C, 0x800D, 0, 0, 0, Kind::Value, kTnAutoSoftwareWhiteBalance, 0, 100, 1, 50, 0, nullptr},
    // Sensor automatics.
    {0x8810, 0x8811, 0, 0, 0, Kind::Switch, kTnAutoSensorShutter, 0, 1, 1, 0, 0, nullptr},
    {0x8808, 0x8809, 0, 0, 0, Kind::Switch, kTnAutoSensorGain, 0, 1, 1, 0, 0, nullptr},
    {0x8812, 0x8813, 0, 0, 0, Kind::Switch, kTnAutoSensorGainShutter, 0, 1, 1, 0, 0, nullptr},
    {0x8814, 0x8815, 0, 0, 0, Kind::Switch, kTnAutoSensorFramerate, 0, 1, 1, 0, 0, nullptr},
    {0x8816, 0x8817, 0, 0, 0, Kind::Value, kTnAutoSensorWhiteBalance, 0, 16, 1, 0, 0,
     nullptr},  // 0 off, 1 on, or a mode
    {0x801E, 0x8020, 0x8022, 0, 0, Kind::Mode, kTnAutoSensorShutter, 0, 0, 0, 1, 0, &TN_AUTO_INFO::ShutterPhotomCaps},
    {0x801F, 0x8021, 0x8023, 0, 0, Kind::Mode, kTnAutoSensorGain, 0, 0, 0, 1, 0, &TN_AUTO_INFO::GainPhotomCaps},
    {0x8036, 0x8037, 0x8038, 0, 0, Kind::Mode, 0, 0, 0, 0, 1, 0, &TN_AUTO_INFO::AntiFlickerCaps},
    // Contrast and backlight.
    {0x8024, 0x8025, 0x8028, 0x8026, 0x8027, Kind::Value, kTnAutoContrast, 0, 100, 1, 50, 0, nullptr},
    {0x8031, 0x8032, 0, 0, 0, Kind::Switch, kTnAutoBacklight, 0, 1, 1, 0, 0, nullptr},
};

enum class Role { Set, Get, Default, Range, Increment };

// Finds the rule and, through *role, which operation the code asks for. Zero codes are skipped
// because they mark operations a rule lacks, so a code of 0 finds nothing. *role is untouched when
// null is returned.
const ParameterRule* Find(INT code, Role* role) {
  for (const ParameterRule& rule : kParameters) {
    const std::pair<INT, Role> codes[] = {{rule.setCode, Role::Set},
                                          {rule.getCode, Role::Get},
                                          {rule.defaultCode, Role::Default},
                                          {rule.rangeCode, Role::Range},
                                          {rule.incrementCode, Role::Increment}};
    for (const auto& entry : codes)
      if (entry.first != 0 && entry.first == code) {
        *role = entry.second;
        return &rule;
      }
  }
  return nullptr;
}

bool Available(const ParameterRule& rule, const TN_AUTO_INFO& info) {
  return rule.capabilities ? (info.AutoAbility & rule.capabilities) != 0 : info.AntiFlickerCaps != 0;
}

// The default of a mode is the lowest supported mode.
double DefaultOf(const ParameterRule& rule, const SimCamera& camera, bool second) {
  if (rule.kind == Kind::Mode) {
    DWORD modes = camera.automatics.info.*rule.modes;
    // Adding 1 to the complement gives the two's complement, which leaves the lowest set bit:
    // modes 0x6 give 0x2. An empty mask gives 0, which Accepts would refuse as a mode.
    return static_cast<double>(modes & (~modes + 1));
  }
  return second ? rule.default2 : rule.default1;
}

bool Accepts(const ParameterRule& rule, const SimCamera& camera, double value) {
  switch (rule.kind) {
    case Kind::Switch:
      return value == 0.0 || value == 1.0;
    case Kind::Mode: {
      // The range is checked before the cast because converting a double that does not fit a DWORD
      // is undefined. A NaN is refused too, as it differs from its own floor.
      if (value != std::floor(value) || value <= 0 || value > 0x80000000u) return false;
      DWORD bit = static_cast<DWORD>(value);
      // Clearing the lowest bit must leave nothing: 4 & 3 is 0, so 4 is one mode, but 3 & 2 is 2,
      // so 3 is refused.
      return (bit & (bit - 1)) == 0 && (bit & camera.automatics.info.*rule.modes) != 0;
    }
    default:
      // With increment 1, 50.5 is refused; 0x8004 has increment 0 and therefore takes fractions
      // such as 2.5.
      return value >= rule.min && value <= rule.max && (rule.increment != 1 || value == std::floor(value));
  }
}

// A parameter that was never set has no entry and answers its defaults, so reading does not create
// one.
std::pair<double, double> Current(const ParameterRule& rule, const SimCamera& camera) {
  auto found = camera.automatics.parameters.find(rule.setCode);
  if (found != camera.automatics.parameters.end()) return found->second;
  return {DefaultOf(rule, camera, false), DefaultOf(rule, camera, true)};
}

// Works on a copy of the current values and stores it after the last check, so a refused call
// changes nothing, not even the first half of a pair.
INT Set(const ParameterRule& rule, SimCamera& camera, const double* value1, const double* value2) {
  std::pair<double, double> values = Current(rule, camera);
  // A pair keeps the half whose pointer is null; everything else needs value1.
  if (value1 == nullptr && (rule.kind != Kind::Pair || value2 == nullptr))
    return Fail(camera, kInvalidParameter, "no value to set");
  if (value1 != nullptr) {
    if (!Accepts(rule, camera, *value1)) return Fail(camera, kInvalidParameter, "value out of range");
    values.first = *value1;
  }
  if (rule.kind == Kind::Pair && value2 != nullptr) {
    if (!Accepts(rule, camera, *value2)) return Fail(camera, kInvalidParameter, "value out of range");
    values.second = *value2;
  }
  // Checked on the merged pair, so a half that was kept counts too: with 20 and 80 stored, setting
  // the first alone to 90 is refused. The other pair, 0x8008, holds two independent numbers and
  // may be in any order.
  if (rule.kind == Kind::Pair && values.first > values.second && rule.setCode == 0x800A)
    return Fail(camera, kInvalidParameter, "range minimum above its maximum");
  camera.automatics.parameters[rule.setCode] = values;
  return kSuccess;
}

// Both pointers are checked before either is written, so a failed answer leaves the caller's
// values alone.
INT Answer(double* value1, double* value2, double first, double second, bool pair) {
  if (value1 == nullptr || (pair && value2 == nullptr)) return kInvalidParameter;
  *value1 = first;
  if (pair) *value2 = second;
  return kSuccess;
}

// An unknown code gives kInvalidParameter and a known one the camera lacks kNotSupported,
// whichever operation is asked and before the value pointers are looked at.
INT AutoParameter(SimCamera& camera, INT nParam, double* pval1, double* pval2) {
  Role role = Role::Set;
  const ParameterRule* rule = Find(nParam, &role);
  if (rule == nullptr) return Fail(camera, kInvalidParameter, "unknown automatic-feature parameter");
  if (!Available(*rule, camera.automatics.info))
    return Fail(camera, kNotSupported, "the camera lacks this automatic feature");
  const bool pair = rule->kind == Kind::Pair;
  switch (role) {
    case Role::Set:
      return Set(*rule, camera, pval1, pval2);
    case Role::Get: {
      std::pair<double, double> values = Current(*rule, camera);
      // A switch that is on reports the scenario's number instead of the stored 1. This changes
      // the answer alone: AutoParameterValue reads the stored value and does not see it.
      if (rule->kind == Kind::Switch && values.first != 0.0) values.first = camera.automatics.switchOnAnswer;
      return Answer(pval1, pval2, values.first, values.second, pair);
    }
    case Role::Default:
      return Answer(pval1, pval2, DefaultOf(*rule, camera, false), DefaultOf(*rule, camera, true), pair);
    case Role::Range:
      // A range is two numbers whatever the kind, so both pointers are required here even for a
      // Value.
      return Answer(pval1, pval2, rule->min, rule->max, true);
    case Role::Increment:
      return Answer(pval1, pval2, rule->increment, 0.0, false);
  }
  return kInvalidParameter;
}

}  // namespace

// Reads the stored value or the default without asking whether the camera has the feature; an
// unknown code gives 0.
double AutoParameterValue(const SimCamera& camera, INT setCode, bool second) {
  Role role = Role::Set;
  const ParameterRule* rule = Find(setCode, &role);
  if (rule == nullptr) return 0.0;
  std::pair<double, double> values = Current(*rule, camera);
  return second ? values.second : values.first;
}

bool AutoParameterOn(const SimCamera& camera, INT setCode) {
  // Availability is needed because the value falls back to a default: 0x8000 defaults to 128 and
  // would otherwise count as on for a camera without brightness control.
  return AutoParameterAvailable(camera, setCode) && AutoParameterValue(camera, setCode) != 0.0;
}

bool AutoParameterAvailable(const SimCamera& camera, INT setCode) {
  Role role = Role::Set;
  const ParameterRule* rule = Find(setCode, &role);
  return rule != nullptr && Available(*rule, camera.automatics.info);
}

// Runs the same checks as the library call. The code must be a set code, because a get code would
// merely write the answer into the local value. For a pair, the null second pointer keeps the
// stored second half.
INT SetAutoParameter(SimCamera& camera, INT setCode, double value) {
  return AutoParameter(camera, setCode, &value, nullptr);
}

}  // namespace sim

using namespace sim;

SIM_MODEL(tn_SetAutoParameter, (HCAM hCam, INT nParam, double* pval1, double* pval2)) {
  // The camera lock is held for the whole call, so reading, checking and storing a value cannot
  // interleave with another call that takes it.
  return WithCamera(hCam, [&](SimCamera& camera) { return AutoParameter(camera, nParam, pval1, pval2); });
}
