// Waiting in tests. Every wait has a deadline that only ends a test that hangs: it is no statement
// about speed, which the benchmarks measure.
#pragma once

#include <windows.h>

#include <functional>

namespace testing_support {

// The deadline of a wait that must end unless the code under test hangs.
constexpr DWORD kHangTimeoutMs = 20000;

// Looks at the condition until it holds; false when the deadline passed first. For states that
// nothing signals (the simulator's live cameras, a line of its call log); where the code under
// test signals an event, the test waits on that instead.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kHangTimeoutMs);

}  // namespace testing_support
