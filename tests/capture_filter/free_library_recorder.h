// The capture module's calls of FreeLibrary, recorded through its import address table.
#pragma once

#include <windows.h>

#include <vector>

namespace capture_test {

// Records the module's calls of FreeLibrary while it lives: for each, the module it frees and the
// length of the simulator's call log at that moment, which places the unloading among the camera
// calls. (The test imports the simulator itself, so the library never really unloads.)
class FreeLibraryRecorder {
 public:
  struct Call {
    HMODULE module;
    size_t callLogLines;
  };
  explicit FreeLibraryRecorder(HMODULE caller);
  ~FreeLibraryRecorder();
  FreeLibraryRecorder(const FreeLibraryRecorder&) = delete;
  FreeLibraryRecorder& operator=(const FreeLibraryRecorder&) = delete;
  bool Installed() const { return m_slot != nullptr; }
  std::vector<Call> Calls() const;

 private:
  void** m_slot;
  void* m_original;
};

}  // namespace capture_test
