// The capture module as a capture application reaches it: TarnCapture.ax loaded beside the test,
// its class factories, and counters of what the process holds.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include <vector>

#include "filter/slot_ids.h"
#include "tests/support/com_module.h"
#include "tests/support/sim_fixture.h"

using Microsoft::WRL::ComPtr;

namespace capture_test {

// TarnCapture.ax, loaded once per process and kept.
testing_support::ComModule& CaptureModule();

template <class Interface>
HRESULT CreateSlot(int slot, ComPtr<Interface>& filter) {
  return CaptureModule().CreateInstance(kSlotClassIds[slot - 1], __uuidof(Interface),
                                        reinterpret_cast<void**>(filter.ReleaseAndGetAddressOf()));
}

DWORD ProcessHandleCount();
int ProcessThreadCount();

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

// A fresh simulator and a COM apartment per test; at its end the module holds no object.
class CaptureFilterTest : public testing_support::SimTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace capture_test
