// The capture module as a capture application reaches it: TarnCapture.ax loaded beside the test,
// its class factories, and a fixture that checks the module lets go of everything.
#pragma once

#include <windows.h>
#include <dshow.h>
#include <wrl/client.h>

#include "filter/slot_ids.h"
#include "tests/support/com_module.h"
#include "tests/support/process_counts.h"
#include "tests/support/sim_fixture.h"

using Microsoft::WRL::ComPtr;

namespace testing_support {

// TarnCapture.ax, loaded once per process and kept.
ComModule& CaptureModule();

template <class Interface>
HRESULT CreateSlot(int slot, ComPtr<Interface>& filter) {
  return CaptureModule().CreateInstance(kSlotClassIds[slot - 1], __uuidof(Interface),
                                        reinterpret_cast<void**>(filter.ReleaseAndGetAddressOf()));
}

// A fresh simulator, no stored slot settings and a COM apartment per test; at its end the module
// holds no object, no camera is open, the driver made no call the camera library forbids while
// live, and the settings its filters saved are gone.
class CaptureFilterTest : public SimTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace testing_support
