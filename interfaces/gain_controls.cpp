/*
 * Reads and sets the sensor's four hardware gains, their factors and the gain boost by way of the
 * camera object. A selector from 0 to 3 means master, red, green or blue, and that order runs
 * through the getter table, the four-value sets and the factor arrays. Methods that take a
 * selector run CheckSelector before they index with it, then hand a small callable to a
 * controls::Method, which runs it and gives back an HRESULT. The helpers between them turn the
 * camera's four-channel calls into calls for one channel. No result is kept from one call to the
 * next.
 */
#include "interfaces/gain_controls.h"

namespace {

constexpr controls::InterfaceTraits kTarnGain = {"ITarnGain", E_INVALIDARG};

constexpr long kGainCount = 4;
constexpr long kGainMin = 0;
constexpr long kGainMax = 100;
constexpr long kUnityFactor = 100;  // the factor of gain 0
constexpr INT kKeep = -1;           // a gain or factor the camera leaves as it is
// The base of four consecutive query codes: the selector is added to it, so master asks with
// 0x800C and blue with 0x800F.
constexpr INT kInquireFactor = 0x800C;

const char kUnknownGain[] = "Unknown gain: nWhich==%d!";
const char kUnknownFactor[] = "Unknown gain factor: nWhich==%d!";

// Indexed by the selector without a further check, so the entries must stay in selector order and
// a caller must have passed CheckSelector first.
constexpr int (CTarn::*kCurrentGain[kGainCount])() const = {&CTarn::GetMasterGain, &CTarn::GetRedGain,
                                                            &CTarn::GetGreenGain, &CTarn::GetBlueGain};

// The master gain is there when the sensor has one, a colour gain when it has all three.
bool IsPresent(const CTarn& camera, long which) {
  // A selector other than master counts as a colour here, even one out of range, which is why
  // CheckSelector tests the range before it calls this.
  return (which == TARN_GAIN_MASTER ? camera.IsMasterGainSupported() : camera.AreColorGainsSupported()) != 0;
}

// The method's checks, then the selector: E_INVALIDARG, traced with unknownText, outside 0 to 3;
// E_INVALIDARG untraced for a gain the sensor lacks.
template <class... Pointers>
HRESULT CheckSelector(const controls::Method& method, long which, const char* unknownText,
                      const Pointers*... pointers) {
  // The pointers come first: when one of them fails the check, that result is returned and the
  // selector is not looked at.
  const HRESULT hr = method.Check(pointers...);
  if (FAILED(hr)) return hr;
  if (which < 0 || which >= kGainCount) return method.Invalid(unknownText, static_cast<int>(which));
  return IsPresent(method.Camera(), which) ? S_OK : E_INVALIDARG;
}

// A four-channel set with the value in the selected position only.
int SetSelected(const CTarn& camera, int (CTarn::*set)(INT, INT, INT, INT) const, long which, long value) {
  // The other three positions hold kKeep so that one call changes one channel: which 2 with value
  // 50 sends (-1, -1, 50, -1).
  INT values[kGainCount] = {kKeep, kKeep, kKeep, kKeep};
  values[which] = static_cast<INT>(value);
  return (camera.*set)(values[0], values[1], values[2], values[3]);
}

// The camera object reads -1 for a gain the sensor lacks, and for one whose query failed: only a
// present gain reading -1 is a failure.
int ReadDefaultGains(const CTarn& camera, INT* master, INT* red, INT* green, INT* blue) {
  // The call's own result is not used; success is judged below from the four values it leaves
  // behind.
  camera.GetDefaultGains(master, red, green, blue);
  const INT* values[kGainCount] = {master, red, green, blue};
  // With a master gain but no colour gains, the values 40, -1, -1, -1 give 0, because only the
  // master is tested. A master of -1 on the same sensor gives -1.
  for (long which = 0; which < kGainCount; ++which)
    if (IsPresent(camera, which) && *values[which] == -1) return -1;
  return 0;
}

// The camera hands out the four factors together, so all are fetched and one is picked. The factor
// is written whatever the status, and the caller has to go by the status.
int ReadFactor(const CTarn& camera, long which, long* factor) {
  INT factors[kGainCount] = {};
  const int status = camera.GetGainFactors(&factors[0], &factors[1], &factors[2], &factors[3]);
  *factor = factors[which];
  return status;
}

// Asks which factor a given gain would have, without setting that gain. The answer starts at 0, so
// factor gets a defined value even if the query writes nothing.
int InquireFactor(const CTarn& camera, long which, long gain, long* factor) {
  INT answer = 0;
  const int status = camera.QueryGainFactor(kInquireFactor + static_cast<INT>(which), static_cast<INT>(gain), &answer);
  *factor = answer;
  return status;
}

}  // namespace

CTarnGainControls::CTarnGainControls(ICaptureControlHost& host) : ControlInterface(host, kTarnGain) {}

STDMETHODIMP CTarnGainControls::Gain_IsMasterGainSupported(TarnBool* supported) {
  return Call("Gain_IsMasterGainSupported").Query(supported, [](CTarn& c) { return c.IsMasterGainSupported(); });
}

STDMETHODIMP CTarnGainControls::Gain_IsRGBGainSupported(TarnBool* supported) {
  return Call("Gain_IsRGBGainSupported").Query(supported, [](CTarn& c) { return c.AreColorGainsSupported(); });
}

