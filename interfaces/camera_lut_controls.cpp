/*
 * Moves a three-channel lookup table between a caller's arrays and the camera. Both directions
 * first pass CheckTables, so a count above the limit ends the call before the camera operation
 * runs. A write hands the caller's arrays straight on, while a read fills local tables and copies
 * them out at the end.
 */
#include "interfaces/camera_lut_controls.h"

#include <algorithm>

namespace {

constexpr controls::InterfaceTraits kTarnCameraLut = {"ITarnCameraLUT", E_INVALIDARG};

constexpr UINT kMaxEntries = TARN_CAMERA_LUT_MAX_ENTRIES;
constexpr int kChannels = 3;
const char kTooLong[] = "Using camera LUT: nEntries(%u) is more than the table's %u entries";

// The method's checks, then the entry count.
HRESULT CheckTables(const controls::Method& method, UINT entries, const double* red, const double* green,
                    const double* blue) {
  const HRESULT hr = method.Check(red, green, blue);
  if (FAILED(hr)) return hr;
  // The limit is inclusive: a count equal to kMaxEntries passes and one more is refused. A count
  // of 0 passes too.
  return entries > kMaxEntries ? method.Invalid(kTooLong, entries, kMaxEntries) : S_OK;
}

}  // namespace

CTarnCameraLutControls::CTarnCameraLutControls(ICaptureControlHost& host) : ControlInterface(host, kTarnCameraLut) {}

STDMETHODIMP CTarnCameraLutControls::SetCameraLUT(UINT mode, UINT entries, double* redOrGrey, double* green,
                                                  double* blue) {
  const controls::Method method = Call(__func__);
  const HRESULT hr = CheckTables(method, entries, redOrGrey, green, blue);
  if (FAILED(hr)) return hr;
  return method.Set([&](CTarn& c) { return c.SetCameraLUT(mode, entries, redOrGrey, green, blue); },
                    "Using camera LUT: set camera user");
}

STDMETHODIMP CTarnCameraLutControls::GetCameraLUT(UINT mode, UINT entries, double* redOrGrey, double* green,
                                                  double* blue) {
  const controls::Method method = Call(__func__);
  HRESULT hr = CheckTables(method, entries, redOrGrey, green, blue);
  if (FAILED(hr)) return hr;
  // Sized for the largest count CheckTables lets through, so each accepted count fits.
  double tables[kChannels][kMaxEntries] = {};
  hr = method.Set([&](CTarn& c) { return c.GetCameraLUT(mode, entries, tables[0], tables[1], tables[2]); },
                  "Using camera LUT: get camera user");
  if (FAILED(hr)) return hr;
  double* const outputs[kChannels] = {redOrGrey, green, blue};
  // Copies just the requested part of each channel: with entries 3, elements 0 to 2 are written,
  // and with 0 nothing is.
  for (int channel = 0; channel < kChannels; ++channel)
    std::copy(tables[channel], tables[channel] + entries, outputs[channel]);
  return S_OK;
}
