/*
 * Works out which argument of a call selects its action and whether the call sets something. The
 * signatures of the entry points are turned into a table of traits at compile time, indexed by
 * Entry. At run time IsSettingCall looks first in the short list of known set commands and falls
 * back on the signature's shape.
 */
#include "sim/call_selector.h"

#include <climits>
#include <initializer_list>

#include "sim/geometry_rules.h"

namespace sim {
namespace {

enum class Shape { kOther, kMode, kValueSetting };

struct EntryTraits {
  bool selects;  // the selecting argument is a number
  Shape shape;
};

// The general case serves an entry point without parameters, which has nothing to select by.
template <class... Params>
struct SelectsByNumber : std::false_type {};
// A lone handle has to be ruled out by name, since its type may itself be arithmetic.
template <class First>
struct SelectsByNumber<First>
    : std::integral_constant<bool, !std::is_same<First, HCAM>::value && std::is_arithmetic<First>::value> {};
// After a handle the second parameter decides, otherwise the first; later ones do not count.
template <class First, class Second, class... Rest>
struct SelectsByNumber<First, Second, Rest...>
    : std::integral_constant<bool, std::is_same<First, HCAM>::value ? std::is_arithmetic<Second>::value
                                                                    : std::is_arithmetic<First>::value> {};

template <class Signature>
struct TraitsOf;
template <class... Params>
struct TraitsOf<INT(Params...)> {
  using Signature = INT(Params...);
  // The whole signature must match: one more parameter makes the shape kOther.
  static constexpr EntryTraits value = {SelectsByNumber<Params...>::value,
                                        std::is_same<Signature, INT(HCAM, INT)>::value ? Shape::kMode
                                        : std::is_same<Signature, INT(HCAM, double, double*)>::value
                                            ? Shape::kValueSetting
                                            : Shape::kOther};
};

// Gives each entry point a named function type, from which the table below picks its traits in the
// same order.
#define TN_ENTRY(name, params, args) typedef INT Signature_##name params;
TN_ENTRY_POINTS
#undef TN_ENTRY

constexpr EntryTraits kTraits[] = {
#define TN_ENTRY(name, params, args) TraitsOf<Signature_##name>::value,
    TN_ENTRY_POINTS
#undef TN_ENTRY
};
static_assert(sizeof(kTraits) / sizeof(kTraits[0]) == kTnEntryPointCount, "traits of every entry point");

// The command entry points whose commands that set something are known; their others only read.
struct SettingCommands {
  Entry entry;
  std::initializer_list<long long> commands;
};
const SettingCommands kSettingCommands[] = {
    {Entry::tn_AOI, {1, 3, 5, 48, 50}},  // image AOI, position, size, the two measurement areas
    {Entry::tn_ImageFormat, {3}},        // select a format
};

// Null means that no set commands are listed and the shape has to decide.
const SettingCommands* SettingCommandsOf(Entry entry) {
  for (const SettingCommands& known : kSettingCommands)
    if (known.entry == entry) return &known;
  return nullptr;
}

const EntryTraits& Traits(Entry entry) { return kTraits[static_cast<int>(entry)]; }

}  // namespace

bool HasSelector(Entry entry) { return Traits(entry).selects; }

bool SelectorAsInt(const CallSelector& selector, int* value) {
  switch (selector.kind) {
    case CallSelector::Kind::kInteger:
      *value = static_cast<int>(selector.integer);
      return true;
    case CallSelector::Kind::kReal:
      // The bounds allow for truncation: 2147483647.5 passes and becomes 2147483647. Written as a
      // negation, the test also turns away NaN; converting a value out of range would be
      // undefined.
      if (!(selector.real > INT_MIN - 1.0 && selector.real < INT_MAX + 1.0)) return false;
      *value = static_cast<int>(selector.real);
      return true;
    default:
      return false;
  }
}

bool KnowsSettingCalls(Entry entry) {
  return Traits(entry).shape != Shape::kOther || SettingCommandsOf(entry) != nullptr;
}

bool IsSettingCall(Entry entry, const CallSelector& selector) {
  // A listed entry point is judged by its commands alone: for tn_AOI, 3 sets and 2 does not.
  if (const SettingCommands* known = SettingCommandsOf(entry)) {
    if (selector.kind != CallSelector::Kind::kInteger) return false;
    for (long long command : known->commands)
      if (command == selector.integer) return true;
    return false;
  }
  switch (Traits(entry).shape) {
    case Shape::kMode:
      return selector.kind == CallSelector::Kind::kInteger && selector.integer < kQueryCurrent;
    case Shape::kValueSetting:
      // The query codes arrive in place of a value, so they are compared exactly.
      return selector.kind == CallSelector::Kind::kReal && selector.real != kQueryCurrentValue &&
             selector.real != kQueryDefaultValue;
    default:
      return false;
  }
}

}  // namespace sim
