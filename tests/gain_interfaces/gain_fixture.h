// Test support of the gain interfaces area: slot 1's filter from the module with its four
// brightness interfaces, and the three tables every method is checked in: what it does, what a
// failing camera call gives, and what it refuses before the camera is asked.
#pragma once

#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"
#include "tests/support/interface_table_tests.h"

namespace gain_interfaces_test {

using namespace interface_tables;

// The four interfaces of one filter, as a table row calls them, and ITarnCaptureEx, through
// which a row may load the camera's stored parameter set first.
struct Interfaces {
  ITarnGain* gain;
  ITarnAutoFeatures* features;
  ITarnPhotometry* photometry;
  ITarnAutoFramerate* framerate;
  ITarnCaptureEx* capture;
};

// Output variables of a call, pre-filled so that what the call left alone shows as "-".
struct Outputs {
  long a = kSentinel, b = kSentinel, c = kSentinel, d = kSentinel;
  UINT u = kSentinel;
  double f = kSentinel;
  unsigned char flag[2] = {kFlagSentinel, kFlagSentinel};
  TarnBool* q() { return reinterpret_cast<TarnBool*>(flag); }
};

// A fresh simulator and slot 1's filter of a one-camera scenario; TearDown lets go of the filter
// before the module's checks.
class GainInterfacesTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 with these keys, the filter and its four interfaces; the call log is cleared.
  void Create(const std::string& cameraKeys = "");
  Interfaces With() const { return {gain.Get(), features.Get(), photometry.Get(), framerate.Get(), capture.Get()}; }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnGain> gain;
  ComPtr<ITarnAutoFeatures> features;
  ComPtr<ITarnPhotometry> photometry;
  ComPtr<ITarnAutoFramerate> framerate;
  ComPtr<ITarnCaptureEx> capture;
};

TARN_INTERFACE_TABLE_TYPES(GainInterfacesTest);

}  // namespace gain_interfaces_test
