/*
 * Builds a filter on a simulated camera for each test and turns what happened into short texts and
 * counts that a test can compare. Create has to run first, since Prepare works through the
 * interfaces it fetches. Both end by clearing the call log, so later counts cover the test's own
 * calls. The text helpers put camera rectangles, interface outputs and the pin's format into one
 * notation, and the table at the end drives the support queries row by row.
 */
#include "tests/geometry_interfaces/interface_fixture.h"

#include <dshow.h>

#include <cstdlib>
#include <type_traits>

#include "dshow/media_type.h"

#include "tools/graphkit/graph_helpers.h"

namespace geometry_interfaces_test {

// The fixture's references go before the base class tears down; left to the member destructors,
// they would be released only after it.
void GeometryInterfaceTest::TearDown() {
  ReleaseFilter();
  CaptureFilterTest::TearDown();
}

// Resetting an empty ComPtr does nothing, so this may run twice, or after a Create that stopped
// halfway.
void GeometryInterfaceTest::ReleaseFilter() {
  formats.Reset();
  scaler.Reset();
  resample.Reset();
  aoi.Reset();
  filter.Reset();
}

// The extra keys follow camera_id directly and so fall in the [camera] section; several keys need
// newlines between them. A failed ASSERT returns from this function only, not from the test, and
// leaves the remaining interfaces null.
void GeometryInterfaceTest::Create(const std::string& cameraKeys) {
  LoadScenario("[camera]\ncamera_id = 1\n" + cameraKeys + "\n");
  ASSERT_EQ(testing_support::CreateSlot(1, filter), S_OK);
  ASSERT_EQ(filter.As(&aoi), S_OK);
  ASSERT_EQ(filter.As(&resample), S_OK);
  ASSERT_EQ(filter.As(&scaler), S_OK);
  ASSERT_EQ(filter.As(&formats), S_OK);
  simctl_ClearCallLog();
}

void GeometryInterfaceTest::Prepare() {
  TARN_AOI_RECT image = kPreparedAoi, brightness = kPreparedBrightnessArea, wb = kPreparedWbArea;
  // The image AOI is set first and the areas then fit its size: the brightness area ends at 100 +
  // 200 = 300 of 640 and 50 + 100 = 150 of 480.
  ASSERT_EQ(aoi->AOI_SetImageAOI(&image), S_OK);
  ASSERT_EQ(aoi->AOI_SetAutoBrightnessAOI(&brightness), S_OK);
  ASSERT_EQ(aoi->AOI_SetAutoWBAOI(&wb), S_OK);
  simctl_ClearCallLog();
}

std::string Str(const TARN_AOI_RECT& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height);
}
// Prints edges where the other overloads print a size: position 16,8 with size 640x480 gives
// "16,8,656,488".
std::string Str(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}
std::string Str(const SimRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height);
}

// The sentinel test comes first, so a call that really stores the sentinel pattern also reads as
// "untouched"; for a 32-bit long that is 1583242846.
template <class T>
std::string Out<T>::Text() const {
  if (Untouched()) return "untouched";
  if constexpr (std::is_same_v<T, TARN_AOI_RECT> || std::is_same_v<T, RECT>) {
    return Str(value);
  } else if constexpr (std::is_same_v<T, TarnBool>) {
    // The first byte is copied raw, so a stored 2 prints as "2" and is not reduced to a truth
    // value.
    unsigned char byte = 0;
    std::memcpy(&byte, &value, 1);
    return std::to_string(byte);
  } else {
    return std::to_string(value);
  }
}
// The header only declares Text(), so each output type needs its instantiation here; a new one
// without it fails to link.
template struct Out<TARN_AOI_RECT>;
template struct Out<RECT>;
template struct Out<TarnBool>;
template struct Out<long>;
template struct Out<UINT>;

// A missing pin, a missing IAMStreamConfig, any result other than S_OK and an absent format block
// all end as "none".
std::string PinFormatSize(IBaseFilter* filter) {
  ComPtr<IPin> pin;
  ComPtr<IAMStreamConfig> config;
  AM_MEDIA_TYPE* type = nullptr;
  if (FAILED(graphkit::FindPin(filter, PINDIR_OUTPUT, pin.GetAddressOf())) || FAILED(pin.As(&config)) ||
      config->GetFormat(&type) != S_OK)
    return "none";
  const auto* header = reinterpret_cast<const VIDEOINFOHEADER*>(type->pbFormat);
  // biHeight is negative for a top-down image, so -480 also prints as 480.
  const std::string size = header == nullptr ? "none"
                                             : std::to_string(header->bmiHeader.biWidth) + "x" +
                                                   std::to_string(std::abs(header->bmiHeader.biHeight));
  // The caller owns the media type GetFormat returns. The text is built beforehand because header
  // points into that memory.
  DeleteMediaType(type);
  return size;
}

