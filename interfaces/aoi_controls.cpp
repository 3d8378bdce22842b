#include "interfaces/aoi_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnAoi = {"ITarnAOI", E_INVALIDARG};

constexpr char kRetrievingImageAoi[] = "Retrieving image aoi";
constexpr char kSettingImageAoi[] = "Setting image aoi";
constexpr char kRetrievingBrightnessAoi[] = "Retrieving auto brightness aoi";
constexpr char kSettingBrightnessAoi[] = "Setting auto brightness aoi";
constexpr char kRetrievingWbAoi[] = "Retrieving auto white balancing aoi";
constexpr char kSettingWbAoi[] = "Setting auto white balancing aoi";

static_assert(sizeof(TARN_AOI_RECT) == sizeof(TN_RECT), "the SDK's AOI record is the library's");

// The commands of the camera library's that set the image AOI's position or size.
bool ChangesImageAoi(UINT command) {
  return command == CTarn::kAoiSetImage || command == CTarn::kAoiSetPos || command == CTarn::kAoiSetSize;
}

// A tn_AOI command on a whole AOI record, read or written.
int AoiRecord(CTarn& camera, UINT command, TARN_AOI_RECT* aoi) { return camera.AOI(command, aoi, sizeof(*aoi)); }

// One direction of a camera pair read (an increment): the horizontal value or the vertical one.
template <int (CTarn::*Read)(int*, int*) const, bool Horizontal>
int PairValue(CTarn& camera, long* value) {
  int read = 0;
  const int status = Horizontal ? (camera.*Read)(&read, nullptr) : (camera.*Read)(nullptr, &read);
  *value = read;
  return status;
}

struct Range {
  long minimum;
  long maximum;
};

// One direction of a camera range read: minimum and maximum horizontally, or vertically.
template <int (CTarn::*Read)(int*, int*, int*, int*) const, bool Horizontal>
int RangeValues(CTarn& camera, Range* range) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  const int status = (camera.*Read)(&minX, &maxX, &minY, &maxY);
  *range = Horizontal ? Range{minX, maxX} : Range{minY, maxY};
  return status;
}

}  // namespace

controls::Method CTarnAoiControls::Call(const char* name) const { return {m_host, kTarnAoi, name}; }

template <class Area, class Operation>
HRESULT CTarnAoiControls::SetArea(const char* name, const Area* area, SetKind kind, const char* errorText,
                                  Operation set) const {
  const controls::Method method = Call(name);
  const HRESULT hr = method.Check(area);
  if (FAILED(hr)) return hr;
  const Area copy = *area;
  const auto operation = [&](CTarn& c) { return set(c, copy); };
  return kind == SetKind::kGeometry ? method.Geometry(operation, errorText) : method.Set(operation, errorText);
}

template <class Read>
HRESULT CTarnAoiControls::GetRange(const char* name, long* minimum, long* maximum, const char* errorText,
                                   Read read) const {
  const controls::Method method = Call(name);
  HRESULT hr = method.Check(minimum, maximum);
  if (FAILED(hr)) return hr;
  Range range = {};
  hr = method.Get(&range, read, errorText);
  if (FAILED(hr)) return hr;
  *minimum = range.minimum;
  *maximum = range.maximum;
  return S_OK;
}

// Also true when the library does not know the query: such a camera takes any AOI.
STDMETHODIMP CTarnAoiControls::AOI_IsArbitraryAOISupported(TarnBool* supported) {
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsArbitraryAoiSupported() ? 1 : 0; });
}

STDMETHODIMP CTarnAoiControls::AOI_GetImageAOI(TARN_AOI_RECT* aoi) {
  return Call(__func__).Get(
      aoi, [](CTarn& c, TARN_AOI_RECT* a) { return AoiRecord(c, CTarn::kAoiGetImage, a); }, kRetrievingImageAoi);
}

STDMETHODIMP CTarnAoiControls::AOI_GetImageAOIRect(RECT* rect) {
  return Call(__func__).Get(
      rect, [](CTarn& c, RECT* r) { return c.GetAoiRect(CTarn::kAoiGetImage, r); }, kRetrievingImageAoi);
}

STDMETHODIMP CTarnAoiControls::AOI_SetImageAOI(TARN_AOI_RECT* aoi) {
  return SetArea(__func__, aoi, SetKind::kGeometry, kSettingImageAoi,
                 [](CTarn& c, TARN_AOI_RECT a) { return AoiRecord(c, CTarn::kAoiSetImage, &a); });
}

STDMETHODIMP CTarnAoiControls::AOI_SetImageAOIRect(RECT* rect) {
  return SetArea(__func__, rect, SetKind::kGeometry, kSettingImageAoi,
                 [](CTarn& c, const RECT& r) { return c.SetAoiRect(CTarn::kAoiSetImage, r); });
}

STDMETHODIMP CTarnAoiControls::AOI_GetAutoBrightnessAOI(TARN_AOI_RECT* aoi) {
  return Call(__func__).Get(
      aoi, [](CTarn& c, TARN_AOI_RECT* a) { return AoiRecord(c, CTarn::kAoiGetAutoBrightness, a); },
      kRetrievingBrightnessAoi);
}

