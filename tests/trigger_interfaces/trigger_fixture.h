// Test support of the trigger interfaces area: slot 1's filter from the module with its trigger,
// flash, I/O and event interfaces, and the three tables every method is checked in: what it does,
// what a failing camera call gives, and what it refuses before the camera is asked.
#pragma once

#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"
#include "tests/support/interface_table_tests.h"

namespace trigger_interfaces_test {

using namespace interface_tables;

// The five interfaces of one filter, as a table row calls them.
struct Interfaces {
  ITarnTrigger* trigger;
  ITarnTriggerDebounce* debounce;
  ITarnFlash* flash;
  ITarnIO* io;
  ITarnEvent* event;
};

// Output variables of a call, pre-filled so that what the call left alone shows as "-".
struct Outputs {
  long a = kSentinel, b = kSentinel, c = kSentinel, d = kSentinel;
  UINT u = kSentinel, v = kSentinel, x = kSentinel;
  double f = kSentinel;
  unsigned char flag[2] = {kFlagSentinel, kFlagSentinel};
  TarnBool* q() { return reinterpret_cast<TarnBool*>(flag); }
};

// A fresh simulator and slot 1's filter of a one-camera scenario; TearDown lets go of the filter
// before the module's checks.
class TriggerInterfacesTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 with these keys, the filter and its five interfaces; the call log is cleared.
  void Create(const std::string& cameraKeys = "");
  Interfaces With() const { return {trigger.Get(), debounce.Get(), flash.Get(), io.Get(), event.Get()}; }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnTrigger> trigger;
  ComPtr<ITarnTriggerDebounce> debounce;
  ComPtr<ITarnFlash> flash;
  ComPtr<ITarnIO> io;
  ComPtr<ITarnEvent> event;
};

TARN_INTERFACE_TABLE_TYPES(TriggerInterfacesTest);

}  // namespace trigger_interfaces_test
