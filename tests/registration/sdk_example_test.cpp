// The application developer's example of the README, as it stands there: a Tarn camera found
// through the system device enumerator, its ITarnCaptureEx, and what the camera tells about
// itself.
#include <gtest/gtest.h>

#include <dshow.h>
#include <wrl/client.h>

#include <cstring>

#include "TarnCapture.h"
#include "tests/registration/registration_names.h"

namespace registration_test {
namespace {

using Microsoft::WRL::ComPtr;

// The sensor name and camera library version of the first Tarn camera in the video input
// category; S_FALSE when there is none.
HRESULT DescribeFirstTarnCamera(char (&sensorName)[33], long* libraryVersion) {
  ComPtr<ICreateDevEnum> devices;
  HRESULT hr = CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&devices));
  if (FAILED(hr)) return hr;
  ComPtr<IEnumMoniker> monikers;
  hr = devices->CreateClassEnumerator(CLSID_VideoInputDeviceCategory, &monikers, 0);
  if (hr != S_OK) return hr;  // S_FALSE: the category is empty
  ComPtr<IMoniker> moniker;
  while (monikers->Next(1, moniker.ReleaseAndGetAddressOf(), nullptr) == S_OK) {
    ComPtr<IBaseFilter> filter;
    if (FAILED(moniker->BindToObject(nullptr, nullptr, IID_PPV_ARGS(&filter)))) continue;
    ComPtr<ITarnCaptureEx> camera;
    if (FAILED(filter.As(&camera))) continue;  // another maker's device
    TARN_SENSOR_INFO sensor;
    TARN_CAMERA_INFO info;
    hr = camera->GetCameraInfo(&sensor, &info);
    if (SUCCEEDED(hr)) hr = camera->GetDLLVersion(libraryVersion);
    if (FAILED(hr)) return hr;
    std::memcpy(sensorName, sensor.sensorName, sizeof(sensor.sensorName));
    sensorName[32] = '\0';  // a name of all 32 characters has no terminator of its own
    return S_OK;
  }
  return S_FALSE;
}

class SdkExample : public RegistrationTest {};

TEST_F(SdkExample, FindsTheCameraThroughTheDeviceEnumeratorAndDescribesIt) {
  LoadScenario("[camera]\ncamera_id = 1\n");
  ASSERT_EQ(TarnModule::Get().RegisterServer(), S_OK);
  char sensorName[33] = "";
  long version = 0;
  ASSERT_EQ(DescribeFirstTarnCamera(sensorName, &version), S_OK);
  EXPECT_STREQ(sensorName, "SIM1300C");
  EXPECT_EQ(version, 0x04000000);
  EXPECT_EQ(simctl_GetOpenCameraCount(), 0) << "the filter closed its camera when released";
}

}  // namespace
}  // namespace registration_test
