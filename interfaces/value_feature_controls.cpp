/*
 * Serves saturation and sharpness through one set of five helpers. A constant ValueFeature table
 * per feature holds the CTarn member functions and the error texts, and each interface method
 * passes its table to the matching helper together with Call(__func__). The helper then runs the
 * table's function through Query, Read or Set. Behaviour common to both features therefore belongs
 * in the helpers, and what differs belongs in the tables.
 */
#include "interfaces/value_feature_controls.h"

namespace {

// The two interfaces differ only in the name given to the base class.
constexpr controls::InterfaceTraits kTarnSaturation = {"ITarnSaturation", E_INVALIDARG};
constexpr controls::InterfaceTraits kTarnSharpness = {"ITarnSharpness", E_INVALIDARG};

// One value feature of the camera object and the texts of its error traces.
struct ValueFeature {
  // The signatures must match CTarn's exactly, const included: even the setter is a const member
  // there.
  bool (CTarn::*supported)() const;
  int (CTarn::*get)(INT*) const;
  int (CTarn::*set)(INT) const;
  int (CTarn::*standard)(INT*) const;
  // Filled in the order minimum, maximum, increment, as GetRange passes the pointers.
  int (CTarn::*range)(INT*, INT*, INT*) const;
  const char* getText;
  const char* setText;
  const char* defaultText;
  const char* rangeText;
};

// Initialised by position, so the order must follow the fields. The getter and the default getter
// share one type, as do the four texts; swapping two of these would still compile and silently
// give wrong values or traces.
constexpr ValueFeature kSaturation = {&CTarn::IsSaturationSupported,
                                      &CTarn::GetSaturation,
                                      &CTarn::SetSaturation,
                                      &CTarn::GetDefaultSaturation,
                                      &CTarn::GetSaturationRange,
                                      "Retrieving mode of sensor's saturation feature",
                                      "Setting mode of sensor's saturation feature",
                                      "Retrieving default value of sensor's saturation feature",
                                      "Retrieving range of sensor's saturation feature"};

// A third feature of this shape would need a table like this one, its own traits and a class whose
// methods pass both on.
constexpr ValueFeature kSharpness = {&CTarn::IsSharpnessSupported,
                                     &CTarn::GetSharpness,
                                     &CTarn::SetSharpness,
                                     &CTarn::GetDefaultSharpness,
                                     &CTarn::GetSharpnessRange,
                                     "Retrieving mode of sensor's sharpness feature",
                                     "Setting mode of sensor's sharpness feature",
                                     "Retrieving default value of sensor's sharpness feature",
                                     "Retrieving range of sensor's sharpness feature"};

// The inner parentheses are needed because a call binds tighter than the member pointer operator.
// Capturing the table by reference is sound because both tables live as long as the module.
HRESULT IsSupported(const controls::Method& method, const ValueFeature& f, TarnBool* supported) {
  return method.Query(supported, [&f](CTarn& c) { return (c.*f.supported)(); });
}
// The caller's type is long and the camera's is INT. They have the same size on Windows but are
// distinct types, so the pointer goes to Read rather than straight to the camera function.
HRESULT GetValue(const controls::Method& method, const ValueFeature& f, long* value) {
  return method.Read(f.get, f.getText, value);
}
// The cast loses nothing on Windows, where long and INT are both 32 bits: -5 reaches the camera as
// -5. The range is not consulted first.
HRESULT SetValue(const controls::Method& method, const ValueFeature& f, long value) {
  return method.Set([&f, value](CTarn& c) { return (c.*f.set)(static_cast<INT>(value)); }, f.setText);
}
HRESULT GetDefaultValue(const controls::Method& method, const ValueFeature& f, long* value) {
  return method.Read(f.standard, f.defaultText, value);
}
HRESULT GetRange(const controls::Method& method, const ValueFeature& f, long* minimum, long* maximum, long* increment) {
  return method.Read(f.range, f.rangeText, minimum, maximum, increment);
}

}  // namespace

CTarnSaturationControls::CTarnSaturationControls(ICaptureControlHost& host) : ControlInterface(host, kTarnSaturation) {}

// __func__ yields the bare method name, so renaming a method also changes the name handed to Call.
STDMETHODIMP CTarnSaturationControls::Saturation_IsSupported(TarnBool* supported) {
  return IsSupported(Call(__func__), kSaturation, supported);
}
STDMETHODIMP CTarnSaturationControls::Saturation_GetValue(long* value) {
  return GetValue(Call(__func__), kSaturation, value);
}
STDMETHODIMP CTarnSaturationControls::Saturation_SetValue(long value) {
  return SetValue(Call(__func__), kSaturation, value);
}
STDMETHODIMP CTarnSaturationControls::Saturation_GetDefaultValue(long* value) {
  return GetDefaultValue(Call(__func__), kSaturation, value);
}
STDMETHODIMP CTarnSaturationControls::Saturation_GetRange(long* minimum, long* maximum, long* increment) {
  return GetRange(Call(__func__), kSaturation, minimum, maximum, increment);
}

// Shares the helpers with saturation; only the traits and the table passed below keep the two
// apart.
CTarnSharpnessControls::CTarnSharpnessControls(ICaptureControlHost& host) : ControlInterface(host, kTarnSharpness) {}

STDMETHODIMP CTarnSharpnessControls::Sharpness_IsSupported(TarnBool* supported) {
  return IsSupported(Call(__func__), kSharpness, supported);
}
STDMETHODIMP CTarnSharpnessControls::Sharpness_GetValue(long* value) {
  return GetValue(Call(__func__), kSharpness, value);
}
STDMETHODIMP CTarnSharpnessControls::Sharpness_SetValue(long value) {
  return SetValue(Call(__func__), kSharpness, value);
}
STDMETHODIMP CTarnSharpnessControls::Sharpness_GetDefaultValue(long* value) {
  return GetDefaultValue(Call(__func__), kSharpness, value);
}
STDMETHODIMP CTarnSharpnessControls::Sharpness_GetRange(long* minimum, long* maximum, long* increment) {
  return GetRange(Call(__func__), kSharpness, minimum, maximum, increment);
}
