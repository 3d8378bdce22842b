// Whether the capture pins of this process lend the camera's memories downstream instead of
// copying each frame (pin/camera_memory_allocator.h).
#pragma once

// The machine's "ZeroCopy" REG_DWORD beside "AutomaticRegister" (non-zero: on), or
// TARN_ZERO_COPY=1 in the process's environment, which is how tarncap --zero-copy switches it on
// for its own process. Off when neither says so. Read when a filter is created.
bool ReadZeroCopyOption();
