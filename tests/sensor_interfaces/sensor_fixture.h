// Test support of the sensor interfaces area: slot 1's filter from the module with its seven
// sensor and face detection interfaces, and the three tables every method is checked in: what it
// does, what a failing camera call gives, and what it refuses before the camera is asked.
#pragma once

#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"
#include "tests/support/interface_table_tests.h"

namespace sensor_interfaces_test {

using namespace interface_tables;

// The seven interfaces of one filter, as a table row calls them.
struct Interfaces {
  ITarnSensorAWB* awb;
  ITarnAutoContrast* contrast;
  ITarnAutoBacklight* backlight;
  ITarnAntiFlicker* flicker;
  ITarnScenePreset* scene;
  ITarnImageStabilization* stabilization;
  ITarnFaceDetection* faces;
};

// Output variables of a call, pre-filled so that what the call left alone shows as "-".
struct Outputs {
  UINT u = kSentinel, v = kSentinel;
  double f = kSentinel, g = kSentinel, h = kSentinel;
  unsigned char flag[2] = {kFlagSentinel, kFlagSentinel};
  TarnBool* q() { return reinterpret_cast<TarnBool*>(flag); }
};

// A fresh simulator and slot 1's filter of a one-camera scenario; TearDown lets go of the filter
// before the module's checks.
class SensorInterfacesTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 with these keys, the filter and its seven interfaces; the call log is cleared.
  void Create(const std::string& cameraKeys = "");
  Interfaces With() const {
    return {awb.Get(), contrast.Get(), backlight.Get(), flicker.Get(), scene.Get(), stabilization.Get(), faces.Get()};
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnSensorAWB> awb;
  ComPtr<ITarnAutoContrast> contrast;
  ComPtr<ITarnAutoBacklight> backlight;
  ComPtr<ITarnAntiFlicker> flicker;
  ComPtr<ITarnScenePreset> scene;
  ComPtr<ITarnImageStabilization> stabilization;
  ComPtr<ITarnFaceDetection> faces;
};

TARN_INTERFACE_TABLE_TYPES(SensorInterfacesTest);

}  // namespace sensor_interfaces_test
