/*
 * Answers ITarnResample by passing each call to the camera object through the base class's Call.
 * Mode setters go through Geometry, capability queries through the template Supported and numbers
 * through the template ValueOf, so a public method adds just its name, the CTarn member to use
 * and, where needed, an error text. The class has no fields of its own: modes, factors and image
 * size are asked of the camera object at each call.
 */
#include "interfaces/resample_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnResample = {"ITarnResample", E_INVALIDARG};

}  // namespace

CTarnResampleControls::CTarnResampleControls(ICaptureControlHost& host) : ControlInterface(host, kTarnResample) {}

// Bit is a template argument, so the lambda needs no capture. The name has to come from the public
// method, because __func__ used in here would give "Supported" for every query. The definition can
// stay in this source file as long as its callers do; a use from another one would not link.
template <int (CTarn::*Bit)() const>
HRESULT CTarnResampleControls::Supported(const char* name, TarnBool* supported) const {
  // The parentheses around c.*Bit are required, since a call binds tighter than .* does.
  return Call(name).Query(supported, [](CTarn& c) { return (c.*Bit)(); });
}

// Same scheme as Supported, for getters whose int is the value itself. Value and failure share
// that int: 0 or more is the value, a negative result means the camera object could not answer. A
// getter that returns a status and writes through a pointer does not fit here.
template <int (CTarn::*Read)() const>
HRESULT CTarnResampleControls::ValueOf(const char* name, long* value, const char* errorText) const {
  return Call(name).Value(
      value, [](CTarn& c) { return (c.*Read)(); }, errorText);
}

// The mode is not checked here; SetSubsampling judges it and its result goes back through
// Geometry. The lambda holds mode by reference, so it has to run before this method returns.
STDMETHODIMP CTarnResampleControls::Subsampling_SetMode(long mode) {
  return Call(__func__).Geometry([&](CTarn& c) { return c.SetSubsampling(mode); },
                                 "Setting mode of subsampling feature");
}

STDMETHODIMP CTarnResampleControls::Subsampling_GetMode(long* mode) {
  return ValueOf<&CTarn::GetSubsampling>(__func__, mode, "Retrieving mode of subsampling feature");
}

// Subsampling and binning report one factor per direction: the one both together make.
STDMETHODIMP CTarnResampleControls::Subsampling_GetVerticalResolution(long* factor) {
  return ValueOf<&CTarn::GetVerticalResampleFactor>(__func__, factor,
                                                    "Retrieving vertical resolution of subsampling feature");
}

STDMETHODIMP CTarnResampleControls::Subsampling_GetHorizontalResolution(long* factor) {
  return ValueOf<&CTarn::GetHorizontalResampleFactor>(__func__, factor,
                                                      "Retrieving horizontal resolution of subsampling feature");
}

// In this and the following queries, V or H in the CTarn getter must agree with the direction in
// the method's name, and the digits with its factor. The getters share one signature, so the
// compiler would accept a mixed-up pair.
STDMETHODIMP CTarnResampleControls::Subsampling_IsVertical2xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingV2Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsHorizontal2xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingH2Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsVertical3xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingV3Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsHorizontal3xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingH3Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsVertical4xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingV4Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsHorizontal4xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingH4Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsVertical5xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingV5Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsHorizontal5xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingH5Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsVertical6xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingV6Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsHorizontal6xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingH6Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsVertical8xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingV8Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsHorizontal8xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingH8Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsVertical16xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingV16Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Subsampling_IsHorizontal16xSupported(TarnBool* s) {
  return Supported<&CTarn::IsSubsamplingH16Supported>(__func__, s);
}
// The type flag is not a factor, but its getter has the same signature and so takes the same path.
STDMETHODIMP CTarnResampleControls::Subsampling_IsTypeFlagSet(TarnBool* set) {
  return Supported<&CTarn::GetSubsamplingTypeFlag>(__func__, set);
}

// Because the factor getters answer for both modes together, a change here can also change what
// Subsampling_GetVerticalResolution and its horizontal twin report.
STDMETHODIMP CTarnResampleControls::Binning_SetMode(long mode) {
  return Call(__func__).Geometry([&](CTarn& c) { return c.SetBinning(mode); }, "Setting mode of binning feature");
}

STDMETHODIMP CTarnResampleControls::Binning_GetMode(long* mode) {
  return ValueOf<&CTarn::GetBinning>(__func__, mode, "Retrieving mode of binning feature");
}

STDMETHODIMP CTarnResampleControls::Binning_GetVerticalResolution(long* factor) {
  return ValueOf<&CTarn::GetVerticalResampleFactor>(__func__, factor,
                                                    "Retrieving vertical resolution of binning feature");
}

STDMETHODIMP CTarnResampleControls::Binning_GetHorizontalResolution(long* factor) {
  return ValueOf<&CTarn::GetHorizontalResampleFactor>(__func__, factor,
                                                      "Retrieving horizontal resolution of binning feature");
}

STDMETHODIMP CTarnResampleControls::Binning_GetImageWidth(long* width) {
  return ValueOf<&CTarn::GetImageWidth>(__func__, width, "Retrieving image width");
}

STDMETHODIMP CTarnResampleControls::Binning_GetImageHeight(long* height) {
  return ValueOf<&CTarn::GetImageHeight>(__func__, height, "Retrieving image height");
}

STDMETHODIMP CTarnResampleControls::Binning_IsVertical2xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningV2Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Binning_IsHorizontal2xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningH2Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Binning_IsVertical3xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningV3Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Binning_IsHorizontal3xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningH3Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Binning_IsVertical4xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningV4Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Binning_IsHorizontal4xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningH4Supported>(__func__, s);
}
// Binning has queries for 2x, 3x, 4x and 6x; those for 5x, 8x and 16x exist for subsampling alone.
STDMETHODIMP CTarnResampleControls::Binning_IsVertical6xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningV6Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Binning_IsHorizontal6xSupported(TarnBool* s) {
  return Supported<&CTarn::IsBinningH6Supported>(__func__, s);
}
STDMETHODIMP CTarnResampleControls::Binning_IsTypeFlagSet(TarnBool* set) {
  return Supported<&CTarn::GetBinningTypeFlag>(__func__, set);
}
