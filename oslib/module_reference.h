// Keeps the module that holds a worker's code loaded while the worker runs: a worker that Stop
// stopped waiting for may still be ending when the host unloads the module.
#pragma once

#include <windows.h>

namespace oslib {

// A counted reference to the module containing `address`; null when none could be taken.
inline HMODULE ReferenceModuleOf(const void* address) {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, static_cast<LPCWSTR>(address), &module);
  return module;
}

// Ends the calling worker and drops its module reference in one step, so no code of the module
// runs after the reference is gone.
[[noreturn]] inline void ExitWorker(HMODULE module, DWORD code) {
  if (module != nullptr) FreeLibraryAndExitThread(module, code);
  ExitThread(code);
}

}  // namespace oslib
