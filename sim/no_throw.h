// The simulator's C exports catch every C++ exception at the boundary: their callers are C, or
// code of another compiler or runtime, through which an exception cannot unwind (the process would
// end). A call that throws answers its entry point's failure instead; for the camera's entry
// points and the control functions that is -1, what the library also answers when it runs out of
// memory.
#pragma once

namespace sim {

template <class Result, class Body>
Result NoThrow(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

// For an export without a result: what throws is left undone.
template <class Body>
void NoThrow(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace sim
