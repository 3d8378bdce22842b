/*
 * Each method wraps one camera operation in a lambda and hands it, with an error text, to the
 * method object that Call returns. Getters pass their output pointers along to Get, Read or Query.
 * Area setters go through SetArea, which checks and copies the input before it picks the geometry
 * or the plain path: image AOI setters take the first, measurement area setters the second.
 * AOI_Generic makes the same choice at run time from the command number.
 */
#include "interfaces/aoi_controls.h"

namespace {

// A null pointer gives E_INVALIDARG on this interface, where ITarnAutoFeatures gives E_POINTER, so
// the two sets of traits can't be shared.
constexpr controls::InterfaceTraits kTarnAoi = {"ITarnAOI", E_INVALIDARG};

// The record form and the RECT form of an access share one text, so a failure reads the same
// through either.
constexpr char kRetrievingImageAoi[] = "Retrieving image aoi";
constexpr char kSettingImageAoi[] = "Setting image aoi";
constexpr char kRetrievingBrightnessAoi[] = "Retrieving auto brightness aoi";
constexpr char kSettingBrightnessAoi[] = "Setting auto brightness aoi";
constexpr char kRetrievingWbAoi[] = "Retrieving auto white balancing aoi";
constexpr char kSettingWbAoi[] = "Setting auto white balancing aoi";

// AoiRecord hands the SDK record to the camera library by address and size. This check stops the
// build if the sizes drift apart; it doesn't compare field order.
static_assert(sizeof(TARN_AOI_RECT) == sizeof(TN_RECT), "the SDK's AOI record is the library's");

// The commands of the camera library's that set the image AOI's position or size.
bool ChangesImageAoi(UINT command) {
  // A command left out here would run through the plain path of AOI_Generic, and so could change
  // the image size while the filter streams.
  return command == CTarn::kAoiSetImage || command == CTarn::kAoiSetPos || command == CTarn::kAoiSetSize;
}

// A tn_AOI command on a whole AOI record, read or written.
int AoiRecord(CTarn& camera, UINT command, TARN_AOI_RECT* aoi) { return camera.AOI(command, aoi, sizeof(*aoi)); }

}  // namespace

CTarnAoiControls::CTarnAoiControls(ICaptureControlHost& host) : ControlInterface(host, kTarnAoi) {}

// The template can be defined in this source file because it is private and its callers are all
// here. The name comes in as a parameter since __func__ inside this body would be "SetArea" rather
// than the interface method.
template <class Area, class Operation>
HRESULT CTarnAoiControls::SetArea(const char* name, const Area* area, SetKind kind, const char* errorText,
                                  Operation set) const {
  const controls::Method method = Call(name);
  // Has to come before the copy below, which dereferences the pointer.
  const HRESULT hr = method.Check(area);
  if (FAILED(hr)) return hr;
  // The camera operation works on this copy, so a library call that takes a writable pointer can't
  // alter the caller's area.
  const Area copy = *area;
  const auto operation = [&](CTarn& c) { return set(c, copy); };
  return kind == SetKind::kGeometry ? method.Geometry(operation, errorText) : method.Set(operation, errorText);
}

// Also true when the library does not know the query: such a camera takes any AOI.
STDMETHODIMP CTarnAoiControls::AOI_IsArbitraryAOISupported(TarnBool* supported) {
  // The conditional hands the caller exactly 1 or 0.
  return Call(__func__).Query(supported, [](CTarn& c) { return c.IsArbitraryAoiSupported() ? 1 : 0; });
}

STDMETHODIMP CTarnAoiControls::AOI_GetImageAOI(TARN_AOI_RECT* aoi) {
  // The lambda writes through its own parameter instead of capturing aoi, which leaves it to Get
  // which memory the camera fills.
  return Call(__func__).Get(
      aoi, [](CTarn& c, TARN_AOI_RECT* a) { return AoiRecord(c, CTarn::kAoiGetImage, a); }, kRetrievingImageAoi);
}

STDMETHODIMP CTarnAoiControls::AOI_GetImageAOIRect(RECT* rect) {
  // A RECT holds edges instead of a size, hence GetAoiRect and not the raw record. By the usual
  // Windows convention, x 10, y 20, width 100, height 50 corresponds to left 10, top 20, right
  // 110, bottom 70.
  return Call(__func__).Get(
      rect, [](CTarn& c, RECT* r) { return c.GetAoiRect(CTarn::kAoiGetImage, r); }, kRetrievingImageAoi);
}

