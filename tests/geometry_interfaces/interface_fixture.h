// Test support of the geometry interfaces: slot 1's filter from the module with its four
// interfaces, outputs that tell whether a call wrote them, and the camera's geometry and the
// pin's format as one short text.
#pragma once

#include <windows.h>

#include <cstring>
#include <ostream>
#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"

namespace geometry_interfaces_test {

// The four interfaces of one filter, and the filter.
struct Interfaces {
  IBaseFilter* filter;
  ITarnAOI* aoi;
  ITarnResample* resample;
  ITarnScaler* scaler;
  ITarnImageFormat* formats;
};

// The image AOI a prepared camera has, and its measurement areas (x, y, width, height).
constexpr TARN_AOI_RECT kPreparedAoi = {64, 32, 640, 480};
constexpr TARN_AOI_RECT kPreparedBrightnessArea = {100, 50, 200, 100};
constexpr TARN_AOI_RECT kPreparedWbArea = {120, 60, 100, 50};

class GeometryInterfaceTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 alone with the keys given, its filter and interfaces; the log starts empty.
  void Create(const std::string& cameraKeys = "");
  // The image AOI and the measurement areas of kPrepared..., set through ITarnAOI.
  void Prepare();
  void ReleaseFilter();
  Interfaces Geometry() const { return {filter.Get(), aoi.Get(), resample.Get(), scaler.Get(), formats.Get()}; }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnAOI> aoi;
  ComPtr<ITarnResample> resample;
  ComPtr<ITarnScaler> scaler;
  ComPtr<ITarnImageFormat> formats;
};

// An output variable filled with a sentinel before the call: Text() is "untouched" while the
// sentinel stands, else the value as text.
template <class T>
struct Out {
  T value;
  Out() { std::memset(static_cast<void*>(&value), kSentinelByte, sizeof(value)); }
  bool Untouched() const {
    unsigned char sentinel[sizeof(T)];
    std::memset(sentinel, kSentinelByte, sizeof(sentinel));
    return std::memcmp(&value, sentinel, sizeof(value)) == 0;
  }
  std::string Text() const;
  static constexpr int kSentinelByte = 0x5E;
};

// Calls method(&output) with an output of type T that holds the sentinel; *out becomes its Text().
template <class T, class Method>
HRESULT Read(std::string* out, Method method) {
  Out<T> value;
  const HRESULT hr = method(&value.value);
  *out = value.Text();
  return hr;
}

std::string Str(const TARN_AOI_RECT& r);
std::string Str(const RECT& r);
std::string Str(const SimRect& r);

// "aoi 64,32,640,480 format 640x480": camera 1's image AOI and the size of the pin's format
// (IAMStreamConfig::GetFormat).
std::string GeometryState(IBaseFilter* filter);
// The size of the pin's format, "640x480"; "none" when it gives none.
std::string PinFormatSize(IBaseFilter* filter);

// The support queries of ITarnResample, each one bit of the supported-modes (query 0x8001) or of
// the type word (0x8002) of its entry point, as the scenario key of that word names it.
struct SupportRow {
  const char* name;
  HRESULT (STDMETHODCALLTYPE ITarnResample::*query)(TarnBool*);
  const char* key;
  int bit;
};
extern const SupportRow kSupportRows[24];
void PrintTo(const SupportRow& row, std::ostream* os);

// Lines of the call log that begin with the prefix.
int CallsStartingWith(const std::string& prefix);

}  // namespace geometry_interfaces_test