STDMETHODIMP CTarnAoiControls::AOI_GetAutoBrightnessAOIRect(RECT* rect) {
  return Call(__func__).Get(
      rect, [](CTarn& c, RECT* r) { return c.GetAoiRect(CTarn::kAoiGetAutoBrightness, r); }, kRetrievingBrightnessAoi);
}

// A measurement area is taken as far as it lies inside the image AOI, as the filter's own are.
STDMETHODIMP CTarnAoiControls::AOI_SetAutoBrightnessAOI(TARN_AOI_RECT* aoi) {
  return SetArea(__func__, aoi, SetKind::kPlain, kSettingBrightnessAoi,
                 [](CTarn& c, const TARN_AOI_RECT& a) { return c.SetAutoBrightnessAoi(a.x, a.y, a.width, a.height); });
}

STDMETHODIMP CTarnAoiControls::AOI_SetAutoBrightnessAOIRect(RECT* rect) {
  return SetArea(__func__, rect, SetKind::kPlain, kSettingBrightnessAoi,
                 [](CTarn& c, const RECT& r) { return c.SetAoiRect(CTarn::kAoiSetAutoBrightness, r); });
}

STDMETHODIMP CTarnAoiControls::AOI_GetAutoWBAOI(TARN_AOI_RECT* aoi) {
  return Call(__func__).Get(
      aoi, [](CTarn& c, TARN_AOI_RECT* a) { return AoiRecord(c, CTarn::kAoiGetAutoWb, a); }, kRetrievingWbAoi);
}

STDMETHODIMP CTarnAoiControls::AOI_GetAutoWBAOIRect(RECT* rect) {
  return Call(__func__).Get(
      rect, [](CTarn& c, RECT* r) { return c.GetAoiRect(CTarn::kAoiGetAutoWb, r); }, kRetrievingWbAoi);
}

STDMETHODIMP CTarnAoiControls::AOI_SetAutoWBAOI(TARN_AOI_RECT* aoi) {
  return SetArea(__func__, aoi, SetKind::kPlain, kSettingWbAoi,
                 [](CTarn& c, const TARN_AOI_RECT& a) { return c.SetAutoWbAoi(a.x, a.y, a.width, a.height); });
}

STDMETHODIMP CTarnAoiControls::AOI_SetAutoWBAOIRect(RECT* rect) {
  return SetArea(__func__, rect, SetKind::kPlain, kSettingWbAoi,
                 [](CTarn& c, const RECT& r) { return c.SetAoiRect(CTarn::kAoiSetAutoWb, r); });
}

STDMETHODIMP CTarnAoiControls::AOI_GetIncPosX(long* increment) {
  return Call(__func__).Get(increment, PairValue<&CTarn::GetAoiPosIncrement, true>, "Retrieving horizontal step width");
}

STDMETHODIMP CTarnAoiControls::AOI_GetIncPosY(long* increment) {
  return Call(__func__).Get(increment, PairValue<&CTarn::GetAoiPosIncrement, false>, "Retrieving vertical step width");
}

STDMETHODIMP CTarnAoiControls::AOI_GetIncSizeX(long* increment) {
  return Call(__func__).Get(increment, PairValue<&CTarn::GetAoiSizeIncrement, true>,
                            "Retrieving horizontal size step width");
}

STDMETHODIMP CTarnAoiControls::AOI_GetIncSizeY(long* increment) {
  return Call(__func__).Get(increment, PairValue<&CTarn::GetAoiSizeIncrement, false>,
                            "Retrieving vertical size step width");
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxPosX(long* minimum, long* maximum) {
  return GetRange(__func__, minimum, maximum, "Retrieving range for x position",
                  RangeValues<&CTarn::GetAoiPosRange, true>);
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxPosY(long* minimum, long* maximum) {
  return GetRange(__func__, minimum, maximum, "Retrieving range for y position",
                  RangeValues<&CTarn::GetAoiPosRange, false>);
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxSizeX(long* minimum, long* maximum) {
  return GetRange(__func__, minimum, maximum, "Retrieving range for aoi width",
                  RangeValues<&CTarn::GetAoiSizeRange, true>);
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxSizeY(long* minimum, long* maximum) {
  return GetRange(__func__, minimum, maximum, "Retrieving range for aoi height",
                  RangeValues<&CTarn::GetAoiSizeRange, false>);
}

// The commands that move or resize the image AOI are geometry changes; every other one (reads,
// the measurement areas) passes at any time.
STDMETHODIMP CTarnAoiControls::AOI_Generic(UINT command, void* parameter, UINT parameterSize) {
  const controls::Method method = Call(__func__);
  const HRESULT hr = method.Check(parameter);
  if (FAILED(hr)) return hr;
  const auto operation = [&](CTarn& c) { return c.AoiGeneric(command, parameter, parameterSize); };
  static const char kErrorText[] = "Using generic aoi command (%u)";
  return ChangesImageAoi(command) ? method.Geometry(operation, kErrorText, command)
                                  : method.Set(operation, kErrorText, command);
}
