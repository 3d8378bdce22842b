/*
 * Applies area, binning and subsampling settings to a device through the Tarn interfaces of its
 * filter and reports what the camera made of them. Tables link each factor to its mode bits and
 * support queries, and serve both ways: a factor becomes a mode for Set, and a mode read back
 * becomes text. Check must succeed for a setting before Make is called with it, because Set and
 * Taken use the interface pointers without testing them.
 */
#include "tools/tarncap/geometry_settings.h"

#include <cstdio>
#include <iterator>

#include "tools/tarncap/devices.h"
#include "tools/tarncap/exit_codes.h"
#include "tools/tarncap/formats.h"
#include "tools/tarncap/text.h"

namespace tarncap {
namespace {

// A factor with its mode bits and the support queries of both directions.
struct ResampleFactor {
  long factor;
  long vertical;
  long horizontal;
  // Pointers to ITarnResample methods, so Check can ask about a factor without a branch for each
  // one.
  HRESULT (STDMETHODCALLTYPE ITarnResample::*verticalSupported)(TarnBool*);
  HRESULT (STDMETHODCALLTYPE ITarnResample::*horizontalSupported)(TarnBool*);
};

const ResampleFactor kBinningFactors[] = {
    {2, TARN_RESAMPLE_2X_VERTICAL, TARN_RESAMPLE_2X_HORIZONTAL, &ITarnResample::Binning_IsVertical2xSupported,
     &ITarnResample::Binning_IsHorizontal2xSupported},
    {3, TARN_RESAMPLE_3X_VERTICAL, TARN_RESAMPLE_3X_HORIZONTAL, &ITarnResample::Binning_IsVertical3xSupported,
     &ITarnResample::Binning_IsHorizontal3xSupported},
    {4, TARN_RESAMPLE_4X_VERTICAL, TARN_RESAMPLE_4X_HORIZONTAL, &ITarnResample::Binning_IsVertical4xSupported,
     &ITarnResample::Binning_IsHorizontal4xSupported},
    {6, TARN_RESAMPLE_6X_VERTICAL, TARN_RESAMPLE_6X_HORIZONTAL, &ITarnResample::Binning_IsVertical6xSupported,
     &ITarnResample::Binning_IsHorizontal6xSupported},
};

const ResampleFactor kSubsamplingFactors[] = {
    {2, TARN_RESAMPLE_2X_VERTICAL, TARN_RESAMPLE_2X_HORIZONTAL, &ITarnResample::Subsampling_IsVertical2xSupported,
     &ITarnResample::Subsampling_IsHorizontal2xSupported},
    {3, TARN_RESAMPLE_3X_VERTICAL, TARN_RESAMPLE_3X_HORIZONTAL, &ITarnResample::Subsampling_IsVertical3xSupported,
     &ITarnResample::Subsampling_IsHorizontal3xSupported},
    {4, TARN_RESAMPLE_4X_VERTICAL, TARN_RESAMPLE_4X_HORIZONTAL, &ITarnResample::Subsampling_IsVertical4xSupported,
     &ITarnResample::Subsampling_IsHorizontal4xSupported},
    {5, TARN_RESAMPLE_5X_VERTICAL, TARN_RESAMPLE_5X_HORIZONTAL, &ITarnResample::Subsampling_IsVertical5xSupported,
     &ITarnResample::Subsampling_IsHorizontal5xSupported},
    {6, TARN_RESAMPLE_6X_VERTICAL, TARN_RESAMPLE_6X_HORIZONTAL, &ITarnResample::Subsampling_IsVertical6xSupported,
     &ITarnResample::Subsampling_IsHorizontal6xSupported},
    {8, TARN_RESAMPLE_8X_VERTICAL, TARN_RESAMPLE_8X_HORIZONTAL, &ITarnResample::Subsampling_IsVertical8xSupported,
     &ITarnResample::Subsampling_IsHorizontal8xSupported},
    {16, TARN_RESAMPLE_16X_VERTICAL, TARN_RESAMPLE_16X_HORIZONTAL, &ITarnResample::Subsampling_IsVertical16xSupported,
     &ITarnResample::Subsampling_IsHorizontal16xSupported},
};

struct FactorTable {
  const ResampleFactor* begin;
  const ResampleFactor* end;
};

// Any kind other than kBinning gets the subsampling table, so the area setting must be dealt with
// before this is called.
FactorTable FactorsOf(ControlKind kind) {
  if (kind == ControlKind::kBinning) return {std::begin(kBinningFactors), std::end(kBinningFactors)};
  return {std::begin(kSubsamplingFactors), std::end(kSubsamplingFactors)};
}

// Null for factor 1 (no resampling) and for a number that is no factor.
const ResampleFactor* FactorOf(ControlKind kind, long factor) {
  const FactorTable table = FactorsOf(kind);
  for (const ResampleFactor* entry = table.begin; entry != table.end; ++entry)
    if (entry->factor == factor) return entry;
  return nullptr;
}

// Joins the bits of both directions, so factor 2 means 2 vertically and 2 horizontally. A number
// without an entry gives mode 0, the same as factor 1; IsResampleFactor tells the two apart.
long ModeOf(ControlKind kind, long factor) {
  const ResampleFactor* entry = FactorOf(kind, factor);
  return entry == nullptr ? 0 : entry->vertical | entry->horizontal;
}

// "2x2 (mode 0x3)": the horizontal factor of the mode, then the vertical one.
std::string FactorsOfMode(ControlKind kind, long mode) {
  // A direction with no known bit keeps factor 1, so mode 0 reads "1x1 (mode 0x0)". If several
  // bits of one direction are set, the last matching entry in the table wins; the raw mode printed
  // beside it still shows them.
  long horizontal = 1, vertical = 1;
  const FactorTable table = FactorsOf(kind);
  for (const ResampleFactor* entry = table.begin; entry != table.end; ++entry) {
    if ((mode & entry->horizontal) != 0) horizontal = entry->factor;
    if ((mode & entry->vertical) != 0) vertical = entry->factor;
  }
  char text[48];
  std::snprintf(text, sizeof(text), "%ldx%ld (mode 0x%lx)", horizontal, vertical, static_cast<unsigned long>(mode));
  return text;
}

// A query that fails counts as not supported; the answer is read only after success.
bool Supported(ITarnResample* resample, HRESULT (STDMETHODCALLTYPE ITarnResample::*query)(TarnBool*)) {
  TarnBool answer = false;
  return SUCCEEDED((resample->*query)(&answer)) && answer;
}

}  // namespace

bool IsResampleFactor(ControlKind kind, long factor) { return factor == 1 || FactorOf(kind, factor) != nullptr; }

const char* ResampleFactorsText(ControlKind kind) {
  // Fixed text that must be kept in step with the two factor tables.
  return kind == ControlKind::kBinning ? "1 (none), 2, 3, 4 or 6" : "1 (none), 2, 3, 4, 5, 6, 8 or 16";
}

// Results are not checked here: an interface the filter lacks leaves its pointer null, which Check
// later reports as not offered. PinFormat likewise tests m_pin.
DeviceGeometry::DeviceGeometry(IBaseFilter* filter) {
  filter->QueryInterface(IID_PPV_ARGS(&m_aoi));
  filter->QueryInterface(IID_PPV_ARGS(&m_resample));
  FindCapturePin(filter, &m_pin);
}

int DeviceGeometry::Check(const std::string& device, const ControlSetting& setting) const {
  const ControlKind kind = setting.control->kind;
  const bool offered = kind == ControlKind::kImageAoi ? m_aoi != nullptr : m_resample != nullptr;
  if (!offered)
    return Fail(kExitControlNotOffered,
                device + " does not offer " + setting.control->name + ": its filter has no " + InterfaceName(kind));
  // An area has no support query here; whether its numbers are acceptable shows when Set makes the
  // call.
  if (kind == ControlKind::kImageAoi) return kExitOk;
  // Factor 1 has no entry and passes without a query, as it means no resampling. For 3, both the
  // vertical and the horizontal query must say yes, because ModeOf sets the bits of both.
  const ResampleFactor* factor = FactorOf(kind, setting.value);
  if (factor == nullptr || (Supported(m_resample.Get(), factor->verticalSupported) &&
                            Supported(m_resample.Get(), factor->horizontalSupported)))
    return kExitOk;
  return Fail(kExitControlNotOffered, device + " does not offer \"" + setting.text + "\": its camera has no " +
                                          setting.control->name + " by " + std::to_string(setting.value) +
                                          " in both directions");
}

// *call is filled in before the device is asked, so Make can name the method that failed.
HRESULT DeviceGeometry::Set(const ControlSetting& setting, const char** call) const {
  switch (setting.control->kind) {
    case ControlKind::kImageAoi: {
      *call = "ITarnAOI::AOI_SetImageAOI";
      TARN_AOI_RECT aoi = {static_cast<INT>(setting.area[0]), static_cast<INT>(setting.area[1]),
                           static_cast<INT>(setting.area[2]), static_cast<INT>(setting.area[3])};
      return m_aoi->AOI_SetImageAOI(&aoi);
    }
    case ControlKind::kBinning:
      *call = "ITarnResample::Binning_SetMode";
      return m_resample->Binning_SetMode(ModeOf(ControlKind::kBinning, setting.value));
    default:
      *call = "ITarnResample::Subsampling_SetMode";
      return m_resample->Subsampling_SetMode(ModeOf(ControlKind::kSubsampling, setting.value));
  }
}

// Prints what the camera reports afterwards rather than the request, so a value the camera
// adjusted becomes visible. A read-back that fails changes the text but not the result, which is
// still kExitOk.
int DeviceGeometry::Make(const std::string& device, const ControlSetting& setting) const {
  const char* call = "";
  const HRESULT hr = Set(setting, &call);
  if (FAILED(hr))
    return Fail(kExitControlRefused,
                device + " refused \"" + setting.text + "\": " + call + " answered " + DescribeHresult(hr));
  std::printf("%s: the camera took %s; the pin's format is %s\n", setting.text.c_str(), Taken(setting).c_str(),
              PinFormat().c_str());
  return kExitOk;
}

std::string DeviceGeometry::Taken(const ControlSetting& setting) const {
  const ControlKind kind = setting.control->kind;
  if (kind == ControlKind::kImageAoi) {
    TARN_AOI_RECT aoi = {};
    const HRESULT hr = m_aoi->AOI_GetImageAOI(&aoi);
    // Worded to complete Make's sentence: "the camera took what cannot be read (...)".
    if (FAILED(hr)) return "what cannot be read (ITarnAOI::AOI_GetImageAOI answered " + DescribeHresult(hr) + ")";
    return std::to_string(aoi.x) + "," + std::to_string(aoi.y) + "," + std::to_string(aoi.width) + "," +
           std::to_string(aoi.height);
  }
  long mode = 0;
  const HRESULT hr =
      kind == ControlKind::kBinning ? m_resample->Binning_GetMode(&mode) : m_resample->Subsampling_GetMode(&mode);
  if (FAILED(hr)) return "what cannot be read (" + DescribeHresult(hr) + ")";
  return FactorsOfMode(kind, mode);
}

// Asks the pin anew on each call, so Make's text shows the format as it is after the setting.
std::string DeviceGeometry::PinFormat() const {
  VideoFormat format;
  if (m_pin == nullptr || !CurrentPinFormat(m_pin.Get(), &format)) return "not told";
  return DescribeFormat(format);
}

}  // namespace tarncap