STDMETHODIMP CTarnGainControls::Gain_GetHwGain(long which, long* gain) {
  controls::Method method = Call("Gain_GetHwGain");
  const HRESULT hr = CheckSelector(method, which, kUnknownGain, gain);
  if (FAILED(hr)) return hr;
  // The getter returns the gain itself, so this goes through Value; Get is for callables that
  // return a status and write through a pointer.
  return method.Value(
      gain, [which](CTarn& c) { return (c.*kCurrentGain[which])(); }, "Querying gain (%d)", static_cast<int>(which));
}

STDMETHODIMP CTarnGainControls::Gain_SetHwGain(long which, long gain) {
  controls::Method method = Call("Gain_SetHwGain");
  const HRESULT hr = CheckSelector(method, which, kUnknownGain);
  if (FAILED(hr)) return hr;
  return method.Set([&](CTarn& c) { return SetSelected(c, &CTarn::SetGains, which, gain); }, "Setting gain (%d)",
                    static_cast<int>(which));
}

STDMETHODIMP CTarnGainControls::Gain_GetHwGainDefaults(long* master, long* red, long* green, long* blue) {
  // There is no selector to check here, and absent gains do not fail the call: ReadDefaultGains
  // sorts them out.
  return Call("Gain_GetHwGainDefaults").Read(ReadDefaultGains, "Querying default gains", master, red, green, blue);
}

STDMETHODIMP CTarnGainControls::Gain_GetHwGainRange(long which, long* minimum, long* maximum) {
  // The range is the same for each gain and comes from constants, yet the check still runs, so a
  // gain the sensor lacks has no range.
  const HRESULT hr = CheckSelector(Call("Gain_GetHwGainRange"), which, kUnknownGain, minimum, maximum);
  if (FAILED(hr)) return hr;
  *minimum = kGainMin;
  *maximum = kGainMax;
  return S_OK;
}

STDMETHODIMP CTarnGainControls::Gain_GetHwGainFactor(long which, long* factor) {
  controls::Method method = Call("Gain_GetHwGainFactor");
  const HRESULT hr = CheckSelector(method, which, kUnknownFactor, factor);
  if (FAILED(hr)) return hr;
  return method.Get(
      factor, [which](CTarn& c, long* out) { return ReadFactor(c, which, out); }, "Querying gain factor (%d)",
      static_cast<int>(which));
}

// The camera answers a factor set with the factor it took, which the camera object folds into 0,
// or -1 for a refusal: only -1 is a failure.
STDMETHODIMP CTarnGainControls::Gain_SetHwGainFactor(long which, long factor) {
  controls::Method method = Call("Gain_SetHwGainFactor");
  const HRESULT hr = CheckSelector(method, which, kUnknownFactor);
  if (FAILED(hr)) return hr;
  // Set must not see the raw answer, as a factor is not a status: -1 stays -1, and anything else,
  // 0 included, becomes 0.
  return method.Set([&](CTarn& c) { return SetSelected(c, &CTarn::SetGainFactors, which, factor) == -1 ? -1 : 0; },
                    "Setting gain factor (%d)", static_cast<int>(which));
}

STDMETHODIMP CTarnGainControls::Gain_GetHwGainFactorDefaults(long* master, long* red, long* green, long* blue) {
  return Call("Gain_GetHwGainFactorDefaults")
      .Read(&CTarn::GetDefaultGainFactors, "Querying default gain factors", master, red, green, blue);
}

STDMETHODIMP CTarnGainControls::Gain_InquireHwGainFactor(long which, long gain, long* factor) {
  controls::Method method = Call("Gain_InquireHwGainFactor");
  const HRESULT hr = CheckSelector(method, which, kUnknownGain, factor);
  if (FAILED(hr)) return hr;
  return method.Get(
      factor, [&](CTarn& c, long* out) { return InquireFactor(c, which, gain, out); }, "Querying gain factor (%d)",
      static_cast<int>(which));
}

STDMETHODIMP CTarnGainControls::Gain_GetHwGainFactorRange(long which, long* minimum, long* maximum) {
  controls::Method method = Call("Gain_GetHwGainFactorRange");
  HRESULT hr = CheckSelector(method, which, kUnknownFactor, minimum, maximum);
  if (FAILED(hr)) return hr;
  // The upper limit depends on the sensor, so it is asked for as the factor of gain 100; the lower
  // one is the fixed factor of gain 0.
  hr = method.Get(
      maximum, [which](CTarn& c, long* out) { return InquireFactor(c, which, kGainMax, out); },
      "Querying gain factor range (%d)", static_cast<int>(which));
  // Written only after the query succeeded, so a failed call leaves the caller's minimum
  // untouched.
  if (SUCCEEDED(hr)) *minimum = kUnityFactor;
  return hr;
}

STDMETHODIMP CTarnGainControls::Gain_IsGainBoostSupported(TarnBool* supported) {
  return Call("Gain_IsGainBoostSupported").Query(supported, [](CTarn& c) { return c.IsGainBoostSupported(); });
}

STDMETHODIMP CTarnGainControls::Gain_GetGainBoostValue(long* mode) {
  return Call("Gain_GetGainBoostValue")
      .Value(
          mode, [](CTarn& c) { return c.GetGainBoost(); }, "Querying gain boost value");
}

STDMETHODIMP CTarnGainControls::Gain_SetGainBoostValue(long mode) {
  return Call("Gain_SetGainBoostValue")
      .Set([mode](CTarn& c) { return c.SetGainBoost(mode); }, "Setting gain boost value");
}
