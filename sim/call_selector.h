// The argument that says what a call does, for injections that apply to some calls of an entry
// point only: the first argument after the camera handle (a command, a mode, a value, or the query
// code in its place), or the first argument of an entry point that takes no camera handle.
#pragma once

#include <type_traits>

#include "sim/model_table.h"

namespace sim {

// The handle is told from the other first parameters by its type: none of those is a DWORD.
static_assert(!std::is_same<HCAM, INT>::value && !std::is_same<HCAM, UINT>::value, "HCAM is a type of its own");

struct CallSelector {
  enum class Kind { kNone, kInteger, kReal };
  Kind kind = Kind::kNone;
  long long integer = 0;
  double real = 0.0;
};

inline CallSelector SelectorOf(long long value) {
  CallSelector selector;
  selector.kind = CallSelector::Kind::kInteger;
  selector.integer = value;
  return selector;
}

inline CallSelector SelectorOf(double value) {
  CallSelector selector;
  selector.kind = CallSelector::Kind::kReal;
  selector.real = value;
  return selector;
}

// Pointers and records select nothing.
template <class T>
CallSelector SelectorOf(T value) {
  if constexpr (std::is_integral<T>::value) return SelectorOf(static_cast<long long>(value));
  if constexpr (std::is_floating_point<T>::value) return SelectorOf(static_cast<double>(value));
  static_cast<void>(value);
  return CallSelector();
}

inline CallSelector SelectArgument() { return CallSelector(); }

template <class First>
CallSelector SelectArgument(First first) {
  if constexpr (std::is_same<First, HCAM>::value) return CallSelector();
  return SelectorOf(first);
}

template <class First, class Second, class... Rest>
CallSelector SelectArgument(First first, Second second, Rest...) {
  if constexpr (std::is_same<First, HCAM>::value) return SelectorOf(second);
  return SelectorOf(first);
}

// True when the entry point has a selecting argument that is a number.
bool HasSelector(Entry entry);

// The selector as an int, as the control interface names it: an integer converted as C converts
// it, a real truncated toward zero. False when there is none or a real is out of the int range.
bool SelectorAsInt(const CallSelector& selector, int* value);

// Whether the simulator knows which calls of the entry point set something and which only ask:
// the mode entry points (a handle and one INT; codes from 0x8000 on ask), the value settings of a
// handle, a double and its result (32768.0 and 32769.0 ask), and the set commands of tn_AOI and
// tn_ImageFormat.
bool KnowsSettingCalls(Entry entry);
// True for a call that sets something (only for an entry point KnowsSettingCalls answers for).
bool IsSettingCall(Entry entry, const CallSelector& selector);

}  // namespace sim