// The two halves come from different sources, the simulated camera and the filter's pin, so they
// can disagree, as in "aoi 32,16,320,240 format 640x480" after a refused format.
std::string GeometryState(IBaseFilter* filter) {
  return "aoi " + Str(testing_support::CameraState().imageAoi) + " format " + PinFormatSize(filter);
}

// Bits do not rise with the factor: 3x vertical is 0x10 while 4x vertical is 0x4. Each horizontal
// bit is twice its vertical partner. The type rows test bit 0x1 of a separate key.
const SupportRow kSupportRows[24] = {
    {"SubsamplingV2", &ITarnResample::Subsampling_IsVertical2xSupported, "subsampling_modes", 0x1},
    {"SubsamplingH2", &ITarnResample::Subsampling_IsHorizontal2xSupported, "subsampling_modes", 0x2},
    {"SubsamplingV3", &ITarnResample::Subsampling_IsVertical3xSupported, "subsampling_modes", 0x10},
    {"SubsamplingH3", &ITarnResample::Subsampling_IsHorizontal3xSupported, "subsampling_modes", 0x20},
    {"SubsamplingV4", &ITarnResample::Subsampling_IsVertical4xSupported, "subsampling_modes", 0x4},
    {"SubsamplingH4", &ITarnResample::Subsampling_IsHorizontal4xSupported, "subsampling_modes", 0x8},
    {"SubsamplingV5", &ITarnResample::Subsampling_IsVertical5xSupported, "subsampling_modes", 0x40},
    {"SubsamplingH5", &ITarnResample::Subsampling_IsHorizontal5xSupported, "subsampling_modes", 0x80},
    {"SubsamplingV6", &ITarnResample::Subsampling_IsVertical6xSupported, "subsampling_modes", 0x100},
    {"SubsamplingH6", &ITarnResample::Subsampling_IsHorizontal6xSupported, "subsampling_modes", 0x200},
    {"SubsamplingV8", &ITarnResample::Subsampling_IsVertical8xSupported, "subsampling_modes", 0x400},
    {"SubsamplingH8", &ITarnResample::Subsampling_IsHorizontal8xSupported, "subsampling_modes", 0x800},
    {"SubsamplingV16", &ITarnResample::Subsampling_IsVertical16xSupported, "subsampling_modes", 0x1000},
    {"SubsamplingH16", &ITarnResample::Subsampling_IsHorizontal16xSupported, "subsampling_modes", 0x2000},
    {"SubsamplingType", &ITarnResample::Subsampling_IsTypeFlagSet, "subsampling_type", 0x1},
    {"BinningV2", &ITarnResample::Binning_IsVertical2xSupported, "binning_modes", 0x1},
    {"BinningH2", &ITarnResample::Binning_IsHorizontal2xSupported, "binning_modes", 0x2},
    {"BinningV3", &ITarnResample::Binning_IsVertical3xSupported, "binning_modes", 0x10},
    {"BinningH3", &ITarnResample::Binning_IsHorizontal3xSupported, "binning_modes", 0x20},
    {"BinningV4", &ITarnResample::Binning_IsVertical4xSupported, "binning_modes", 0x4},
    {"BinningH4", &ITarnResample::Binning_IsHorizontal4xSupported, "binning_modes", 0x8},
    {"BinningV6", &ITarnResample::Binning_IsVertical6xSupported, "binning_modes", 0x100},
    {"BinningH6", &ITarnResample::Binning_IsHorizontal6xSupported, "binning_modes", 0x200},
    {"BinningType", &ITarnResample::Binning_IsTypeFlagSet, "binning_type", 0x1},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SupportRow's namespace;
// failures then show the row's name.
void PrintTo(const SupportRow& row, std::ostream* os) { *os << row.name; }

// An empty prefix counts each line, and a line shorter than the prefix never matches. Include the
// parenthesis, as in "tn_AOI(", to keep out longer names with the same beginning.
int CallsStartingWith(const std::string& prefix) {
  int count = 0;
  for (const std::string& line : testing_support::CallLog())
    if (line.compare(0, prefix.size(), prefix) == 0) ++count;
  return count;
}

}  // namespace geometry_interfaces_test