STDMETHODIMP CTarnAoiControls::AOI_SetImageAOI(TARN_AOI_RECT* aoi) {
  // The lambda takes its area by value because SetArea passes a const copy, while AoiRecord needs
  // a writable pointer.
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
  // Uses the same camera call as SetAutoBrightnessAOI of ITarnAutoFeatures, so both interfaces set
  // the area by one route.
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
  // As with brightness, this shares its camera call with SetAutoWBAOI of ITarnAutoFeatures.
  return SetArea(__func__, aoi, SetKind::kPlain, kSettingWbAoi,
                 [](CTarn& c, const TARN_AOI_RECT& a) { return c.SetAutoWbAoi(a.x, a.y, a.width, a.height); });
}

STDMETHODIMP CTarnAoiControls::AOI_SetAutoWBAOIRect(RECT* rect) {
  return SetArea(__func__, rect, SetKind::kPlain, kSettingWbAoi,
                 [](CTarn& c, const RECT& r) { return c.SetAoiRect(CTarn::kAoiSetAutoWb, r); });
}

// The increments and ranges come in pairs of one direction each; a null output is not read.
STDMETHODIMP CTarnAoiControls::AOI_GetIncPosX(long* increment) {
  // The camera call fills INT values while the interface hands out long. The types are distinct in
  // C++ even where both have 32 bits, so the lambda never touches the long output itself.
  return Call(__func__).Read([](CTarn& c, INT* x) { return c.GetAoiPosIncrement(x, nullptr); },
                             "Retrieving horizontal step width", increment);
}

STDMETHODIMP CTarnAoiControls::AOI_GetIncPosY(long* increment) {
  return Call(__func__).Read([](CTarn& c, INT* y) { return c.GetAoiPosIncrement(nullptr, y); },
                             "Retrieving vertical step width", increment);
}

STDMETHODIMP CTarnAoiControls::AOI_GetIncSizeX(long* increment) {
  return Call(__func__).Read([](CTarn& c, INT* width) { return c.GetAoiSizeIncrement(width, nullptr); },
                             "Retrieving horizontal size step width", increment);
}

STDMETHODIMP CTarnAoiControls::AOI_GetIncSizeY(long* increment) {
  return Call(__func__).Read([](CTarn& c, INT* height) { return c.GetAoiSizeIncrement(nullptr, height); },
                             "Retrieving vertical size step width", increment);
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxPosX(long* minimum, long* maximum) {
  // lo and hi match minimum and maximum by position. The camera call takes the horizontal pair
  // first, so the y variant passes its two nulls in front.
  return Call(__func__).Read([](CTarn& c, INT* lo, INT* hi) { return c.GetAoiPosRange(lo, hi, nullptr, nullptr); },
                             "Retrieving range for x position", minimum, maximum);
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxPosY(long* minimum, long* maximum) {
  return Call(__func__).Read([](CTarn& c, INT* lo, INT* hi) { return c.GetAoiPosRange(nullptr, nullptr, lo, hi); },
                             "Retrieving range for y position", minimum, maximum);
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxSizeX(long* minimum, long* maximum) {
  return Call(__func__).Read([](CTarn& c, INT* lo, INT* hi) { return c.GetAoiSizeRange(lo, hi, nullptr, nullptr); },
                             "Retrieving range for aoi width", minimum, maximum);
}

STDMETHODIMP CTarnAoiControls::AOI_GetMinMaxSizeY(long* minimum, long* maximum) {
  return Call(__func__).Read([](CTarn& c, INT* lo, INT* hi) { return c.GetAoiSizeRange(nullptr, nullptr, lo, hi); },
                             "Retrieving range for aoi height", minimum, maximum);
}

// The commands that move or resize the image AOI are geometry changes; every other one (reads,
// the measurement areas) passes at any time.
STDMETHODIMP CTarnAoiControls::AOI_Generic(UINT command, void* parameter, UINT parameterSize) {
  const controls::Method method = Call(__func__);
  // Runs before the command is looked at, so even a command without data needs a non-null pointer.
  const HRESULT hr = method.Check(parameter);
  if (FAILED(hr)) return hr;
  // The caller's buffer is passed on directly, not copied as in SetArea: its type is unknown here,
  // and read commands must write their answer into it. It has to hold at least parameterSize
  // bytes.
  const auto operation = [&](CTarn& c) { return c.AoiGeneric(command, parameter, parameterSize); };
  static const char kErrorText[] = "Using generic aoi command (%u)";
  // For example, kAoiSetPos goes to Geometry, while kAoiGetImage goes to Set although it reads;
  // its answer arrives in the caller's buffer.
  return ChangesImageAoi(command) ? method.Geometry(operation, kErrorText, command)
                                  : method.Set(operation, kErrorText, command);
}
