#include "tests/support/wait.h"

namespace testing_support {

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return condition();
    // Gives the threads under test the processor between two looks.
    Sleep(1);
  }
}

}  // namespace testing_support
