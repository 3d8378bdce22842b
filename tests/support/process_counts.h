// What the test process holds, for leak checks: its handles and its threads.
#pragma once

#include <windows.h>

namespace testing_support {

DWORD ProcessHandleCount();
// The threads of the process, as a thread snapshot lists them, less the system thread pool's own
// workers; -1 when no snapshot can be taken.
int ProcessThreadCount();

}  // namespace testing_support
