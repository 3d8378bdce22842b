// Test support of the colour interfaces area: slot 1's filter from the module with its seven
// colour and image-processing interfaces, ITarnFocus and ITarnDigitalZoom, and the three tables
// every method is checked in: what it does, what a failing camera call gives, and what it
// refuses before the camera is asked.
#pragma once

#include <string>

#include "TarnCapture.h"
#include "tests/support/capture_module.h"
#include "tests/support/interface_table_tests.h"

namespace colour_interfaces_test {

using namespace interface_tables;

// The nine interfaces of one filter, as a table row calls them.
struct Interfaces {
  ITarnColorConverter* converter;
  ITarnColorTemperature* color;
  ITarnSaturation* saturation;
  ITarnSharpness* sharpness;
  ITarnEdgeEnhancement* edge;
  ITarnAutoParameter* awb;
  ITarnCameraLUT* lut;
  ITarnFocus* focus;
  ITarnDigitalZoom* zoom;
};

// Output variables of a call, pre-filled so that what the call left alone shows as "-"; the
// lists hold one more element than a row passes, which must stay as it was.
constexpr int kListLength = 10;
constexpr int kLutLength = TARN_CAMERA_LUT_MAX_ENTRIES + 1;
struct Outputs {
  Outputs();
  long a = kSentinel, b = kSentinel, c = kSentinel;
  UINT u = kSentinel, v = kSentinel, w = kSentinel;
  double f = kSentinel, g = kSentinel, h = kSentinel;
  unsigned char flag[2] = {kFlagSentinel, kFlagSentinel};
  RECT zone;
  POINT point;
  SIZE size;
  long weights[kListLength];
  double factors[kListLength];
  double lut[3][kLutLength];
  TarnBool* q() { return reinterpret_cast<TarnBool*>(flag); }
};

// Output values as a row states them; besides the kit's, rectangles, points, sizes and lists.
using interface_tables::Shown;
std::string Shown(const RECT& rect);
std::string Shown(const POINT& point);
std::string Shown(const SIZE& size);
// The first `count` elements of a list, then "|" and "-" when the element after them is intact.
std::string Shown(const long* list, int count);
std::string Shown(const double* list, int count);
template <class T>
struct Listed {
  const T* list;
  int count;
};
template <class T>
std::string Shown(const Listed<T>& listed) {
  return Shown(listed.list, listed.count);
}
template <class T>
Listed<T> List(const T* list, int count) {
  return {list, count};
}
// The kit's Text over the overloads above.
template <class... Values>
std::string Text(const Values&... values) {
  return Joined({Shown(values)...});
}

// The weight and lookup lists 1 to 9 and grey ramps, the rest as fresh Outputs have it: what a
// SET row's `o` holds.
Outputs Inputs();
inline void FillInputs(Outputs* o) { *o = Inputs(); }

// A fresh simulator and slot 1's filter of a one-camera scenario; TearDown lets go of the filter
// before the module's checks.
class ColourInterfacesTest : public testing_support::CaptureFilterTest {
 protected:
  void TearDown() override;
  // Camera 1 with these keys, the filter and its nine interfaces; the call log is cleared.
  void Create(const std::string& cameraKeys = "");
  Interfaces With() const {
    return {converter.Get(), color.Get(), saturation.Get(), sharpness.Get(), edge.Get(),
            awb.Get(),       lut.Get(),   focus.Get(),      zoom.Get()};
  }

  ComPtr<IBaseFilter> filter;
  ComPtr<ITarnColorConverter> converter;
  ComPtr<ITarnColorTemperature> color;
  ComPtr<ITarnSaturation> saturation;
  ComPtr<ITarnSharpness> sharpness;
  ComPtr<ITarnEdgeEnhancement> edge;
  ComPtr<ITarnAutoParameter> awb;
  ComPtr<ITarnCameraLUT> lut;
  ComPtr<ITarnFocus> focus;
  ComPtr<ITarnDigitalZoom> zoom;
};

TARN_INTERFACE_TABLE_TYPES(ColourInterfacesTest);

}  // namespace colour_interfaces_test
