// Slot 1's filter through several lifetimes, with the settings it keeps in the current user's
// registry between them. The simulator keeps a camera's state while the process runs, so each
// new lifetime starts from a camera put back as its scenario describes it: what the new filter
// shows then came from the registry.
#pragma once

#include <windows.h>
#include <dshow.h>

#include <map>
#include <string>
#include <vector>

#include "TarnCapture.h"
#include "dshow/media_type.h"
#include "tests/support/capture_module.h"

namespace settings_test {

constexpr const char kSensor[] = "SIM1300C";  // the default colour camera's sensor name

// The key of one group of slot 1's settings for a camera model.
std::string GroupKey(const char* group, const char* sensor = kSensor);
// A value stored there; -1 when it is missing or no REG_DWORD of four bytes.
long long Stored(const char* group, const char* name, const char* sensor = kSensor);
// Writes a value of any type and size there (the keys are created).
void StoreRaw(const char* group, const char* name, DWORD type, const void* data, DWORD size,
              const char* sensor = kSensor);
void StoreDword(const char* group, const char* name, DWORD value, const char* sensor = kSensor);

// Everything below slot 1's Settings key: "<model>\<group>\<name>" to type and bytes.
struct RawValue {
  DWORD type;
  std::vector<BYTE> data;
  bool operator==(const RawValue& other) const { return type == other.type && data == other.data; }
};
using StoredTree = std::map<std::string, RawValue>;
StoredTree StoredValues();

// The filter and the interfaces a capture application sets a camera through.
struct SlotFilter {
  ComPtr<IBaseFilter> filter;
  ComPtr<IPin> pin;
  ComPtr<IAMStreamConfig> config;
  ComPtr<IAMVideoProcAmp> procAmp;
  ComPtr<IAMCameraControl> cameraControl;
  ComPtr<IAMVideoControl> videoControl;
  ComPtr<ITarnCapturePin> tarnPin;

  // GetFormat, or an empty type.
  CMediaType Format() const;
  // The listed type of the subtype at this size and frame time, as SetFormat takes it.
  CMediaType ListedAt(const GUID& subtype, LONG width, LONG height, REFERENCE_TIME frameTime) const;
};

const VIDEOINFOHEADER& HeaderOf(const AM_MEDIA_TYPE& type);
VIDEOINFOHEADER& HeaderOf(AM_MEDIA_TYPE& type);

using testing_support::CameraState;

class SettingsTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;

  // Loads the scenario that every new lifetime puts the cameras back to (the default one unless
  // a test chooses another).
  void UseScenario(const std::string& scenario);
  // Creates slot 1's filter, which loads the stored settings.
  void Create();
  // Releases it, which saves them.
  void Release();
  // Releases the filter, puts the cameras back as the scenario has them (the registry stays as it
  // is) and creates the filter again.
  void NextLifetime();
  // The cameras back as the scenario has them; no filter may live.
  void ResetCameras();

  SlotFilter slot;

 private:
  std::string m_scenario;
};

}  // namespace settings_test
